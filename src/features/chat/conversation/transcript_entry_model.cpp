/*
 * Flattens a conversation source into rows with one string key each, and turns later changes of
 * the source into the smallest insert, remove or data signals. setSource() fills the model by a
 * reset; after that the source's changed signal runs rebuild(), which compares new keys with the
 * stored ones, and messageChanged touches a single row. Keys, rows, cells and the message-to-row
 * map describe the same moment and have to be replaced together. Message text is not stored here:
 * data() reads it from the source on each call. The source's lazily made model and anchor are
 * built at the end.
 */
#include "features/chat/conversation/transcript_entry_model.h"

#include "features/chat/conversation/transcript_anchor.h"

#include "utils/json.h"

#include <QJsonDocument>

TranscriptEntryModel::TranscriptEntryModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

// Switches source by a full reset: the old connections go first, so the previous source can no
// longer trigger a rebuild. A null source leaves an empty model.
void TranscriptEntryModel::setSource(ConversationDataSource* source)
{
    if (source == m_source) return;
    for (const auto& c : std::as_const(m_connections)) disconnect(c);
    m_connections.clear();
    beginResetModel();
    m_source = source;
    m_rows.clear();
    m_keys.clear();
    m_cells.clear();
    m_rowOfMessage.clear();
    m_messageCount = 0;
    if (source) {
        // The order of these two connections matters. Slots run in the order they were connected,
        // and updateViewState() reads the message count and cells that rebuild() has just
        // refreshed.
        m_connections << connect(source, &ConversationDataSource::changed, this, &TranscriptEntryModel::rebuild);
        m_connections << connect(source, &ConversationDataSource::changed, this,
                                 &TranscriptEntryModel::updateViewState);
        m_connections << connect(source, &ConversationDataSource::messageChanged, this,
                                 &TranscriptEntryModel::onMessageChanged);
        m_rows = computeRows(&m_keys);
        m_cells = source->hitlCells();
        m_messageCount = source->messageCount();
        m_status = source->workflowStatus();
        // The inverse of Row::messageIndex, so that a changed message finds its row without a
        // search; -1 marks a message without a row.
        m_rowOfMessage = QList<int>(m_messageCount, -1);
        for (int r = 0; r < m_rows.size(); ++r) {
            if (m_rows.at(r).messageIndex >= 0) m_rowOfMessage[m_rows.at(r).messageIndex] = r;
        }
    }
    endResetModel();
    Q_EMIT sourceChanged();
    Q_EMIT countChanged();
    updateViewState();
}

void TranscriptEntryModel::updateViewState()
{
    // Only messages and cells count as rows here. A source with nothing but a head or polling row
    // still shows the empty or error view.
    const bool hasRows = m_messageCount > 0 || !m_cells.isEmpty();
    ViewState state = ViewState::Empty;
    if (m_source) {
        // Loading wins even when rows exist, while an error gives way to rows that can still be
        // shown.
        if (m_source->isLoading()) state = ViewState::Loading;
        else if (m_source->hasError() && !hasRows) state = ViewState::Error;
        else if (hasRows) state = ViewState::List;
    }
    if (state == m_viewState) return;
    m_viewState = state;
    Q_EMIT viewStateChanged();
}

// Builds the rows from the source as it stands and fills `keys` in step with them, one key per
// row. The model's own state is left alone, so rebuild() can compare old and new.
QList<TranscriptEntryModel::Row> TranscriptEntryModel::computeRows(QStringList* keys) const
{
    QList<Row> rows;
    keys->clear();
    ConversationDataSource* s = m_source.data();
    if (!s) return rows;
    auto add = [&](EntryKind kind, const QString& key, int messageIndex = -1, int cellIndex = -1) {
        rows.push_back({kind, messageIndex, cellIndex});
        keys->push_back(key);
    };
    for (const auto& [kind, key] : headRows()) add(kind, key);
    const int n = s->messageCount();
    QList<QDateTime> messageTimes;
    QStringList messageKeys;
    messageTimes.reserve(n);
    for (int i = 0; i < n; ++i) {
        // A message with a Message record is known by its id and keeps its key when older ones
        // arrive above it. Without a record the key is its position, such as "m:3". The "m:" and
        // "h:" prefixes keep message and cell keys apart.
        if (const Message* chat = s->chatMessageAt(i)) {
            messageTimes << chat->createdAt;
            messageKeys << QStringLiteral("m:") + chat->id;
        } else {
            messageTimes << s->messageAt(i).timestamp;
            messageKeys << QStringLiteral("m:") + QString::number(i);
        }
    }
    const QList<HitlInterruptCell> cells = s->hitlCells();
    QList<QDateTime> cellTimes;
    for (const HitlInterruptCell& c : cells) cellTimes << c.createdAt;
    // The merge works on times alone; each entry it returns points back into the message list or
    // the cell list by index.
    for (const TranscriptEntry& e : interleaveTranscript(messageTimes, cellTimes)) {
        if (e.isMessage()) add(EntryKind::Message, messageKeys.at(e.messageIndex), e.messageIndex);
        else add(EntryKind::Hitl, QStringLiteral("h:") + cells.at(e.cellIndex).id, -1, e.cellIndex);
    }
    if (endsWithPolling()) add(EntryKind::Polling, QStringLiteral("polling"));
    return rows;
}

QList<std::pair<TranscriptEntryModel::EntryKind, QString>> TranscriptEntryModel::headRows() const
{
    QList<std::pair<EntryKind, QString>> head;
    const ConversationDataSource* s = m_source.data();
    if (!s) return head;
    // The order of these checks is the order on screen. computeRows() and rowsAreCurrent() both
    // take the head from here, so they cannot disagree about it.
    if (s->isLoadingOlder() || s->hasMoreMessages()) head.push_back({EntryKind::Top, QStringLiteral("top")});
    if (s->hasScreenSnapshot()) head.push_back({EntryKind::Snapshot, QStringLiteral("snapshot")});
    if (s->hasSetupSessionContext()) head.push_back({EntryKind::Setup, QStringLiteral("setup")});
    return head;
}

bool TranscriptEntryModel::endsWithPolling() const { return m_source && !m_source->pollStatusText().isEmpty(); }

bool TranscriptEntryModel::rowsAreCurrent() const
{
    const ConversationDataSource* s = m_source.data();
    // A cell's data can change while its key stays the same, so having cells before or now rules
    // out the shortcut. Answering false costs only a full comparison in rebuild().
    if (!s || !m_cells.isEmpty() || !s->hitlCells().isEmpty()) return false;
    const int n = s->messageCount();
    const QList<std::pair<EntryKind, QString>> head = headRows();
    const bool polling = endsWithPolling();
    // With a top row, three messages and the polling row, 1 + 3 + 1 = 5 keys are expected. The
    // size check also keeps the indexed reads below in range.
    if (n != m_messageCount || m_keys.size() != head.size() + n + (polling ? 1 : 0)) return false;
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (m_keys.at(i) != head.at(i).second) return false;
    }
    if (polling && m_keys.constLast() != QLatin1String("polling")) return false;
    for (int i = 0; i < n; ++i) {
        const QString& key = m_keys.at(head.size() + i);
        if (!key.startsWith(QLatin1String("m:"))) return false;
        const Message* chat = s->chatMessageAt(i);
        // Compares what follows the two-character prefix, by the same id-or-position rule
        // computeRows() uses for its keys.
        if (QStringView(key).mid(2) != (chat ? chat->id : QString::number(i))) return false;
    }
    return true;
}

void TranscriptEntryModel::announceStatus(const QString& status, int messages)
{
    // Only the last message carries the status line.
    if (status == m_status || messages <= 0) return;
    m_status = status;
    const int row = rowOfMessage(messages - 1);
    if (row >= 0) Q_EMIT dataChanged(index(row), index(row), {StatusMessageRole});
}

// Takes the cheapest of three ways: only the status when no row differs, only data signals when
// the keys are equal, and otherwise a removal and an insertion around the rows that stayed.
void TranscriptEntryModel::rebuild()
{
    if (!m_source) return;
    if (rowsAreCurrent()) {
        announceStatus(m_source->workflowStatus(), m_messageCount);
        return;
    }
    QStringList keys;
    QList<Row> rows = computeRows(&keys);
    const QList<HitlInterruptCell> cells = m_source->hitlCells();
    const int messages = m_source->messageCount();
    const QString status = m_source->workflowStatus();
    // Equal keys mean the same rows in the same order, so no insert or remove is due. The cells
    // may still carry new data, which their rows announce below.
    if (keys == m_keys) {
        m_rows = rows;
        m_cells = cells;
        announceStatus(status, messages);
        if (!cells.isEmpty()) {
            for (int r = 0; r < m_rows.size(); ++r) {
                if (m_rows.at(r).cellIndex >= 0) Q_EMIT dataChanged(index(r), index(r), {CellDataRole});
            }
        }
        return;
    }
    // The rows between the common head and tail are replaced.
    int head = 0;
    while (head < keys.size() && head < m_keys.size() && keys.at(head) == m_keys.at(head)) ++head;
    int tail = 0;
    // The tail stops where the head ends, so no row is counted in both and no index runs below
    // zero. Going from top, m:a, m:b to top, m:x, m:a, m:b gives head 1 and tail 2: nothing is
    // removed and one row is inserted at 1.
    while (tail < keys.size() - head && tail < m_keys.size() - head
           && keys.at(keys.size() - 1 - tail) == m_keys.at(m_keys.size() - 1 - tail))
        ++tail;
    const int oldMiddle = int(m_keys.size()) - head - tail;
    const int newMiddle = int(keys.size()) - head - tail;
    if (oldMiddle > 0) {
        // Keys and rows must shrink between the begin and end calls, since views read rowCount()
        // as soon as the removal has ended.
        beginRemoveRows({}, head, head + oldMiddle - 1);
        m_keys.remove(head, oldMiddle);
        m_rows.remove(head, oldMiddle);
        endRemoveRows();
    }
    // Replaced after the removal, while the remaining rows still pointed into the old cells, and
    // before the insertion ends, because views ask data() for the new rows right then.
    m_cells = cells;
    m_messageCount = messages;
    m_status = status;
    m_rowOfMessage = QList<int>(messages, -1);
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r).messageIndex >= 0) m_rowOfMessage[rows.at(r).messageIndex] = r;
    }
    if (newMiddle > 0) {
        beginInsertRows({}, head, head + newMiddle - 1);
        // After the removal the stored lists hold just head and tail, so the full new lists are
        // longer by exactly the announced rows.
        m_keys = keys;
        m_rows = rows;
        endInsertRows();
    } else {
        // Even with nothing to insert, the rows that stayed may carry new message or cell indices.
        m_keys = keys;
        m_rows = rows;
    }
    // Indices, the total and the status line may have moved for the rows that stayed.
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {MessageIndexRole, TotalRole, StatusMessageRole, CellDataRole});
    // Sent once, after both steps, so listeners such as the anchor see only the final count. It
    // can come with an unchanged count when rows were swapped for others.
    Q_EMIT countChanged();
}

void TranscriptEntryModel::onMessageChanged(int messageIndex, bool contentOnly)
{
    // A message the row map does not know yet gives -1 and is skipped.
    const int row = rowOfMessage(messageIndex);
    if (row < 0) return;
    // A streamed text touches only the bindings that read it.
    if (contentOnly) Q_EMIT dataChanged(index(row), index(row), {ContentRole});
    else Q_EMIT dataChanged(index(row), index(row));
}

int TranscriptEntryModel::rowOfMessage(int messageIndex) const
{
    return messageIndex >= 0 && messageIndex < m_rowOfMessage.size() ? m_rowOfMessage.at(messageIndex) : -1;
}

QString TranscriptEntryModel::kindAt(int row) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    switch (m_rows.at(row).kind) {
    case EntryKind::Top: return QStringLiteral("top");
    case EntryKind::Snapshot: return QStringLiteral("snapshot");
    case EntryKind::Setup: return QStringLiteral("setup");
    case EntryKind::Message: return QStringLiteral("message");
    case EntryKind::Hitl: return QStringLiteral("hitl");
    case EntryKind::Polling: return QStringLiteral("polling");
    }
    return {};
}

// A flat list: a valid parent is a row, and rows have no children.
int TranscriptEntryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// Answers in layers: first the roles kept in the model, then empty values for rows without a
// message, then the Message record, and last the plain ConversationMessage for sources that give
// no record.
QVariant TranscriptEntryModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || idx.row() >= m_rows.size() || !m_source) return {};
    const Row& r = m_rows.at(idx.row());
    switch (role) {
    case EntryKindRole: return QVariant::fromValue(r.kind);
    case MessageIndexRole: return r.messageIndex;
    case TotalRole: return m_messageCount;
    // With five messages only the row of message 4 carries the status. A row without a message has
    // index -1, which would equal the count minus one in an empty conversation, hence the first
    // test.
    case StatusMessageRole: return r.messageIndex >= 0 && r.messageIndex == m_messageCount - 1 ? m_status : QString();
    case CellIdRole: return r.cellIndex >= 0 && r.cellIndex < m_cells.size() ? m_cells.at(r.cellIndex).id : QString();
    case CellDataRole: return r.cellIndex >= 0 && r.cellIndex < m_cells.size() ? m_cells.at(r.cellIndex).data : QVariantMap();
    default: break;
    }
    // Typed empty values rather than an invalid QVariant, so that string, bool and map bindings of
    // a delegate get a value of their own type.
    if (r.messageIndex < 0) {
        switch (role) {
        case MessageIdRole:
        case ContentRole:
        case RoleRole:
        case MetadataJsonRole:
        case InterruptIdRole: return QString();
        case IsPendingRole: return false;
        case MetadataRole: return QVariantMap();
        default: return {};
        }
    }
    if (const Message* chat = m_source->chatMessageAt(r.messageIndex)) {
        switch (role) {
        case MessageIdRole: return chat->id;
        case ContentRole: return chat->content;
        case RoleRole: return chat->role();
        case MetadataJsonRole: return chat->metadata ? json::dumpQ(*chat->metadata) : QString();
        case MetadataRole:
            // The metadata goes through JSON text to become a QVariantMap; JSON that is not an
            // object ends up as an empty map.
            return chat->metadata ? QJsonDocument::fromJson(json::dumpQ(*chat->metadata).toUtf8()).toVariant().toMap()
                                  : QVariantMap();
        case InterruptIdRole: return chat->interruptId.value_or(QString());
        case IsPendingRole: return chat->status == Status::PENDING;
        default: return {};
        }
    }
    // Without a record there is no id or interrupt and the message is not pending; its role comes
    // from the metadata map.
    const ConversationMessage m = m_source->messageAt(r.messageIndex);
    switch (role) {
    case MessageIdRole: return QString();
    case ContentRole: return m.text;
    case RoleRole: return m.metadata.value(QStringLiteral("role")).toString();
    case MetadataJsonRole: return QString::fromUtf8(QJsonDocument::fromVariant(m.metadata).toJson(QJsonDocument::Compact));
    case InterruptIdRole: return QString();
    case IsPendingRole: return false;
    case MetadataRole: return m.metadata;
    default: return {};
    }
}

QHash<int, QByteArray> TranscriptEntryModel::roleNames() const
{
    // QML delegates bind to these names, so a renamed role has to be renamed there too.
    return {{EntryKindRole, "entryKind"},   {MessageIndexRole, "messageIndex"}, {TotalRole, "total"},
            {StatusMessageRole, "statusMessage"}, {MessageIdRole, "messageId"},  {ContentRole, "content"},
            {RoleRole, "role"},             {MetadataJsonRole, "metadataJson"}, {InterruptIdRole, "interruptId"},
            {IsPendingRole, "isPending"},   {CellIdRole, "cellId"},             {CellDataRole, "cellData"},
            {MetadataRole, "metadata"}};
}

// The source's rows are defined here, beside the model, which reads the source.
TranscriptEntryModel* ConversationDataSource::entries()
{
    // Made on first use as a child of the source, so later calls return the same model and it is
    // destroyed along with the source.
    if (!m_entries) {
        m_entries = new TranscriptEntryModel(this);
        m_entries->setSource(this);
    }
    return m_entries;
}

// Beside the rows it counts.
TranscriptAnchor* ConversationDataSource::anchor()
{
    if (!m_anchor) {
        m_anchor = new TranscriptAnchor(this);
        // Fetching the model first also connects its rebuild to the changed signal before the
        // anchor's own handler. When a page arrives, the anchor therefore learns the new row count
        // before it hears that loading has ended.
        TranscriptEntryModel* rows = entries();
        // Current values are copied in before connecting, as the signals only report later
        // changes.
        m_anchor->setRowCount(rows->count());
        m_anchor->setLoadingOlder(isLoadingOlder());
        connect(rows, &TranscriptEntryModel::countChanged, m_anchor, [this, rows] { m_anchor->setRowCount(rows->count()); });
        connect(this, &ConversationDataSource::changed, m_anchor, [this] { m_anchor->setLoadingOlder(isLoadingOlder()); });
    }
    return m_anchor;
}
