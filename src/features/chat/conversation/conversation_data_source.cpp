/*
 * Merges message times and cell times into one row order, and adapts a chat service with its
 * transcript model to the data source interface. Structural changes in the model and the service's
 * own change signal come out as changed, while edits in place come out as messageChanged, row by
 * row. The getters ask the service on every call and cache nothing, so once dispose has run or the
 * service has been deleted they return empty values.
 */
#include "features/chat/conversation/conversation_data_source.h"

#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "features/chat/rows/chat_row_info.h"

#include <algorithm>

// Walks the messages in their given order and lets the sorted cells in ahead of the first message
// that is strictly later. Messages at 10, 30, 20 with cells at 25, 10 give message 10, cell 10,
// cell 25, message 30, message 20: the tie at 10 goes to the message, and message 20 stays behind
// 30.
QList<TranscriptEntry> interleaveTranscript(const QList<QDateTime>& messageTimes, const QList<QDateTime>& cellTimes)
{
    // An invalid time counts as 0, the epoch, so an undated cell sorts ahead of later ones and
    // goes before the first message dated after the epoch.
    auto ms = [](const QDateTime& t) { return t.isValid() ? t.toMSecsSinceEpoch() : 0; };
    QList<TranscriptEntry> cells;
    const int n = int(messageTimes.size());
    // Cell sequences continue after the messages': with three messages the first cell gets 3.
    // cellIndex keeps the place in the caller's list, which the sort below would otherwise lose.
    for (int i = 0; i < cellTimes.size(); ++i) cells.push_back({cellTimes.at(i), n + i, -1, i});
    // The sort has to be stable, as cells made at the same instant must keep the order they came
    // in.
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const TranscriptEntry& a, const TranscriptEntry& b) { return ms(a.timestamp) < ms(b.timestamp); });
    // The messages keep the controller's order (a reply stamped by a clock behind the server's
    // must not jump above the question); each cell goes before the first later message.
    QList<TranscriptEntry> out;
    out.reserve(n + cells.size());
    int next = 0;
    for (int i = 0; i < n; ++i) {
        while (next < cells.size() && ms(cells.at(next).timestamp) < ms(messageTimes.at(i))) out.push_back(cells.at(next++));
        out.push_back({messageTimes.at(i), i, i, -1});
    }
    while (next < cells.size()) out.push_back(cells.at(next++));
    return out;
}

QCoro::Task<void> ConversationDataSource::handleHitlAction(QString id, HitlAction action)
{
    Q_UNUSED(id)
    Q_UNUSED(action)
    co_return;
}

QList<ConversationMessage> ConversationDataSource::messages() const
{
    QList<ConversationMessage> out;
    const int n = messageCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(messageAt(i));
    return out;
}

ChatServiceConversationDataSource::ChatServiceConversationDataSource(ChatService* chat, QObject* parent)
    : ConversationDataSource(parent), m_chat(chat)
{
    if (!chat) return;
    // The connections are collected so that dispose can cut exactly these.
    m_connections << connect(chat, &ChatService::changed, this, &ConversationDataSource::changed);
    ChatTranscriptModel* model = chat->transcriptModel();
    m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
                             [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                                 // In Qt an empty role list means that anything may have changed,
                                 // so it does not count as content only. One role besides the two
                                 // text roles makes the whole change a full one.
                                 const bool contentOnly = !roles.isEmpty() && std::all_of(roles.begin(), roles.end(), [](int role) {
                                     return role == ChatTranscriptModel::ContentRole || role == Qt::DisplayRole;
                                 });
                                 for (int r = from.row(); r <= to.row(); ++r) Q_EMIT messageChanged(r, contentOnly);
                             });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        m_connections << connect(model, signal, this, &ConversationDataSource::changed);
    }
    m_connections << connect(model, &QAbstractItemModel::modelReset, this, &ConversationDataSource::changed);
}

void ChatServiceConversationDataSource::dispose()
{
    // A second call finds an empty list and a null pointer and does nothing more.
    for (const auto& c : std::as_const(m_connections)) disconnect(c);
    m_connections.clear();
    m_chat.clear();
}

int ChatServiceConversationDataSource::messageCount() const { return m_chat ? m_chat->transcriptModel()->count() : 0; }

ConversationMessage ChatServiceConversationDataSource::messageAt(int index) const
{
    if (!m_chat || index < 0 || index >= messageCount()) return {};
    // The result holds copies, the whole message among them, so it stays valid when the model
    // changes. chatMessageAt is the way to read without that cost.
    const Message& m = m_chat->transcriptModel()->at(index);
    return {m.createdAt, m.content, messageMetadataMap(m), m};
}

const Message* ChatServiceConversationDataSource::chatMessageAt(int index) const
{
    if (!m_chat || index < 0 || index >= messageCount()) return nullptr;
    // This points at the model's own message, so use it at once and do not keep it across a change
    // of the model.
    return &m_chat->transcriptModel()->at(index);
}

bool ChatServiceConversationDataSource::isLoading() const { return m_chat && m_chat->isLoading(); }
QString ChatServiceConversationDataSource::errorMessage() const { return m_chat ? m_chat->errorText() : QString(); }
bool ChatServiceConversationDataSource::isLoadingOlder() const { return m_chat && m_chat->isLoadingOlder(); }
bool ChatServiceConversationDataSource::hasMoreMessages() const { return m_chat && m_chat->hasMoreMessages(); }
QString ChatServiceConversationDataSource::pollStatusText() const { return m_chat ? m_chat->pollStatusTextValue() : QString(); }
bool ChatServiceConversationDataSource::hasScreenSnapshot() const { return m_chat && m_chat->screenSnapshot().has_value(); }
bool ChatServiceConversationDataSource::hasSetupSessionContext() const
{
    return m_chat && m_chat->setupSessionContext().has_value();
}
QString ChatServiceConversationDataSource::workflowStatus() const { return m_chat ? m_chat->workflowStatusText() : QString(); }
QObject* ChatServiceConversationDataSource::chat() const { return m_chat.data(); }
