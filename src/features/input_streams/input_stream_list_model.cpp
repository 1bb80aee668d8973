/*
 * Lists input streams filtered by a search needle, with rows that can be expanded. setRows stores
 * all loaded rows and works out their texts; m_shown then holds the indexes of the matching ones,
 * ascending, and data() reads through it. A new needle edits m_shown by removals and insertions
 * instead of a reset, so views keep the rows that stay. Expansion is kept by stream id, apart from
 * the rows, so it outlives both filtering and reloading.
 */
#include "features/input_streams/input_stream_list_model.h"

#include <QVariantMap>

#include <climits>
#include <utility>

InputStreamListModel::InputStreamListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int InputStreamListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QHash<int, QByteArray> InputStreamListModel::roleNames() const
{
    return {{StreamIdRole, "streamId"},     {HeadingRole, "heading"},         {StatusLabelRole, "statusLabel"},
            {StatusToneRole, "statusTone"}, {DescriptionRole, "description"}, {CadenceLineRole, "cadenceLine"},
            {AnchoredRole, "anchored"},     {AnchorTextRole, "anchorText"},   {LastErrorRole, "lastError"},
            {ExpandedRole, "expanded"},     {DetailsRole, "details"},         {HasMenuRole, "hasMenu"}};
}

QVariant InputStreamListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_shown.size()) return {};
    // A view row is a place in m_shown, not in m_rows: with m_shown = [2, 5], view row 1 reads
    // m_rows[5] and m_worked[5].
    const int at = m_shown.at(index.row());
    const InputStreamRow& row = m_rows.at(at);
    const Worked& worked = m_worked.at(at);
    switch (role) {
    case StreamIdRole: return row.id;
    case HeadingRole: return worked.heading;
    case StatusLabelRole: return stream_rules::statusLabel(row.status);
    case StatusToneRole: return stream_rules::statusTone(row.status);
    case DescriptionRole: return row.description.value_or(QString());
    case CadenceLineRole: return worked.cadenceLine;
    case AnchoredRole: return row.subjectId.has_value();
    case AnchorTextRole: return stream_rules::anchorText(row.subjectName);
    case LastErrorRole: return worked.lastError;
    case ExpandedRole: return m_expanded.contains(row.id);
    case DetailsRole: return worked.details;
    case HasMenuRole: return !stream_rules::rowActions(row).isEmpty();
    default: break;
    }
    return {};
}

void InputStreamListModel::setRows(const QList<InputStreamRow>& rows)
{
    // The reset has to open before m_rows changes, as data() reads these lists directly.
    beginResetModel();
    m_rows = rows;
    // m_worked runs parallel to m_rows: entry i belongs to row i, so the two must be rebuilt
    // together.
    m_worked.clear();
    m_worked.reserve(m_rows.size());
    for (const InputStreamRow& row : m_rows) {
        Worked w;
        w.keys = stream_rules::searchKeys(row);
        w.heading = stream_rules::focalHeading(row);
        w.cadenceLine = stream_rules::cadenceLine(row);
        const QString error = row.lastError.value_or(QString());
        // The error shows only while the stream is failed; one left over in another status, or
        // made of blanks, gives an empty text.
        if (row.status == InputStreamRowStatus::failed && !error.trimmed().isEmpty()) w.lastError = QStringLiteral("Last error: ") + error;
        for (const auto& [label, value] : stream_rules::detailRows(row))
            w.details.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
        m_worked.append(std::move(w));
    }
    // The current needle still applies, so freshly loaded rows arrive already filtered.
    m_shown = matching();
    reindex();
    endResetModel();
}

// Returns indexes into m_rows in ascending order, which the walk in setNeedle depends on.
QList<int> InputStreamListModel::matching() const
{
    QList<int> out;
    out.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        if (stream_rules::matches(m_worked.at(i).keys, m_needle)) out.append(i);
    return out;
}

void InputStreamListModel::reindex()
{
    m_shownIndex.clear();
    m_shownIndex.reserve(m_shown.size());
    for (int i = 0; i < m_shown.size(); ++i) m_shownIndex.insert(m_rows.at(m_shown.at(i)).id, i);
}

void InputStreamListModel::setNeedle(const QString& needle)
{
    if (needle == m_needle) return;
    m_needle = needle;
    const QList<int> wanted = matching();
    // Both lists ascend through the loaded rows: walk them together, dropping the shown rows
    // that are no longer wanted and inserting the wanted ones not yet shown, run by run.
    int row = 0;
    int w = 0;
    // For example, shown [0, 1, 2, 5] and wanted [1, 3, 4, 5]: 0 is removed, 1 is kept, 2 is
    // removed, 3 and 4 are inserted as one run before 5, and 5 is kept.
    while (row < m_shown.size() || w < wanted.size()) {
        // A list that has run out reads as INT_MAX, above any row index, so the rest of the other
        // list is removed or inserted in one run.
        const int have = row < m_shown.size() ? m_shown.at(row) : INT_MAX;
        const int want = w < wanted.size() ? wanted.at(w) : INT_MAX;
        if (have == want) {
            ++row;
            ++w;
        } else if (have < want) {
            int end = row;
            while (end + 1 < m_shown.size() && m_shown.at(end + 1) < want) ++end;
            // The change to m_shown must sit between the begin and end calls. The cursor stays put
            // afterwards, because the next shown row slides into its place.
            beginRemoveRows({}, row, end);
            m_shown.remove(row, end - row + 1);
            endRemoveRows();
        } else {
            int end = w;
            while (end + 1 < wanted.size() && wanted.at(end + 1) < have) ++end;
            const int count = end - w + 1;
            beginInsertRows({}, row, row + count - 1);
            for (int k = 0; k < count; ++k) m_shown.insert(row + k, wanted.at(w + k));
            endInsertRows();
            // The inserted rows already match, so both cursors step past them.
            row += count;
            w += count;
        }
    }
    // Removals and insertions shift positions, so the map from id to view row is rebuilt once the
    // walk is over.
    reindex();
}

const InputStreamRow* InputStreamListModel::find(const QString& id) const
{
    // Searches all loaded rows, also those the needle hides. The pointer leads into m_rows, so
    // don't keep it across setRows.
    for (const InputStreamRow& row : m_rows)
        if (row.id == id) return &row;
    return nullptr;
}

void InputStreamListModel::changedRow(const QString& id)
{
    const int at = indexOf(id);
    // A negative place means there is no shown row to announce; the expansion itself is already
    // stored by then.
    if (at >= 0) Q_EMIT dataChanged(index(at), index(at), {ExpandedRole});
}

void InputStreamListModel::toggleExpanded(const QString& id)
{
    // remove() reports whether the id was there, so one call both tests and collapses; otherwise
    // the id is added.
    if (!m_expanded.remove(id)) m_expanded.insert(id);
    changedRow(id);
}

void InputStreamListModel::clearExpanded()
{
    // The set is emptied before the signals go out, so views that read back find the rows
    // collapsed, and the loop walks a separate set that a listener's toggle can't disturb.
    const QSet<QString> was = std::exchange(m_expanded, {});
    for (const QString& id : was) changedRow(id);
}
