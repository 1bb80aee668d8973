#include "theme/ui/elegant/sheet_drag_area.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

SheetDragArea::SheetDragArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
    if (QInputMethod* im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::visibleChanged, this, &SheetDragArea::keyboardHeightChanged);
        connect(im, &QInputMethod::keyboardRectangleChanged, this, &SheetDragArea::keyboardHeightChanged);
    }
}

qreal SheetDragArea::keyboardHeight() const
{
    const QInputMethod* im = QGuiApplication::inputMethod();
    return im && im->isVisible() ? im->keyboardRectangle().height() : 0;
}

void SheetDragArea::setModel(DraggableSheetModel* model)
{
    if (m_model == model) return;
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) connect(m_model, &DraggableSheetModel::atTopChanged, this, &SheetDragArea::syncListInteractive);
    syncListInteractive();
    Q_EMIT modelChanged();
}

void SheetDragArea::setScrollTarget(QQuickItem* list)
{
    if (m_list == list) return;
    m_list = list;
    syncListInteractive();
    Q_EMIT scrollTargetChanged();
}

void SheetDragArea::syncListInteractive()
{
    // The list scrolls by itself (drags, the wheel) only at the sheet's largest size.
    if (m_list && m_model) m_list->setProperty("interactive", m_model->atTop());
}

void SheetDragArea::setWindowHeight(qreal h)
{
    if (qFuzzyCompare(h, m_windowHeight)) return;
    m_windowHeight = h;
    Q_EMIT windowHeightChanged();
}

void SheetDragArea::setState(State state)
{
    const bool was = dragging();
    m_state = state;
    if (was != dragging()) Q_EMIT draggingChanged();
}

bool SheetDragArea::listAtStart() const
{
    if (!m_list) return true;
    return m_list->property("contentY").toReal() <= m_list->property("originY").toReal() + 0.5;
}

void SheetDragArea::scrollList(qreal dy)
{
    if (!m_list || qFuzzyIsNull(dy)) return;
    const qreal origin = m_list->property("originY").toReal();
    const qreal extent = m_list->property("contentHeight").toReal() - m_list->height();
    const qreal y = m_list->property("contentY").toReal() - dy; // finger up scrolls forward
    const qreal clamped = std::clamp(y, origin, origin + std::max<qreal>(0, extent));
    m_list->setProperty("contentY", clamped);
    m_listMoved = true;
}

void SheetDragArea::begin(qreal y, quint64 timestamp)
{
    m_lastY = y;
    m_listMoved = false;
    m_tracker.reset();
    m_tracker.add(y, qreal(timestamp));
    setState(State::Pending);
}

bool SheetDragArea::decide(qreal y, qreal x, quint64 timestamp)
{
    m_tracker.add(y, qreal(timestamp));
    if (!m_model) return false;
    if (m_state == State::Pending) {
        const qreal dy = y - m_pressPos.y();
        const qreal dx = x - m_pressPos.x();
        if (std::abs(dy) < QGuiApplication::styleHints()->startDragDistance() || std::abs(dy) < std::abs(dx)) return false;
        if (sheet::dragOwner(m_model->size(), m_model->maxSize(), dy, listAtStart()) == sheet::DragOwner::List) {
            setState(State::List);
            m_lastY = y;
            return false;
        }
        takeOver();
        applyMove(y - m_lastY);
        m_lastY = y;
        return true;
    }
    if (m_state == State::List) {
        // The list scrolled back to its start and the finger keeps going down: the sheet follows.
        const qreal dy = y - m_lastY;
        m_lastY = y;
        if (dy > 0 && listAtStart()) {
            takeOver();
            applyMove(dy);
            return true;
        }
    }
    return false;
}

void SheetDragArea::takeOver()
{
    setState(State::Sheet);
    grabMouse();
    setKeepMouseGrab(true);
    if (m_model) m_model->beginDrag();
}

void SheetDragArea::applyMove(qreal dy)
{
    if (!m_model || qFuzzyIsNull(dy)) return;
    // At the largest size an upward drag scrolls the list; otherwise the sheet moves and the
    // list gets only what the sheet cannot take.
    if (dy < 0 && m_model->atTop() && m_list) {
        scrollList(dy);
        return;
    }
    const qreal rest = m_model->dragBy(dy, m_windowHeight);
    if (rest < 0) scrollList(rest);
}

void SheetDragArea::finish(qreal y, quint64 timestamp)
{
    const State state = m_state;
    setState(State::Idle);
    setKeepMouseGrab(false);
    if (state != State::Sheet || !m_model) return;
    if (timestamp) m_tracker.add(y, qreal(timestamp));
    const qreal velocity = m_tracker.velocity();
    if (m_listMoved && m_model->atTop() && velocity < 0 && m_list) {
        // The gesture ended scrolling the list upwards: the list keeps the fling.
        QMetaObject::invokeMethod(m_list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, velocity));
        return;
    }
    m_model->release(velocity);
}

void SheetDragArea::wheelEvent(QWheelEvent* event)
{
    // Below its largest size the sheet's list does not scroll; scrolling on it raises the sheet
    // to its next size instead. Scrolling back never closes the sheet.
    if (!m_model || m_model->closing() || m_model->atTop() || event->angleDelta().y() >= 0) {
        event->ignore();
        return;
    }
    m_model->beginDrag();
    m_model->release(-(sheet::kFlingSpeed + 1));
    event->accept();
}

void SheetDragArea::mousePressEvent(QMouseEvent* event)
{
    // A press on the chrome (nothing in the content took it).
    m_pressPos = event->scenePosition();
    begin(m_pressPos.y(), event->timestamp());
    event->accept();
}

void SheetDragArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->scenePosition();
    if (m_state == State::Pending) {
        m_tracker.add(pos.y(), qreal(event->timestamp()));
        const qreal dy = pos.y() - m_pressPos.y();
        if (std::abs(dy) < QGuiApplication::styleHints()->startDragDistance()) return;
        takeOver();
    } else if (m_state == State::Sheet) {
        m_tracker.add(pos.y(), qreal(event->timestamp()));
    } else {
        return;
    }
    applyMove(pos.y() - m_lastY);
    m_lastY = pos.y();
    event->accept();
}

void SheetDragArea::mouseReleaseEvent(QMouseEvent* event)
{
    finish(event->scenePosition().y(), event->timestamp());
    event->accept();
}

void SheetDragArea::mouseUngrabEvent()
{
    // The gesture was taken away (the sheet closed, a popup opened): settle where it is.
    if (m_state == State::Sheet) finish(m_lastY, 0);
    else setState(State::Idle);
}

bool SheetDragArea::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    if (!isEnabled() || !isVisible()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) return false;
        m_pressPos = me->scenePosition();
        begin(m_pressPos.y(), me->timestamp());
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (m_state != State::Pending && m_state != State::List) return false;
        // A control that asked to keep its drag (a slider, a text selection) keeps it; the list
        // does not, so that its drag can be handed to the sheet.
        auto* grabber = qobject_cast<QQuickItem*>(me->exclusiveGrabber(me->point(0)));
        if (grabber && grabber != this && grabber != m_list && grabber->keepMouseGrab()) return false;
        return decide(me->scenePosition().y(), me->scenePosition().x(), me->timestamp());
    }
    case QEvent::MouseButtonRelease:
        if (m_state == State::Pending || m_state == State::List) setState(State::Idle);
        return false;
    default:
        return false;
    }
}
