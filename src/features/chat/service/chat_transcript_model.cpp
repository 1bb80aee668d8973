#include "features/chat/service/chat_transcript_model.h"

#include "models/api_enums.h"
#include "utils/frame_scheduler.h"

#include <algorithm>

ChatTranscriptModel::ChatTranscriptModel(FrameSchedulerSource frames, QObject* parent)
    : QAbstractListModel(parent)
    , m_frames(std::move(frames))
{
}

ChatTranscriptModel::~ChatTranscriptModel() { *m_alive = false; }

void ChatTranscriptModel::noteStreamed(int row, const QList<int>& roles)
{
    auto it = std::find_if(m_streamed.begin(), m_streamed.end(), [row](const auto& p) { return p.first == row; });
    if (it == m_streamed.end()) {
        m_streamed.emplace_back(row, roles);
    } else {
        for (int role : roles) {
            if (!it->second.contains(role)) it->second.append(role);
        }
    }
    if (m_frameAsked) return;
    const std::shared_ptr<FrameScheduler> frames = m_frames ? m_frames() : nullptr;
    if (!frames) {
        flushStreamedChanges();
        return;
    }
    m_frameAsked = true;
    std::weak_ptr<bool> alive = m_alive;
    frames->addFrameTickCallback([this, alive] {
        const auto guard = alive.lock();
        if (!guard || !*guard) return;
        m_frameAsked = false;
        flushStreamedChanges();
    });
}

void ChatTranscriptModel::flushStreamedChanges()
{
    if (m_streamed.empty()) return;
    const auto streamed = std::exchange(m_streamed, {});
    for (const auto& [row, roles] : streamed) {
        if (row >= count()) continue;
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed, roles);
    }
}

int ChatTranscriptModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ChatTranscriptModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const Message& m = m_messages.at(index.row());
    switch (role) {
    case IdRole: return m.id;
    case Qt::DisplayRole:
    case ContentRole: return m.content;
    case RoleRole: return m.role();
    case StatusRole: return StatusExtension::toJson(m.status);
    case MessageTypeRole: return m.messageType.value_or(QString());
    case InterruptIdRole: return m.interruptId.value_or(QString());
    case ReasoningRole: return m.reasoning.value_or(QString());
    case MetadataJsonRole: return m.metadata ? json::dumpQ(*m.metadata) : QString();
    case CreatedAtRole: return m.createdAt;
    case IsPendingRole: return m.status == Status::PENDING;
    default: return {};
    }
}

QHash<int, QByteArray> ChatTranscriptModel::roleNames() const
{
    return {
        {IdRole, "messageId"},         {ContentRole, "content"},   {RoleRole, "role"},
        {StatusRole, "status"},        {MessageTypeRole, "messageType"}, {InterruptIdRole, "interruptId"},
        {ReasoningRole, "reasoning"},  {MetadataJsonRole, "metadataJson"}, {CreatedAtRole, "createdAt"},
        {IsPendingRole, "isPending"},
    };
}

int ChatTranscriptModel::indexOf(const QString& id) const
{
    const auto it = m_rowById.constFind(id);
    return it == m_rowById.constEnd() ? -1 : *it;
}

const Message* ChatTranscriptModel::find(const QString& id) const
{
    const int row = indexOf(id);
    return row < 0 ? nullptr : &m_messages.at(row);
}

int ChatTranscriptModel::lastIndexWithPrefix(const QString& prefix) const
{
    for (int row = count() - 1; row >= 0; --row) {
        if (m_messages.at(row).id.startsWith(prefix)) return row;
    }
    return -1;
}

void ChatTranscriptModel::append(Message message)
{
    flushStreamedChanges();
    const int row = count();
    beginInsertRows({}, row, row);
    // Duplicate ids (two server copies of one message) keep the first row in the index.
    if (!m_rowById.contains(message.id)) m_rowById.insert(message.id, row);
    m_messages.append(std::move(message));
    endInsertRows();
    Q_EMIT countChanged();
}

void ChatTranscriptModel::replace(int row, Message message)
{
    if (row < 0 || row >= count()) return;
    flushStreamedChanges();
    Message& slot = m_messages[row];
    if (slot == message) return;
    const bool idChanged = slot.id != message.id;
    slot = std::move(message);
    ++m_replacements;
    if (idChanged) reindexFrom(0);
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed);
}

void ChatTranscriptModel::removeAt(int row)
{
    if (row < 0 || row >= count()) return;
    flushStreamedChanges();
    beginRemoveRows({}, row, row);
    m_messages.removeAt(row);
    ++m_replacements;
    reindexFrom(0);
    endRemoveRows();
    Q_EMIT countChanged();
}

void ChatTranscriptModel::setMessages(QList<Message> messages)
{
    // The rows that keep their id at the head and at the tail stay and are updated in place;
    // only the rows between them are removed and inserted. An older page put in front is rows
    // inserted above, a reload with a new message a row added below: views keep the rows on
    // screen where they are. A history with nothing in common (a first load, a new chat)
    // resets the model.
    flushStreamedChanges();
    ++m_replacements;
    const qsizetype oldCount = m_messages.size();
    const qsizetype newCount = messages.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && m_messages.at(head).id == messages.at(head).id) ++head;
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head
           && m_messages.at(oldCount - 1 - tail).id == messages.at(newCount - 1 - tail).id)
        ++tail;
    const qsizetype oldMiddle = oldCount - head - tail;
    const qsizetype newMiddle = newCount - head - tail;
    if (head == 0 && tail == 0 && (oldCount > 0 || newCount > 0)) {
        beginResetModel();
        m_messages = std::move(messages);
        reindexFrom(0);
        endResetModel();
        if (oldCount != newCount) Q_EMIT countChanged();
        return;
    }
    if (oldMiddle > 0) {
        beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
        m_messages.remove(head, oldMiddle);
        reindexFrom(0);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        beginInsertRows({}, int(head), int(head + newMiddle - 1));
        for (qsizetype i = 0; i < newMiddle; ++i) m_messages.insert(head + i, std::move(messages[head + i]));
        reindexFrom(0);
        endInsertRows();
    }
    if (oldCount != newCount) Q_EMIT countChanged();
    for (qsizetype row = 0; row < head; ++row) replace(int(row), std::move(messages[row]));
    for (qsizetype row = newCount - tail; row < newCount; ++row) replace(int(row), std::move(messages[row]));
}

void ChatTranscriptModel::reindexFrom(int row)
{
    if (row == 0) m_rowById.clear();
    for (int i = row; i < count(); ++i) {
        if (!m_rowById.contains(m_messages.at(i).id)) m_rowById.insert(m_messages.at(i).id, i);
    }
}
