/*
 * Holds the rows in a list, with a hash from conversation id to row beside it. The hash drops
 * duplicates on load and finds rows for find and setSelectedId, so replace and append must update
 * both together. Ages are worked out when a view reads them, not stored. The selected id is kept
 * apart from the rows and survives a replace.
 */
#include "features/shell/conversation_list_model.h"

#include "utils/clock.h"

ConversationListModel::ConversationListModel(Clock& clock, QObject* parent)
    : QAbstractListModel(parent)
    , m_clock(clock)
{
}

int ConversationListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant ConversationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    const Conversation& c = m_items.at(index.row());
    switch (role) {
    case IdRole: return c.id;
    case Qt::DisplayRole:
    case TitleRole: return c.title;
    case AgeRole: return relativeTime(c.updatedAt, m_clock.now());
    case LastMessageRole: return c.messages && !c.messages->isEmpty() ? c.messages->last().content : QString();
    case HasLastMessageRole: return c.messages && !c.messages->isEmpty();
    case SelectedRole: return !m_selectedId.isEmpty() && c.id == m_selectedId;
    default: return {};
    }
}

QHash<int, QByteArray> ConversationListModel::roleNames() const
{
    return {{IdRole, "conversationId"}, {TitleRole, "title"},           {AgeRole, "age"},
            {LastMessageRole, "lastMessage"}, {HasLastMessageRole, "hasLastMessage"}, {SelectedRole, "selected"}};
}

void ConversationListModel::replace(QList<Conversation> items)
{
    beginResetModel();
    m_items.clear();
    m_rowOfId.clear();
    for (Conversation& c : items) {
        // The first of two equal ids wins: a, b, a gives a at row 0 and b at row 1. The row number
        // comes from m_items, not from the input position, so skipped entries leave no gap.
        if (m_rowOfId.contains(c.id)) continue;
        m_rowOfId.insert(c.id, static_cast<int>(m_items.size()));
        m_items.append(std::move(c));
    }
    endResetModel();
    Q_EMIT countChanged();
}

void ConversationListModel::append(const QList<Conversation>& items)
{
    // Filtered before any row is announced, because beginInsertRows needs the exact range. With 25
    // rows and 3 fresh ones it is 25 to 27; with none fresh no signal goes out.
    QList<Conversation> fresh;
    QSet<QString> seen;
    for (const Conversation& c : items) {
        if (m_rowOfId.contains(c.id) || seen.contains(c.id)) continue;
        seen.insert(c.id);
        fresh.append(c);
    }
    if (fresh.isEmpty()) return;
    const int first = static_cast<int>(m_items.size());
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    for (Conversation& c : fresh) {
        m_rowOfId.insert(c.id, static_cast<int>(m_items.size()));
        m_items.append(std::move(c));
    }
    endInsertRows();
    Q_EMIT countChanged();
}

std::optional<Conversation> ConversationListModel::find(const QString& id) const
{
    const auto it = m_rowOfId.constFind(id);
    if (it == m_rowOfId.cend()) return std::nullopt;
    return m_items.at(*it);
}

QString ConversationListModel::idAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row).id : QString();
}

QString ConversationListModel::titleAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row).title : QString();
}

void ConversationListModel::setSelectedId(const QString& id)
{
    if (id == m_selectedId) return;
    // Either id may have no row, which gives -1 and no signal. A selection can thus be set before
    // its conversation is loaded, and data marks the row once it arrives.
    const int before = m_rowOfId.value(m_selectedId, -1);
    m_selectedId = id;
    const int after = m_rowOfId.value(m_selectedId, -1);
    for (int row : {before, after}) {
        if (row >= 0) Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
}

void ConversationListModel::refreshAges()
{
    if (!m_items.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(m_items.size()) - 1), {AgeRole});
}

QString ConversationListModel::relativeTime(const QDateTime& time, const QDateTime& now)
{
    const qint64 seconds = time.secsTo(now);
    // Whole units, rounded down: 3599 seconds give "59m", 3600 give "1h", and 13 days give "1w". A
    // future time makes the minutes zero or negative, which the first check turns into "now".
    const qint64 minutes = seconds / 60;
    if (minutes < 1) return QStringLiteral("now");
    if (minutes < 60) return QString::number(minutes) + QLatin1Char('m');
    const qint64 hours = seconds / 3600;
    if (hours < 24) return QString::number(hours) + QLatin1Char('h');
    const qint64 days = seconds / 86400;
    if (days < 7) return QString::number(days) + QLatin1Char('d');
    return QString::number(days / 7) + QLatin1Char('w');
}
