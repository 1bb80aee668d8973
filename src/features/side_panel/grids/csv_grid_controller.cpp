/*
 * Turns clicks, keys, menu choices and toolbar buttons into edits of a CsvBuffer and keeps the
 * grid on screen in step with them. Rows are remembered by buffer id and turned into shown
 * positions through the proxy when needed, so the current cell stays on its row through a sort.
 * Grid column 0 holds the row numbers, which puts data column n at grid column n + 1. Row edits
 * patch the grid model in place, while column edits end in rebuildGrid, which drops the current
 * cell and holds back row edits until the view calls gridLoaded again.
 */
#include "features/side_panel/grids/csv_grid_controller.h"

#include "features/side_panel/buffers/csv_buffer.h"

#include <QVariantMap>

#include <algorithm>

namespace {

// Counts the columns before the insertion: a buffer of three columns gets "column_4".
QString csvNewColumnName(const CsvBuffer& buffer) { return QStringLiteral("column_%1").arg(buffer.columnCount() + 1); }

QVariantMap csvMenuItem(int action, const QString& label, bool enabled, bool destructive, const char* icon, bool asksName = false)
{
    return {{QStringLiteral("action"), action},
            {QStringLiteral("asksName"), asksName},
            {QStringLiteral("label"), label},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("destructive"), destructive},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
}

} // namespace

CsvGridController::CsvGridController(QObject* parent)
    : QObject(parent)
    , m_proxy(new CsvGridProxy(this))
{
    m_proxy->setSourceModel(&m_model);
}

// Members are destroyed before QObject deletes its children, so a proxy left to its parent would
// outlive m_model.
CsvGridController::~CsvGridController()
{
    // The proxy goes before the model it reads.
    delete m_proxy;
    m_proxy = nullptr;
}

CsvBuffer* CsvGridController::buffer() const { return m_buffer.data(); }

QObject* CsvGridController::bufferObject() const { return m_buffer.data(); }

// An object of another type casts to null and so detaches the grid from its buffer.
void CsvGridController::setBufferObject(QObject* buffer) { setBuffer(qobject_cast<CsvBuffer*>(buffer)); }

// Both clipboards are emptied here and not in rebuildGrid, so a copied row or column survives
// column edits but does not carry over into another buffer. Setting the same buffer again keeps
// the current cell and the clipboards.
void CsvGridController::setBuffer(CsvBuffer* buffer)
{
    if (buffer == m_buffer) return;
    // A QPointer: it turns null when the buffer is destroyed elsewhere, hence the null checks
    // throughout.
    m_buffer = buffer;
    m_copiedRow.reset();
    m_copiedColumn.reset();
    rebuildGrid();
    Q_EMIT bufferChanged();
}

// Looked up on each call instead of stored, so it follows the row through a sort.
int CsvGridController::currentRow() const { return m_current ? shownRowOf(m_current->rowId) : -1; }

int CsvGridController::anchorRow() const { return m_anchorRowId ? shownRowOf(*m_anchorRowId) : -1; }

QStringList CsvGridController::columnLetters() const
{
    QStringList letters;
    const int count = m_buffer ? m_buffer->columnCount() : 0;
    for (int i = 0; i < count; ++i) letters.append(columnLetter(i));
    return letters;
}

QString CsvGridController::columnLetter(int index)
{
    QString letters;
    // Base 26 without a zero digit, hence the n - 1 in both places. Index 27 gives n = 28: 27 % 26
    // = 1 is B, then n = 27 / 26 = 1 is A, so "AB". The 64-bit n keeps index + 1 from overflowing,
    // and a negative index gives an empty text.
    for (qint64 n = qint64(index) + 1; n >= 1; n = (n - 1) / 26) letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}

// --- The grid ---

QStringList CsvGridController::columnTitles() const { return m_buffer ? m_buffer->headers() : QStringList(); }

// Needed after any change to the buffer's columns, since stored grid columns, filters and the
// layout all go by column position. The signals come last so that a view reacting to them reads
// the fresh state.
void CsvGridController::rebuildGrid()
{
    endEditing();
    // Row edits, the row drag and the selection stay off until the view reports its new grid
    // through gridLoaded.
    m_loaded = false;
    m_current.reset();
    m_anchorRowId.reset();
    m_nameBox.clear();
    m_proxy->clearFilters();
    m_filterRowShown = false;
    m_model.rebuild(m_buffer);
    m_columns.reset(m_buffer ? m_buffer->columnCount() : 0);
    ++m_generation;
    Q_EMIT gridGenerationChanged();
    Q_EMIT stateChanged();
}

void CsvGridController::gridLoaded()
{
    if (m_loaded) return;
    m_loaded = true;
    Q_EMIT stateChanged();
}

// Proxy row to source row to buffer id; -1 for a position outside the shown rows.
int CsvGridController::rowIdAtShown(int shownRow) const
{
    if (shownRow < 0 || shownRow >= m_proxy->rowCount()) return -1;
    return m_model.rowIdAt(m_proxy->mapToSource(m_proxy->index(shownRow, 0)).row());
}

// The reverse of rowIdAtShown. -1 means either an id the model does not hold or a row the filter
// hides, because mapFromSource then gives an invalid index; setColumnFilter and deleteRows rely on
// that.
int CsvGridController::shownRowOf(int rowId) const
{
    const int gridRow = m_model.gridRowOf(rowId);
    if (gridRow < 0) return -1;
    return m_proxy->mapFromSource(m_model.index(gridRow, 0)).row();
}

QList<int> CsvGridController::shownRowIds() const
{
    QList<int> ids;
    const int count = m_proxy->rowCount();
    ids.reserve(count);
    for (int i = 0; i < count; ++i) ids.append(rowIdAtShown(i));
    return ids;
}

void CsvGridController::setCurrentCell(int shownRow, int column, bool extend)
{
    const int rowId = rowIdAtShown(shownRow);
    // An out-of-range target leaves the current cell and the selection as they are.
    if (rowId < 0 || column < 0 || column >= m_model.columnCount()) return;
    setCurrent(Cell{rowId, column}, extend);
}

void CsvGridController::setCurrent(std::optional<Cell> cell, bool extend)
{
    const bool same = cell && m_current && cell->rowId == m_current->rowId && cell->column == m_current->column;
    // A second click on the cell being edited must not restart the edit, or cancelEdit would lose
    // the text from before it. If the editor was closed, by Enter on the last row for instance,
    // the click opens it again.
    if (same && !extend) {
        if (!m_editing && cell->column > 0) startEditing();
        return;
    }
    // The editor's text reached the buffer with every keystroke: leaving the cell only closes it.
    endEditing();
    if (extend && cell) {
        // The anchor is set by the first extension only. Extending from row A to B and then to C
        // keeps A as the fixed end, so the range becomes A to C.
        if (!m_anchorRowId) m_anchorRowId = m_current ? m_current->rowId : cell->rowId;
    } else {
        m_anchorRowId.reset();
    }
    m_current = cell;
    m_nameBox = cellRef();
    // Extending a selection moves the current cell without opening an editor.
    if (m_current && m_current->column > 0 && !extend) startEditing();
    Q_EMIT stateChanged();
}

void CsvGridController::moveCurrent(int rowStep, int columnStep, bool extend)
{
    // With no current cell any move lands on the first data cell, whatever the steps.
    if (!m_current) {
        setCurrentCell(0, 1, false);
        return;
    }
    // The inner max keeps the clamp's bounds in order when no row is shown; setCurrentCell then
    // rejects row 0.
    const int row = std::clamp(currentRow() + rowStep, 0, std::max(0, shownRowCount() - 1));
    const int column = std::clamp(m_current->column + columnStep, 0, m_model.columnCount() - 1);
    setCurrentCell(row, column, extend);
}

void CsvGridController::clearCurrent()
{
    endEditing();
    m_current.reset();
    m_anchorRowId.reset();
    m_nameBox.clear();
    Q_EMIT stateChanged();
}

void CsvGridController::startEditing()
{
    // An edit already open is left alone so that its original text is kept.
    if (!m_buffer || !m_current || m_current->column <= 0 || m_editing) return;
    const int index = m_buffer->indexOfRowId(m_current->rowId);
    if (index < 0) return;
    // From grid column to buffer column: m_current counts the row-number column, m_editing does
    // not.
    const int column = m_current->column - 1;
    m_editing = Editing{m_current->rowId, column, m_buffer->cell(index, column)};
    Q_EMIT stateChanged();
}

// Reads the buffer, which already holds the keystrokes so far, and not the original kept for
// cancelEdit.
QString CsvGridController::editorText() const
{
    if (!m_buffer || !m_editing) return {};
    const int index = m_buffer->indexOfRowId(m_editing->rowId);
    return index < 0 ? QString() : m_buffer->cell(index, m_editing->column);
}

void CsvGridController::editorTextChanged(const QString& text)
{
    if (!m_buffer || !m_editing) return;
    // The model is told only when the buffer reports a change, so writing the same text twice does
    // not refresh the cell.
    if (m_buffer->setCellById(m_editing->rowId, m_editing->column, text)) m_model.cellChanged(m_editing->rowId, m_editing->column);
}

void CsvGridController::commitEdit(const QString& text)
{
    if (!m_editing) return;
    editorTextChanged(text);
    endEditing();
    Q_EMIT stateChanged();
}

void CsvGridController::cancelEdit()
{
    if (!m_editing) return;
    // Must run before endEditing, because editorTextChanged does nothing without an open edit.
    editorTextChanged(m_editing->original);
    endEditing();
    Q_EMIT stateChanged();
}

// Emits nothing itself; callers send stateChanged once their other changes are made.
void CsvGridController::endEditing() { m_editing.reset(); }

void CsvGridController::pressEnter(const QString& editorText)
{
    if (!m_editing) {
        startEditing();
        return;
    }
    commitEdit(editorText);
    // On the last row Enter only commits. Moving there would clamp to the same cell, and
    // setCurrent would reopen its editor.
    if (currentRow() + 1 < shownRowCount()) moveCurrent(1, 0);
}

// The commit closes the editor first, so at the last column, where the move is clamped to the same
// cell, the editor opens again. Going back from the first data column ends on the row-number cell
// without an editor.
void CsvGridController::pressTab(const QString& editorText, bool back)
{
    if (m_editing) commitEdit(editorText);
    moveCurrent(0, back ? -1 : 1);
}

QList<int> CsvGridController::selectedRowIds() const
{
    if (!m_loaded || !m_current) return {};
    const int from = currentRow();
    if (from < 0) return {};
    const int to = m_anchorRowId ? anchorRow() : from;
    QList<int> ids;
    // Runs top to bottom whichever end is current: current 5 and anchor 2 give rows 2 to 5. A
    // hidden anchor gives to = -1, and the range shrinks to the current row.
    for (int row = std::min(from, to < 0 ? from : to); row <= std::max(from, to); ++row) ids.append(rowIdAtShown(row));
    return ids;
}

void CsvGridController::sortByColumn(int dataColumn, bool ascending)
{
    m_proxy->sort(dataColumn + 1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The current cell keeps its row id, but its shown number may differ, so "B3" can become "B7".
    m_nameBox = cellRef();
    Q_EMIT stateChanged();
}

void CsvGridController::setColumnFilter(int dataColumn, const QString& text)
{
    m_proxy->setColumnFilter(dataColumn, text);
    // A current cell the filter hides is dropped together with its editor, as it would have no
    // shown position to move from.
    if (m_current && shownRowOf(m_current->rowId) < 0) clearCurrent();
    m_nameBox = cellRef();
    Q_EMIT stateChanged();
}

void CsvGridController::clearFilters()
{
    m_proxy->clearFilters();
    m_nameBox = cellRef();
    Q_EMIT stateChanged();
}

QVariantList CsvGridController::gridColumnMenuItems() const { return m_columns.menuItems(true, m_proxy->hasFilters()); }

void CsvGridController::runGridColumnAction(int action, int dataColumn)
{
    switch (GridColumnLayout::MenuAction(action)) {
    case GridColumnLayout::MenuAction::setFilter:
        if (m_filterRowShown) return;
        m_filterRowShown = true;
        Q_EMIT stateChanged();
        return;
    case GridColumnLayout::MenuAction::resetFilter:
        // Set before clearFilters, whose stateChanged then announces both changes.
        m_filterRowShown = false;
        clearFilters();
        return;
    case GridColumnLayout::MenuAction::hideColumn:
        // A hidden column's editor would type into nothing.
        if (m_editing && m_editing->column == dataColumn) endEditing();
        m_columns.setHidden(dataColumn, true);
        Q_EMIT stateChanged();
        return;
    case GridColumnLayout::MenuAction::setColumns:
        return;
    }
}

bool CsvGridController::moveRow(int fromShown, int toShown)
{
    if (!m_loaded || !m_buffer) return false;
    const int shown = shownRowCount();
    // Fewer shown rows than buffer rows means a filter hides some, and the shown order would not
    // cover the whole buffer.
    if (shown != m_buffer->rowCount()) return false;
    if (fromShown < 0 || fromShown >= shown || toShown < 0 || toShown >= shown) return false;
    QList<int> order = shownRowIds();
    if (order.contains(-1)) return false;
    // Moving position 0 to 2 in ids 4, 5, 6 gives 5, 6, 4; the same full list goes to the model
    // and the buffer.
    order.move(fromShown, toShown);
    // With no filter the model's list is the shown order.
    m_model.setRowOrder(order);
    m_buffer->reorderRowsByIds(order);
    m_nameBox = cellRef();
    Q_EMIT stateChanged();
    return true;
}

// --- Menus ---

QPointF CsvGridController::menuPosition(double x, double y, double windowWidth, double windowHeight, int itemCount)
{
    return grid_columns::menuPosition(x, y, windowWidth, windowHeight, itemCount);
}

QString CsvGridController::columnActionLabel(ColAction action)
{
    switch (action) {
    case ColAction::insertLeft: return QStringLiteral("Insert column left");
    case ColAction::insertRight: return QStringLiteral("Insert column right");
    case ColAction::moveLeft: return QStringLiteral("Move column left");
    case ColAction::moveRight: return QStringLiteral("Move column right");
    case ColAction::rename: return QStringLiteral("Rename column");
    case ColAction::copy: return QStringLiteral("Copy column");
    case ColAction::pasteBefore: return QStringLiteral("Paste column before");
    case ColAction::pasteAfter: return QStringLiteral("Paste column after");
    case ColAction::delete_: return QStringLiteral("Delete column");
    }
    return {};
}

QString CsvGridController::rowActionLabel(RowAction action)
{
    switch (action) {
    case RowAction::insertAbove: return QStringLiteral("Insert row above");
    case RowAction::insertBelow: return QStringLiteral("Insert row below");
    case RowAction::duplicate: return QStringLiteral("Duplicate row");
    case RowAction::copy: return QStringLiteral("Copy row");
    case RowAction::pasteAbove: return QStringLiteral("Paste row above");
    case RowAction::pasteBelow: return QStringLiteral("Paste row below");
    case RowAction::delete_: return QStringLiteral("Delete row(s)");
    }
    return {};
}

QVariantList CsvGridController::columnMenuItems() const
{
    // Indexed by the ColAction value, so the order must match the enum. The loop below also needs
    // delete_ to stay the last action.
    static constexpr const char* icons[] = {"plus", "plus", "arrowLeft", "arrowRight", "pencil",
                                            "copy", "clipboardCheck", "clipboardCheck", "trash"};
    QVariantList items;
    for (int i = 0; i <= int(ColAction::delete_); ++i) {
        const auto action = ColAction(i);
        const bool paste = action == ColAction::pasteBefore || action == ColAction::pasteAfter;
        items.append(csvMenuItem(i, columnActionLabel(action), !paste || hasCopiedColumn(), action == ColAction::delete_, icons[i],
                              action == ColAction::rename));
    }
    return items;
}

QVariantList CsvGridController::rowMenuItems() const
{
    // Same rule as in columnMenuItems: one icon per RowAction, in enum order.
    static constexpr const char* icons[] = {"plus", "plus", "copy", "copy",
                                            "clipboardCheck", "clipboardCheck", "trash"};
    QVariantList items;
    for (int i = 0; i <= int(RowAction::delete_); ++i) {
        const auto action = RowAction(i);
        const bool paste = action == RowAction::pasteAbove || action == RowAction::pasteBelow;
        items.append(csvMenuItem(i, rowActionLabel(action), !paste || hasCopiedRow(), action == RowAction::delete_, icons[i]));
    }
    return items;
}

QString CsvGridController::columnName(int dataColumn) const
{
    // value() gives an empty text for an index outside the headers.
    return m_buffer ? m_buffer->headers().value(dataColumn) : QString();
}

// Actions that break out of the switch fall through to rebuildGrid; those that leave the columns
// alone return before it, keeping the current cell and any open edit.
void CsvGridController::runColumnAction(int action, int dataColumn)
{
    if (!m_buffer || dataColumn < 0 || dataColumn >= m_buffer->columnCount()) return;
    switch (ColAction(action)) {
    case ColAction::insertLeft:
        m_buffer->insertColumn(dataColumn, csvNewColumnName(*m_buffer));
        break;
    case ColAction::insertRight:
        m_buffer->insertColumn(dataColumn + 1, csvNewColumnName(*m_buffer));
        break;
    case ColAction::moveLeft:
        moveColumn(dataColumn, -1);
        break;
    case ColAction::moveRight:
        moveColumn(dataColumn, +1);
        break;
    case ColAction::rename:
        // The view asks for the name and hands it to renameColumn.
        return;
    case ColAction::copy:
        // A snapshot of cells and title, so it can still be pasted after the source column is
        // changed or deleted.
        m_copiedColumn = std::make_pair(m_buffer->columnCells(dataColumn), m_buffer->headers().value(dataColumn));
        Q_EMIT stateChanged();
        return;
    case ColAction::pasteBefore:
    case ColAction::pasteAfter:
        if (!m_copiedColumn) return;
        m_buffer->insertColumn(ColAction(action) == ColAction::pasteBefore ? dataColumn : dataColumn + 1,
                               m_copiedColumn->second + QStringLiteral(" (copy)"), m_copiedColumn->first);
        break;
    case ColAction::delete_:
        // Refused for the last column; the grid is rebuilt either way.
        m_buffer->deleteColumn(dataColumn);
        break;
    default:
        return;
    }
    rebuildGrid();
}

// Relies on runColumnAction having checked the buffer and the column. A step past either edge
// changes nothing.
void CsvGridController::moveColumn(int dataColumn, int step)
{
    const int count = m_buffer->columnCount();
    const int target = dataColumn + step;
    if (target < 0 || target >= count) return;
    QList<int> order;
    for (int i = 0; i < count; ++i) order.append(i);
    // Each entry is the old index of the column to stand there: moving column 1 right among four
    // gives 0, 2, 1, 3.
    order.move(dataColumn, target);
    m_buffer->reorderColumns(order);
}

void CsvGridController::renameColumn(int dataColumn, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!m_buffer || trimmed.isEmpty() || dataColumn < 0 || dataColumn >= m_buffer->columnCount()) return;
    m_buffer->renameColumn(dataColumn, trimmed);
    rebuildGrid();
}

void CsvGridController::runRowAction(int action, int rowId)
{
    if (!m_buffer || m_buffer->indexOfRowId(rowId) < 0) return;
    const auto row = RowAction(action);
    if (row == RowAction::copy) {
        m_copiedRow = m_buffer->rowCells(m_buffer->indexOfRowId(rowId));
        Q_EMIT stateChanged();
        return;
    }
    // Copying above needs only the buffer; the actions below also patch the grid, so they wait
    // until it is loaded.
    if (!m_loaded) return;
    switch (row) {
    case RowAction::insertAbove:
    case RowAction::insertBelow:
        insertRowRelative(rowId, row == RowAction::insertBelow, {});
        break;
    case RowAction::duplicate:
        duplicateRow(rowId);
        break;
    case RowAction::pasteAbove:
    case RowAction::pasteBelow: {
        if (!m_copiedRow) return;
        QStringList values = *m_copiedRow;
        // Columns may have come or gone since the copy: five copied cells lose the last one in a
        // four-column buffer, and three gain an empty one.
        values.resize(m_buffer->columnCount());
        insertRowRelative(rowId, row == RowAction::pasteBelow, values);
        break;
    }
    case RowAction::delete_:
        deleteRows(rowId);
        break;
    default:
        return;
    }
    // A row added above the current one shifts its shown number, and deleting the current row
    // empties the name box.
    m_nameBox = cellRef();
    Q_EMIT stateChanged();
}

// Takes a position among the shown rows and translates it to the model's own row order, which
// differs under a sort or filter.
void CsvGridController::placeGridRow(int rowId, int shownPosition)
{
    const int shown = shownRowCount();
    const int at = std::clamp(shownPosition, 0, shown);
    // Before the row shown there, or after the grid's last row.
    const int gridRow = at < shown ? m_proxy->mapToSource(m_proxy->index(at, 0)).row() : m_model.rowCount();
    m_model.insertGridRow(gridRow, rowId);
}

// The row has two places: next to rowId in the buffer's order, and next to it as shown. Inserting
// below a row at buffer position 8 that is shown at 2 uses 9 for the buffer and 3 for the grid. If
// rowId is not shown, the new row goes to the grid's end.
void CsvGridController::insertRowRelative(int rowId, bool below, const QStringList& values)
{
    const int position = m_buffer->indexOfRowId(rowId);
    if (position < 0) return;
    const CsvRow inserted = m_buffer->insertRow(below ? position + 1 : position, values);
    const int shown = shownRowOf(rowId);
    placeGridRow(inserted.id, shown < 0 ? shownRowCount() : (below ? shown + 1 : shown));
}

void CsvGridController::duplicateRow(int rowId)
{
    const std::optional<CsvRow> copy = m_buffer->duplicateRow(rowId);
    if (!copy) return;
    const int shown = shownRowOf(rowId);
    placeGridRow(copy->id, shown < 0 ? shownRowCount() : shown + 1);
}

// A click inside the selection deletes all of it; a click on any other row deletes that row alone.
// Callers refresh the name box and emit stateChanged.
void CsvGridController::deleteRows(int clickedRowId)
{
    QList<int> ids = selectedRowIds();
    if (!ids.contains(clickedRowId)) ids = {clickedRowId};
    QList<int> removed;
    for (int id : ids) {
        // A row the filter hides is left alone.
        if (shownRowOf(id) < 0) continue;
        if (m_buffer->deleteRowById(id)) removed.append(id);
    }
    if (m_current && removed.contains(m_current->rowId)) {
        endEditing();
        m_current.reset();
    }
    if (m_anchorRowId && removed.contains(*m_anchorRowId)) m_anchorRowId.reset();
    // Removed from the grid only after the loop, so the shownRowOf checks there run against an
    // unchanged grid. Only rows the buffer really deleted are taken out.
    m_model.removeGridRows(removed);
}

// --- Toolbar ---

void CsvGridController::insertRowFromToolbar()
{
    if (!m_buffer || !m_loaded) return;
    if (!m_current) {
        // Without a current cell the row is appended to both the buffer and the grid.
        const CsvRow inserted = m_buffer->insertRow(m_buffer->rowCount());
        m_model.insertGridRow(m_model.rowCount(), inserted.id);
        Q_EMIT stateChanged();
        return;
    }
    runRowAction(int(RowAction::insertBelow), m_current->rowId);
}

void CsvGridController::duplicateCurrentRow()
{
    if (m_current) runRowAction(int(RowAction::duplicate), m_current->rowId);
}

void CsvGridController::deleteSelectedRows()
{
    if (!m_buffer || !m_loaded) return;
    const QList<int> ids = selectedRowIds();
    if (ids.isEmpty()) return;
    // The first id is part of the selection, so deleteRows takes the whole range.
    deleteRows(ids.first());
    m_nameBox = cellRef();
    Q_EMIT stateChanged();
}

void CsvGridController::insertColumnFromToolbar()
{
    if (!m_buffer) return;
    const int column = m_loaded ? currentDataColumn() : -1;
    // Right of the current data column, or after the last column when the current cell is missing
    // or in the row-number column.
    m_buffer->insertColumn(column >= 0 ? column + 1 : m_buffer->columnCount(), csvNewColumnName(*m_buffer));
    rebuildGrid();
}

int CsvGridController::currentDataColumn() const
{
    if (!m_loaded || !m_current || m_current->column <= 0) return -1;
    return m_current->column - 1;
}

// Only the sign of step counts: the column moves by one place. The rebuild then clears the current
// cell, so another move needs a cell chosen again.
void CsvGridController::moveCurrentColumn(int step)
{
    const int column = currentDataColumn();
    if (column >= 0) runColumnAction(int(step < 0 ? ColAction::moveLeft : ColAction::moveRight), column);
}

void CsvGridController::deleteCurrentColumn()
{
    const int column = currentDataColumn();
    if (column >= 0) runColumnAction(int(ColAction::delete_), column);
}

QString CsvGridController::cellRef() const
{
    if (!m_buffer || !m_current || m_current->column <= 0) return {};
    const int row = shownRowOf(m_current->rowId);
    if (row < 0) return {};
    // The number is the shown position, not the buffer's: grid column 2 on shown row 2 gives "B3".
    return columnLetter(m_current->column - 1) + QString::number(row + 1);
}
