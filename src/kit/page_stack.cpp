/*
 * Queued navigation steps become pages that are made, shown, moved and destroyed. run() feeds a
 * queue that runNext() empties in order, pausing while a file loads; perform() then changes
 * m_items, which lists the pages from bottom to top, and setCurrent() shows and focuses the last
 * one. A page taken off leaves m_items at once and lives on only as a child of the stack until
 * discard() deletes it. Each transition goes through track(), whose records let finishOn() end a
 * page's earlier move and updateBusy() tell whether something still runs.
 */
#include "kit/page_stack.h"

#include "widgets/router/router_stack.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlInfo>

namespace {

QEasingCurve curve(const QVariant& points)
{
    // [c1x, c1y, c2x, c2y, x, y, ...], as an animation's easing.bezierCurve takes it.
    const QVariantList p = points.toList();
    // A missing or too short list gives a linear curve, so a step may leave its curves out.
    if (p.size() < 6) return QEasingCurve(QEasingCurve::Linear);
    QEasingCurve eased(QEasingCurve::BezierSpline);
    // Each segment takes six numbers and an incomplete tail is dropped: 14 numbers give segments
    // at 0 and 6, while 12 fails the test as 17 is not below 14.
    for (qsizetype i = 0; i + 5 < p.size(); i += 6)
        eased.addCubicBezierSegment(QPointF(p[i].toReal(), p[i + 1].toReal()), QPointF(p[i + 2].toReal(), p[i + 3].toReal()),
                                    QPointF(p[i + 4].toReal(), p[i + 5].toReal()));
    return eased;
}

// The animation has no parent: the caller must add it to a group, which then owns it.
QPropertyAnimation* animation(QQuickItem* item, const char* property, qreal from, qreal to, int ms, const QVariant& points)
{
    auto* a = new QPropertyAnimation(item, property);
    a->setStartValue(from);
    a->setEndValue(to);
    // Qt refuses a negative duration and would keep its default of 250 ms.
    a->setDuration(std::max(0, ms));
    a->setEasingCurve(curve(points));
    return a;
}

} // namespace

PageStack::PageStack(QQuickItem* parent)
    : QQuickItem(parent)
{
    // As a stack view: the page on top holds the focus within the stack.
    setFlag(ItemIsFocusScope);
}

PageStack::~PageStack()
{
    // The handlers of running animations reach into the stack, so they are cut off before its
    // pages and members go. Pages already on their way out are no longer in m_items and go as the
    // stack's children.
    for (const QPointer<QAbstractAnimation>& a : std::as_const(m_running))
        if (a) a->disconnect(this);
    qDeleteAll(m_items);
}

QQuickItem* PageStack::currentItem() const { return m_items.isEmpty() ? nullptr : m_items.constLast(); }

void PageStack::run(const QVariantMap& step)
{
    m_queue << step;
    if (!m_waiting) runNext();
}

QQmlComponent* PageStack::component(const QUrl& url)
{
    // The reference is to the slot in the hash, so a new component is stored as it is made. Later
    // pages of the same file reuse it until build() drops it after a failure.
    QQmlComponent*& made = m_components[url];
    if (!made) made = new QQmlComponent(qmlEngine(this), url, QQmlComponent::PreferSynchronous, this);
    return made;
}

void PageStack::runNext()
{
    while (!m_queue.isEmpty()) {
        // A page whose file is still loading holds its step and every later one.
        const QVariantList items = m_queue.constFirst().value(QStringLiteral("items")).toList();
        QQmlComponent* loading = nullptr;
        // Only the addresses at even places are looked at. The search stops at the first file
        // still loading; when that one settles, runNext() starts over and may wait for the next. A
        // failed file no longer counts as loading, so it reaches build(), which reports it.
        for (qsizetype i = 0; i < items.size() && !loading; i += 2) {
            QQmlComponent* c = component(items[i].toUrl());
            if (c->isLoading()) loading = c;
        }
        if (loading) {
            m_waiting = true;
            updateBusy();
            connect(loading, &QQmlComponent::statusChanged, this, [this, loading] {
                if (loading->isLoading()) return;
                loading->disconnect(this);
                m_waiting = false;
                runNext();
                updateBusy();
            });
            return;
        }
        // The step leaves the queue before it is performed, so a run() called from one of its
        // signals cannot perform it twice.
        perform(m_queue.takeFirst());
    }
    updateBusy();
}

QList<QQuickItem*> PageStack::build(const QVariantList& items)
{
    QList<QQuickItem*> built;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        QQmlComponent* c = component(items[i].toUrl());
        QObject* made = c->isReady() ? c->beginCreate(qmlContext(this)) : nullptr;
        auto* item = qobject_cast<QQuickItem*>(made);
        if (item) {
            // In the stack and at its size before its bindings settle and it completes, as a
            // page's own Component.onCompleted expects.
            QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
            item->setParent(this);
            item->setParentItem(this);
            item->setSize(size());
            c->setInitialProperties(item, items[i + 1].toMap());
        }
        if (made) c->completeCreate();
        // A page that fails is skipped, so the result may be shorter than the list asked for, or
        // empty. An object that is not an item is still completed before it is deleted.
        if (!item || c->isError()) {
            qmlWarning(this) << "The page " << items[i].toString() << " could not be made: " << c->errorString();
            delete made;
            // Its errors stay with the component: the next showing makes a fresh one.
            m_components.remove(items[i].toUrl());
            c->deleteLater();
            continue;
        }
        built << item;
    }
    return built;
}

void PageStack::perform(const QVariantMap& step)
{
    const int action = step.value(QStringLiteral("action")).toInt();
    const QVariantMap enter = step.value(QStringLiteral("enter")).toMap();
    const QVariantMap leave = step.value(QStringLiteral("leave")).toMap();
    QQuickItem* top = currentItem();
    switch (action) {
    case RouterStack::Clear: {
        const QList<QQuickItem*> all = std::exchange(m_items, {});
        for (QQuickItem* item : all) discard(item);
        break;
    }
    case RouterStack::Pop:
        // The last page cannot be popped; only Clear or a replacement takes it off.
        if (m_items.size() < 2) return;
        m_items.removeLast();
        // The page below shows at once, the leaving one goes out above it.
        animateOut(top, leave);
        break;
    case RouterStack::Push: {
        const QList<QQuickItem*> built = build(step.value(QStringLiteral("items")).toList().mid(0, 2));
        // With no page built the step ends here: the stack stays as it was and no signal goes out.
        if (built.isEmpty()) return;
        m_items << built;
        animateIn(built.constFirst(), enter);
        // The covered page stays as it is while the new one comes in, then hides.
        if (top) holdVisible(top, enter.value(QStringLiteral("forwardMs")).toInt());
        break;
    }
    case RouterStack::ReplaceTop: {
        const QList<QQuickItem*> built = build(step.value(QStringLiteral("items")).toList().mid(0, 2));
        if (built.isEmpty()) return;
        if (top) m_items.removeLast();
        m_items << built;
        animateIn(built.constFirst(), enter);
        if (top) animateOut(top, leave);
        break;
    }
    case RouterStack::SetAll: {
        const QList<QQuickItem*> built = build(step.value(QStringLiteral("items")).toList());
        if (built.isEmpty()) return;
        // The new pages go on top of the old ones without any animation: A with B, C and D added
        // gives a depth of 4, with D alone shown.
        m_items << built;
        for (QQuickItem* below : built.mid(0, built.size() - 1)) below->setVisible(false);
        if (top) top->setVisible(false);
        break;
    }
    case RouterStack::ReplaceAll: {
        const QList<QQuickItem*> built = build(step.value(QStringLiteral("items")).toList());
        if (built.isEmpty()) return;
        // From [A, B] to [C, D], A is discarded at once, B goes out, C is hidden and D comes in.
        const QList<QQuickItem*> old = std::exchange(m_items, built);
        for (QQuickItem* item : old)
            if (item != top) discard(item);
        for (QQuickItem* below : built.mid(0, built.size() - 1)) below->setVisible(false);
        animateIn(built.constLast(), enter);
        if (top) animateOut(top, leave);
        break;
    }
    default:
        return;
    }
    // `top` is the page from before the step. It may be discarded by now, but its deletion waits
    // for the event loop, so comparing it is still valid.
    setCurrent(top);
    Q_EMIT depthChanged();
}

void PageStack::setCurrent(QQuickItem* previous)
{
    QQuickItem* now = currentItem();
    if (now) {
        now->setVisible(true);
        now->setFocus(true);
    }
    if (now != previous) Q_EMIT currentItemChanged();
}

// Deletion is put off because this also runs inside an animation's finished signal, while that
// animation still refers to the item.
void PageStack::discard(QQuickItem* item)
{
    item->setVisible(false);
    item->setParentItem(nullptr);
    item->deleteLater();
}

void PageStack::animateIn(QQuickItem* item, const QVariantMap& v)
{
    const int ms = v.value(QStringLiteral("forwardMs")).toInt();
    const qreal opacityFrom = v.value(QStringLiteral("opacityFrom"), 1.0).toReal();
    const qreal scaleFrom = v.value(QStringLiteral("scaleFrom"), 1.0).toReal();
    // The offset is a share of the stack's width: 0.25 at a width of 800 starts the page at x =
    // 200.
    const qreal xFrom = v.value(QStringLiteral("offsetXFrom")).toReal() * width();
    finishOn(item);
    item->setVisible(true);
    if (ms <= 0) {
        item->setOpacity(1);
        item->setScale(1);
        item->setX(0);
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    // The fade may end before the rest: 300 ms with a share of 0.5 fades for 150 ms.
    const int opacityMs = int(ms * v.value(QStringLiteral("opacityShare"), 1.0).toReal());
    group->addAnimation(animation(item, "opacity", opacityFrom, 1, opacityMs, v.value(QStringLiteral("opacityCurve"))));
    group->addAnimation(animation(item, "scale", scaleFrom, 1, ms, v.value(QStringLiteral("scaleCurve"))));
    group->addAnimation(animation(item, "x", xFrom, 0, ms, v.value(QStringLiteral("offsetCurve"))));
    // The first values hold from this frame on, before the animation's first tick.
    item->setOpacity(opacityFrom);
    item->setScale(scaleFrom);
    item->setX(xFrom);
    track(group, item);
}

void PageStack::animateOut(QQuickItem* item, const QVariantMap& v)
{
    const int ms = v.value(QStringLiteral("reverseMs")).toInt();
    // A page popped while still coming in jumps to its resting place first, which is where the
    // values below start (opacity 1, scale 1, x 0).
    finishOn(item);
    if (ms <= 0) {
        discard(item);
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    group->addAnimation(animation(item, "opacity", 1, v.value(QStringLiteral("opacityFrom"), 1.0).toReal(), ms,
                                  v.value(QStringLiteral("opacityCurve"))));
    group->addAnimation(animation(item, "scale", 1, v.value(QStringLiteral("scaleFrom"), 1.0).toReal(), ms,
                                  v.value(QStringLiteral("scaleCurve"))));
    group->addAnimation(animation(item, "x", 0, v.value(QStringLiteral("offsetXFrom")).toReal() * width(), ms,
                                  v.value(QStringLiteral("offsetCurve"))));
    connect(group, &QAbstractAnimation::finished, this, [this, leaving = QPointer<QQuickItem>(item)] {
        if (leaving) discard(leaving);
    });
    track(group, item);
}

void PageStack::holdVisible(QQuickItem* item, int ms)
{
    finishOn(item);
    // The check is made when the time is up, not now: if B is pushed over A and popped before the
    // pause ends, A is on top again and must stay visible.
    const auto hide = [this, covered = QPointer<QQuickItem>(item)] {
        if (covered && covered != currentItem()) covered->setVisible(false);
    };
    if (ms <= 0) {
        hide();
        return;
    }
    auto* pause = new QPauseAnimation(ms, this);
    connect(pause, &QAbstractAnimation::finished, this, hide);
    track(pause, item);
}

// Moving an animation to its end emits finished within the call, and track()'s handler then takes
// it out of m_running, so the loop goes over a copy.
void PageStack::finishOn(QQuickItem* item)
{
    // A page that moves again ends the move it was in first, as its last values are where the
    // next one starts.
    const QList<QPointer<QAbstractAnimation>> running = m_running;
    for (const QPointer<QAbstractAnimation>& a : running)
        if (a && m_targets.value(a) == item) a->setCurrentTime(a->totalDuration());
}

void PageStack::track(QAbstractAnimation* animation, QQuickItem* item)
{
    m_running << animation;
    m_targets.insert(animation, item);
    // Connected before start(), so that no finish is missed. The animation is deleted later
    // because it is still emitting its own signal here.
    connect(animation, &QAbstractAnimation::finished, this, [this, animation] {
        m_running.removeAll(animation);
        m_targets.remove(animation);
        animation->deleteLater();
        updateBusy();
    });
    animation->start();
    updateBusy();
}

void PageStack::updateBusy()
{
    // An animation destroyed without finishing leaves a null pointer behind, which would otherwise
    // keep the stack busy for good.
    m_running.removeAll(nullptr);
    const bool busy = m_waiting || !m_running.isEmpty();
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void PageStack::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    // Hidden pages are resized too, so they fit when uncovered; a page already leaving keeps its
    // old size.
    for (QQuickItem* item : std::as_const(m_items)) item->setSize(newGeometry.size());
}
