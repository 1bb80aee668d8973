/*
 * Shows one sheet of a workbook at a time as a grid that can be sorted and rearranged but not
 * edited. Each sheet shown gets its own table model, filled from the buffer when it is built,
 * under a new sorting proxy, with the column layout reset to match. Moving a column changes the
 * model's rows and titles, not the buffer, and then the layout and the proxy's sort column follow,
 * so that all three agree on positions.
 */
#include "features/side_panel/grids/xlsx_viewer_model.h"

#include "features/side_panel/buffers/xlsx_buffer.h"

#include <numeric>

XlsxSheetModel::XlsxSheetModel(const XlsxBuffer& buffer, const QString& sheet, QObject* parent)
    : QAbstractTableModel(parent)
    , m_sheet(sheet)
{
    const QStringList headers = buffer.headersFor(sheet);
    for (int i = 0; i < headers.size(); ++i) {
        // The title is fixed here and travels with its column: an untitled first column is still
        // "Column 1" after a move.
        m_titles.append(headers[i].isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : headers[i]);
    }
    m_rows = buffer.bodyFor(sheet);
}

bool XlsxSheetModel::moveColumn(int from, int to)
{
    const int count = int(m_titles.size());
    // False also when nothing would move, so the caller leaves the layout and sort alone.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return false;
    beginResetModel();
    m_titles.move(from, to);
    // A row may be shorter than the titles, and QList::move needs both places to exist, so it is
    // padded first. Moving 0 to 3 under four titles turns a, b into b, empty, empty, a.
    for (QStringList& row : m_rows) {
        while (row.size() < count) row.append(QString());
        row.move(from, to);
    }
    endResetModel();
    return true;
}

int XlsxSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int XlsxSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_titles.size()); }

QVariant XlsxSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // value gives an empty text where a short row has no cell.
    return m_rows.value(index.row()).value(index.column());
}

Qt::ItemFlags XlsxSheetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant XlsxSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return m_titles.value(section);
}

XlsxViewerModel::XlsxViewerModel(QObject* parent)
    : QObject(parent)
{
}

QObject* XlsxViewerModel::bufferObject() const { return m_buffer.data(); }

void XlsxViewerModel::setBufferObject(QObject* buffer) { setBuffer(qobject_cast<XlsxBuffer*>(buffer)); }

void XlsxViewerModel::setBuffer(XlsxBuffer* buffer)
{
    if (buffer == m_buffer) return;
    m_buffer = buffer;
    QString first;
    if (buffer) {
        const QStringList names = buffer->sheetNames();
        // The buffer's own active sheet comes first, then the first sheet, then an empty name, for
        // which showSheet builds no model.
        first = buffer->activeSheetName().value_or(names.isEmpty() ? QString() : names.first());
    }
    // Listeners to this signal still find the old sheet's models; sheetChanged follows once the
    // new ones stand.
    Q_EMIT bufferChanged();
    showSheet(first);
    // Written back, also the empty name of a workbook without sheets (the buffer tells its
    // listeners only when that changed the value).
    if (buffer) buffer->setActiveSheetName(first);
}

QStringList XlsxViewerModel::sheetNames() const { return m_buffer ? m_buffer->sheetNames() : QStringList(); }

QStringList XlsxViewerModel::columnTitles() const { return m_sheet ? m_sheet->titles() : QStringList(); }

void XlsxViewerModel::selectSheet(const QString& name)
{
    if (!m_buffer || !m_buffer->sheetNames().contains(name)) return;
    // Selecting the sheet already shown keeps its grid, with its sort, widths and moved columns;
    // the buffer is still told the name.
    if (name != m_current) showSheet(name);
    m_buffer->setActiveSheetName(name);
}

void XlsxViewerModel::showSheet(const QString& name)
{
    m_current = name;
    // The old sheet's grid goes with its model: another sheet starts from nothing.
    // (Later, so a view still bound to the old one lets go of it first.)
    if (m_proxy) m_proxy->deleteLater();
    if (m_sheet) m_sheet->deleteLater();
    // Cleared at once, though the objects live until the event loop deletes them, so nothing here
    // reaches the old pair again.
    m_proxy = nullptr;
    m_sheet = nullptr;
    if (m_buffer && !name.isEmpty()) {
        m_sheet = new XlsxSheetModel(*m_buffer, name, this);
        m_proxy = new QSortFilterProxyModel(this);
        m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        m_proxy->setSourceModel(m_sheet);
    }
    // Done before the signals, so listeners find a layout with as many columns as the sheet.
    m_columns.reset(m_sheet ? int(m_sheet->titles().size()) : 0);
    Q_EMIT sheetChanged();
    Q_EMIT columnsMoved();
}

void XlsxViewerModel::moveColumn(int from, int to)
{
    if (!m_sheet || !m_proxy) return;
    // Read before the move, as the number names another column afterwards if the sorted one is
    // shifted.
    const int sorted = m_proxy->sortColumn();
    const Qt::SortOrder order = m_proxy->sortOrder();
    if (!m_sheet->moveColumn(from, to)) return;
    m_columns.move(from, to);
    if (sorted >= 0) {
        QList<int> positions(m_columns.count());
        std::iota(positions.begin(), positions.end(), 0);
        // Replays the move on the old positions to find where the sorted column went. With four
        // columns sorted by 0, moving 0 to 2 gives 1, 2, 0, 3, so the proxy sorts by 2.
        positions.move(from, to);
        m_proxy->sort(int(positions.indexOf(sorted)), order);
    }
    Q_EMIT columnsMoved();
}

void XlsxViewerModel::runGridColumnAction(int action, int column)
{
    // Other actions do nothing here, and setHidden refuses to hide the last shown column.
    if (GridColumnLayout::MenuAction(action) == GridColumnLayout::MenuAction::hideColumn) m_columns.setHidden(column, true);
}

void XlsxViewerModel::sortByColumn(int column, bool ascending)
{
    // Column -1 returns the proxy to the sheet's own row order, and moveColumn then has no sort to
    // carry over.
    if (m_proxy) m_proxy->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
