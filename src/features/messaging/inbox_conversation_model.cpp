#include "features/messaging/inbox_conversation_model.h"

#include <QSet>

InboxConversationModel::InboxConversationModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int InboxConversationModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant InboxConversationModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const InboxRow& r = m_rows.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case NameRole: return r.name;
    case InitialRole: return r.initial;
    case TimeRole: return r.time;
    case AccountLineRole: return r.accountLine;
    case SnippetRole: return r.snippet;
    case IconRole: return r.icon;
    case UnreadRole: return r.unread;
    default: return {};
    }
}

QHash<int, QByteArray> InboxConversationModel::roleNames() const
{
    return {{IdRole, "conversationId"}, {NameRole, "name"},       {InitialRole, "initial"}, {TimeRole, "timeText"},
            {AccountLineRole, "accountLine"}, {SnippetRole, "snippet"}, {IconRole, "platformIcon"}, {UnreadRole, "unread"}};
}

namespace {
// Equal rows most often share their strings: the pointers settle it before the text is read.
bool inboxSameText(const QString& a, const QString& b)
{
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}
bool inboxSameRow(const InboxRow& a, const InboxRow& b)
{
    return a.unread == b.unread && inboxSameText(a.id, b.id) && inboxSameText(a.name, b.name) && inboxSameText(a.time, b.time)
        && inboxSameText(a.snippet, b.snippet) && inboxSameText(a.accountLine, b.accountLine)
        && inboxSameText(a.initial, b.initial) && inboxSameText(a.icon, b.icon);
}
} // namespace

bool InboxConversationModel::applyInsertsOnly(const QList<InboxRow>& incoming)
{
    // The held rows must come in their order, each once, with only new ids between them.
    if (incoming.size() < m_rows.size()) return false;
    qsizetype held = 0;
    QSet<QString> added;
    for (const InboxRow& r : incoming) {
        if (held < m_rows.size() && inboxSameText(r.id, m_rows.at(held).id)) {
            ++held;
            continue;
        }
        if (m_ids.contains(r.id) || added.contains(r.id)) return false;
        added.insert(r.id);
    }
    if (held != m_rows.size()) return false;
    const int before = count();
    qsizetype i = 0;
    while (i < incoming.size()) {
        if (i < m_rows.size() && inboxSameText(incoming.at(i).id, m_rows.at(i).id)) {
            if (!inboxSameRow(m_rows.at(i), incoming.at(i))) {
                m_rows[i] = incoming.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
            ++i;
            continue;
        }
        // A run of new rows goes in at once.
        qsizetype end = i + 1;
        while (end < incoming.size() && !(i < m_rows.size() && inboxSameText(incoming.at(end).id, m_rows.at(i).id))) ++end;
        beginInsertRows({}, int(i), int(end - 1));
        m_rows.insert(i, end - i, InboxRow());
        for (qsizetype k = i; k < end; ++k) m_rows[k] = incoming.at(k);
        endInsertRows();
        i = end;
    }
    m_ids.unite(added);
    if (count() != before) Q_EMIT countChanged();
    return true;
}

void InboxConversationModel::apply(QList<InboxRow> incoming)
{
    if (applyInsertsOnly(incoming)) return;
    QList<InboxRow> rows;
    QSet<QString> wanted;
    rows.reserve(incoming.size());
    wanted.reserve(incoming.size());
    for (InboxRow& r : incoming) {
        if (wanted.contains(r.id)) continue;
        wanted.insert(r.id);
        rows.append(std::move(r));
    }
    const int before = count();
    // Rows that went, from the end so the indices ahead stay.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(m_rows[i].id)) continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // The ids the model held before: a row not among them is new and goes in without a search
    // for it (a search from its place to the end for each of an account's new threads made a
    // load quadratic in the threads shown).
    QSet<QString> present;
    present.reserve(m_rows.size());
    for (const InboxRow& r : std::as_const(m_rows)) present.insert(r.id);
    for (int i = 0; i < rows.size(); ++i) {
        InboxRow& next = rows[i];
        int at = -1;
        // The rows ahead of i are the placed ones, none with this id: a held row is at i or after.
        if (present.contains(next.id)) {
            for (int j = i; j < m_rows.size(); ++j) {
                if (m_rows[j].id == next.id) {
                    at = j;
                    break;
                }
            }
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, std::move(next));
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (!(m_rows[i] == next)) {
            m_rows[i] = std::move(next);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    m_ids = std::move(wanted);
    if (count() != before) Q_EMIT countChanged();
}
