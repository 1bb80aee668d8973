/*
 * Serves a CSV buffer to a view as a table whose rows are a separate list of buffer row ids, so
 * sorting, inserting and removing here change that list and leave the buffer alone. A read goes
 * from grid row to row id to the buffer's present index for that id, and an edit reaches the
 * buffer by row id. The proxy at the end adds text filters and passes sorting on to the model's
 * list. rebuild has to run first: until then there is no buffer and no row.
 */
#include "features/side_panel/grids/csv_grid_model.h"

#include "features/side_panel/buffers/csv_buffer.h"

#include <QCollator>

#include <algorithm>

CsvGridModel::CsvGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

CsvBuffer* CsvGridModel::buffer() const { return m_buffer.data(); }

void CsvGridModel::rebuild(CsvBuffer* buffer)
{
    beginResetModel();
    // A QPointer, which turns null when the buffer is destroyed, so the methods that read the
    // buffer test it first.
    m_buffer = buffer;
    m_rowIds.clear();
    // Fixed until the next rebuild: a column added to the buffer later does not show before then.
    m_dataColumns = buffer ? buffer->columnCount() : 0;
    if (buffer) {
        m_rowIds.reserve(buffer->rowCount());
        for (int i = 0; i < buffer->rowCount(); ++i) m_rowIds.append(buffer->rowIdAt(i));
    }
    endResetModel();
}

int CsvGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rowIds.size()); }

int CsvGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() || !m_buffer ? 0 : m_dataColumns + 1; }

QString CsvGridModel::fieldKey(int column)
{
    return column == 0 ? QStringLiteral("__rownum__") : QStringLiteral("c%1").arg(column - 1);
}

QVariant CsvGridModel::data(const QModelIndex& index, int role) const
{
    if (!m_buffer || !index.isValid() || index.row() >= m_rowIds.size()) return {};
    const int rowId = m_rowIds[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 0) return QString();
        // The id is looked up at every read because the grid's order and the buffer's differ after
        // a sort. Grid column 3 reads data column 2.
        return m_buffer->cell(m_buffer->indexOfRowId(rowId), index.column() - 1);
    case RowIdRole:
        return rowId;
    case FieldKeyRole:
        return fieldKey(index.column());
    case IsRowNumberRole:
        return index.column() == 0;
    default:
        return {};
    }
}

bool CsvGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_buffer || role != Qt::EditRole || !index.isValid() || index.column() == 0) return false;
    const int rowId = rowIdAt(index.row());
    // Views are told only once the buffer has accepted the text; a refused edit returns false with
    // no signal.
    if (!m_buffer->setCellById(rowId, index.column() - 1, value.toString())) return false;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags CsvGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() > 0) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CsvGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_buffer) return {};
    // Counts places in the grid's list, so the numbers still run 1, 2, 3 after a sort.
    if (orientation == Qt::Vertical) return section + 1;
    if (section == 0) return QStringLiteral("#");
    return m_buffer->headers().value(section - 1);
}

QHash<int, QByteArray> CsvGridModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(RowIdRole, "rowId");
    names.insert(FieldKeyRole, "fieldKey");
    names.insert(IsRowNumberRole, "isRowNumber");
    return names;
}

void CsvGridModel::insertGridRow(int gridRow, int rowId)
{
    // Out-of-range places go to the nearest end: with 5 rows, 9 appends at 5 and -2 inserts at 0.
    // The row signals and the insert must use this same value.
    const int at = std::clamp(gridRow, 0, int(m_rowIds.size()));
    beginInsertRows({}, at, at);
    m_rowIds.insert(at, rowId);
    endInsertRows();
}

void CsvGridModel::removeGridRows(const QList<int>& rowIds)
{
    // From the last row up, so the positions of the ones still to go stay put.
    QList<int> positions;
    // Ids the grid does not hold are skipped.
    for (int id : rowIds) {
        const int at = gridRowOf(id);
        if (at >= 0) positions.append(at);
    }
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    // An id given twice must count once, or its second removal would take a neighbour. With rows
    // 7, 4, 9, 2 and ids 4, 2, 4 the positions become 3, 1, which leaves 7, 9; a second removal at
    // 1 would take 9.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int at : positions) {
        beginRemoveRows({}, at, at);
        m_rowIds.removeAt(at);
        endRemoveRows();
    }
}

// Takes the same ids in another order, since a layout change tells views that rows moved, not that
// their number changed.
void CsvGridModel::setRowOrder(const QList<int>& rowIds)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> beforeIds;
    // The ids must be read before the list is replaced: they let selections and other persistent
    // indexes follow their row to its new place. An id absent from the new order gives row -1, and
    // its index becomes invalid.
    for (const QModelIndex& index : before) beforeIds.append(rowIdAt(index.row()));
    m_rowIds = rowIds;
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) after.append(index(gridRowOf(beforeIds[i]), before[i].column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CsvGridModel::sortRows(int dataColumn, Qt::SortOrder order)
{
    // Also turns away the row-number column, which the proxy passes in as -1.
    if (!m_buffer || dataColumn < 0 || dataColumn >= m_dataColumns) return;
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Keyed {
        int id;
        QString text;
    };
    QList<Keyed> keyed;
    keyed.reserve(m_rowIds.size());
    // Texts are fetched once per row here, so comparing needs no buffer lookups.
    for (int id : m_rowIds) keyed.append({id, m_buffer->cell(m_buffer->indexOfRowId(id), dataColumn)});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int compared = collator.compare(a.text, b.text);
        // Descending swaps the test instead of reversing the result, so rows with equal texts keep
        // their present order both ways.
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    QList<int> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& k : keyed) sorted.append(k.id);
    setRowOrder(sorted);
}

void CsvGridModel::cellChanged(int rowId, int dataColumn)
{
    const int row = gridRowOf(rowId);
    if (row < 0) return;
    const QModelIndex at = index(row, dataColumn + 1);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

CsvGridProxy::CsvGridProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // An edited cell is not tested against the filters at once, so its row stays in view until the
    // filter next runs.
    setDynamicSortFilter(false);
}

void CsvGridProxy::sort(int column, Qt::SortOrder order)
{
    // The base class's sort is not called, so the proxy keeps the order of the model's list.
    if (CsvGridModel* model = grid()) model->sortRows(column - 1, order);
}

void CsvGridProxy::setColumnFilter(int dataColumn, const QString& text)
{
    if (text.isEmpty()) m_filters.remove(dataColumn);
    else m_filters.insert(dataColumn, text);
    invalidateFilter();
}

void CsvGridProxy::clearFilters()
{
    if (m_filters.isEmpty()) return;
    m_filters.clear();
    invalidateFilter();
}

bool CsvGridProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filters.isEmpty()) return true;
    const QAbstractItemModel* model = sourceModel();
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it) {
        // A row must pass the filter of every filtered column; the + 1 steps over the row-number
        // column.
        const QString cell = model->index(sourceRow, it.key() + 1, sourceParent).data().toString();
        if (!cell.contains(it.value(), Qt::CaseInsensitive)) return false;
    }
    return true;
}
