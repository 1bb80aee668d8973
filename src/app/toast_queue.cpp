/*
 * Holds a root's toasts as a flat list model and walks each through shown, leaving and removed.
 * show appends a row only while a layer is attached; markCreated or markShown starts the expiry
 * timer, whose end calls dismiss, as triggerAction does after its callback. dismiss only sets the
 * leaving flag, and the row stays until remove is called. Timers and frame callbacks hold ids
 * rather than rows, since removing a toast shifts the rows after it.
 */
#include "app/toast_queue.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"

#include <QPointer>

ToastQueue::ToastQueue(Clock& clock, FrameSchedulerSource frames)
    : m_clock(clock)
    , m_frames(std::move(frames))
{
}

// m_ownClock is declared before m_clock and so is built first; with the order reversed the
// reference would be bound through an empty pointer.
ToastQueue::ToastQueue(FrameSchedulerSource frames)
    : m_ownClock(std::make_unique<SystemClock>())
    , m_clock(*m_ownClock)
    , m_frames(std::move(frames))
{
}

ToastQueue::~ToastQueue() = default;

QString toastVariantName(ToastVariant variant)
{
    switch (variant) {
    case ToastVariant::success: return QStringLiteral("ToastVariant.success");
    case ToastVariant::error: return QStringLiteral("ToastVariant.error");
    case ToastVariant::info: return QStringLiteral("ToastVariant.info");
    case ToastVariant::warning: return QStringLiteral("ToastVariant.warning");
    }
    return {};
}

quint64 ToastQueue::show(const QString& title, const QString& message, ToastVariant variant,
                         std::vector<ToastAction> actions, int durationMs, const QString& customKind,
                         const QVariantMap& customData)
{
    if (m_layers <= 0) return 0;
    auto item = std::make_unique<Item>();
    // Ids start at 1, which keeps 0 free to mean a dropped toast.
    item->id = m_nextId++;
    item->title = title;
    item->message = message;
    item->variant = variant;
    item->actions = std::move(actions);
    item->durationMs = durationMs;
    item->customKind = customKind;
    item->customData = customData;
    const quint64 id = item->id;
    // The new toast's row is the count before it is added: with two toasts queued it becomes row
    // 2.
    const int row = count();
    beginInsertRows({}, row, row);
    m_items.push_back(std::move(item));
    endInsertRows();
    Q_EMIT countChanged();
    return id;
}

void ToastQueue::attachLayer()
{
    // The old count is compared here and the new one in detachLayer, so attaching two layers and
    // detaching one sends the signal once, at the first attach.
    if (m_layers++ == 0) Q_EMIT layerAttachedChanged();
}

void ToastQueue::detachLayer()
{
    if (m_layers <= 0) return;
    if (--m_layers == 0) Q_EMIT layerAttachedChanged();
}

int ToastQueue::rowOf(quint64 id) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->id == id) return static_cast<int>(i);
    }
    return -1;
}

void ToastQueue::markShown(quint64 id)
{
    const int row = rowOf(id);
    if (row < 0) return;
    Item& item = *m_items[static_cast<std::size_t>(row)];
    // timerStarted keeps a repeated report from starting a second timer; a toast already leaving
    // needs none.
    if (item.timerStarted || item.leaving) return;
    item.timerStarted = true;
    detach(expireAfter(id, item.durationMs), QStringLiteral("toast timer"));
}

void ToastQueue::markCreated(quint64 id)
{
    // Counted from the first frame that draws the toast, not from the call that made it.
    if (!m_frames) {
        markShown(id);
        return;
    }
    // The callback may run after the queue is destroyed, so it holds a QPointer and not this.
    QPointer<ToastQueue> self(this);
    const std::shared_ptr<FrameScheduler> frames = m_frames();
    if (!frames) return; // its root is gone: nothing draws it any more
    frames->addPostFrameCallback([self, id] {
        if (self) self->markShown(id);
    });
}

QCoro::Task<void> ToastQueue::expireAfter(quint64 id, int durationMs)
{
    // Taken before the wait, because the queue may be destroyed during it; after co_await the
    // queue is reached only through self.
    QPointer<ToastQueue> self(this);
    co_await m_clock.delay(std::chrono::milliseconds(durationMs), self.data());
    // Ids are never reused: a toast dismissed or removed meanwhile is left as it is.
    if (self) self->dismiss(id);
}

void ToastQueue::dismiss(quint64 id)
{
    const int row = rowOf(id);
    if (row < 0) return; // already off the screen
    Item& item = *m_items[static_cast<std::size_t>(row)];
    if (item.leaving) return; // its timer, when it fires, finds it leaving or gone
    item.leaving = true;
    const QModelIndex index = createIndex(row, 0);
    Q_EMIT dataChanged(index, index, {LeavingRole});
}

void ToastQueue::triggerAction(quint64 id, int index)
{
    const int row = rowOf(id);
    if (row < 0) return;
    Item& item = *m_items[static_cast<std::size_t>(row)];
    if (item.leaving || index < 0 || index >= static_cast<int>(item.actions.size())) return;
    // A copy, because the callback may remove this toast and with it the stored function. item may
    // dangle after the call, so dismiss looks the id up afresh.
    const auto callback = item.actions[static_cast<std::size_t>(index)].onPressed;
    if (callback) callback();
    dismiss(id);
}

void ToastQueue::remove(quint64 id)
{
    const int row = rowOf(id);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
    Q_EMIT countChanged();
}

QList<quint64> ToastQueue::ids() const
{
    QList<quint64> out;
    for (const auto& item : m_items) out.append(item->id);
    return out;
}

QString ToastQueue::titleOf(quint64 id) const
{
    const int row = rowOf(id);
    return row < 0 ? QString() : m_items[static_cast<std::size_t>(row)]->title;
}

bool ToastQueue::isLeaving(quint64 id) const
{
    const int row = rowOf(id);
    return row >= 0 && m_items[static_cast<std::size_t>(row)]->leaving;
}

// A valid parent is a toast, and toasts have no children.
int ToastQueue::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ToastQueue::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) return {};
    const Item& item = *m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole: return QVariant::fromValue(item.id);
    case TitleRole: return item.title;
    case MessageRole: return item.message;
    case VariantRole: return static_cast<int>(item.variant);
    // Only the labels reach the view, in stored order, so a label's position is the index
    // triggerAction expects.
    case ActionLabelsRole: {
        QStringList labels;
        for (const auto& action : item.actions) labels.append(action.label);
        return labels;
    }
    case DurationRole: return item.durationMs;
    case LeavingRole: return item.leaving;
    case CustomKindRole: return item.customKind;
    case CustomDataRole: return item.customData;
    default: return {};
    }
}

QHash<int, QByteArray> ToastQueue::roleNames() const
{
    return {{IdRole, "toastId"},           {TitleRole, "title"},       {MessageRole, "message"},
            {VariantRole, "variant"},      {ActionLabelsRole, "actionLabels"}, {DurationRole, "duration"},
            {LeavingRole, "leaving"},      {CustomKindRole, "customKind"},     {CustomDataRole, "customData"}};
}
