#pragma once

// Everything the CSV grid does, for its view to forward input to: the current cell and the
// range selection, the name box, the cell editor that writes every keystroke to the buffer, the
// column and row menus with their clipboards, the toolbar, and the row drag by the number
// column. Every edit goes through a buffer operation, so the buffer is the truth and the grid
// only a view of it. Positions named "shown" count the rows as the grid shows them (after its
// sort and filter); an action that lacks what it needs does nothing.

#include "features/side_panel/grids/csv_grid_model.h"
#include "features/side_panel/grids/grid_column_layout.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <optional>

class CsvBuffer;

class CsvGridController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* buffer READ bufferObject WRITE setBufferObject NOTIFY bufferChanged)
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    // Moves on with every rebuild: the view makes a new grid (current cell, selection, sort,
    // filters and scroll start afresh).
    Q_PROPERTY(int gridGeneration READ gridGeneration NOTIFY gridGenerationChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    // The current cell as shown (-1: none); column 0 is the row-number column.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY stateChanged)
    Q_PROPERTY(int currentColumn READ currentColumn NOTIFY stateChanged)
    // The other end of an extended selection (-1: none).
    Q_PROPERTY(int anchorRow READ anchorRow NOTIFY stateChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY stateChanged)
    // The text an editor of the cell being edited opens with: the cell's text as it stands, the
    // edit so far included (an editor is made again when its cell scrolls back into view).
    Q_PROPERTY(QString editorText READ editorText NOTIFY stateChanged)
    // Empty, or the current cell's reference ("B3"); the view shows "—" for empty.
    Q_PROPERTY(QString nameBoxText READ nameBoxText NOTIFY stateChanged)
    Q_PROPERTY(bool hasCopiedRow READ hasCopiedRow NOTIFY stateChanged)
    Q_PROPERTY(bool hasCopiedColumn READ hasCopiedColumn NOTIFY stateChanged)
    Q_PROPERTY(QStringList columnLetters READ columnLetters NOTIFY gridGenerationChanged)
    Q_PROPERTY(QStringList columnTitles READ columnTitles NOTIFY gridGenerationChanged)
    // The data columns' widths and hidden flags (column i of the layout is data column i).
    Q_PROPERTY(GridColumnLayout* columns READ columns CONSTANT)
    // The row of filter fields under the column titles, opened from the grid's column menu.
    Q_PROPERTY(bool filterRowShown READ filterRowShown NOTIFY stateChanged)
    Q_PROPERTY(bool hasFilters READ hasFilters NOTIFY stateChanged)
public:
    enum class ColAction { insertLeft, insertRight, moveLeft, moveRight, rename, copy, pasteBefore, pasteAfter, delete_ };
    Q_ENUM(ColAction)
    enum class RowAction { insertAbove, insertBelow, duplicate, copy, pasteAbove, pasteBelow, delete_ };
    Q_ENUM(RowAction)

    static constexpr double kMenuWidth = grid_columns::kMenuWidth;
    static constexpr double kMenuMargin = grid_columns::kMenuMargin;

    explicit CsvGridController(QObject* parent = nullptr);
    ~CsvGridController() override;

    QObject* bufferObject() const;
    void setBufferObject(QObject* buffer);
    void setBuffer(CsvBuffer* buffer);
    CsvBuffer* buffer() const;
    QAbstractItemModel* model() const { return m_proxy; }
    CsvGridModel& grid() { return m_model; }
    CsvGridProxy& proxy() { return *m_proxy; }

    int gridGeneration() const { return m_generation; }
    bool loaded() const { return m_loaded; }
    int currentRow() const;
    int currentColumn() const { return m_current ? m_current->column : -1; }
    int anchorRow() const;
    bool editing() const { return m_editing.has_value(); }
    QString editorText() const;
    QString nameBoxText() const { return m_nameBox; }
    bool hasCopiedRow() const { return m_copiedRow.has_value(); }
    bool hasCopiedColumn() const { return m_copiedColumn.has_value(); }
    QStringList columnLetters() const;
    QStringList columnTitles() const;
    GridColumnLayout* columns() { return &m_columns; }
    bool filterRowShown() const { return m_filterRowShown; }
    bool hasFilters() const { return m_proxy->hasFilters(); }

    // --- The grid ---
    // The view's grid is up: from now on the toolbar and the menus act on it.
    Q_INVOKABLE void gridLoaded();
    // A click (or a move of the current cell): a data cell opens its editor at once; a
    // row-number cell does not. extend keeps the other end of the selection where it was.
    Q_INVOKABLE void setCurrentCell(int shownRow, int column, bool extend = false);
    Q_INVOKABLE void moveCurrent(int rowStep, int columnStep, bool extend = false);
    Q_INVOKABLE void clearCurrent();
    // Opens the editor on the current data cell.
    Q_INVOKABLE void startEditing();
    // Each change of the editor's text: written to the buffer at once.
    Q_INVOKABLE void editorTextChanged(const QString& text);
    // Ends editing with the text (the same text as written already changes nothing).
    Q_INVOKABLE void commitEdit(const QString& text);
    // Escape: the cell gets back the text it had when the editor opened.
    Q_INVOKABLE void cancelEdit();
    // Enter: opens the editor, or commits and moves down one row.
    Q_INVOKABLE void pressEnter(const QString& editorText = {});
    // Tab: commits and moves right (left with back).
    Q_INVOKABLE void pressTab(const QString& editorText, bool back = false);
    // The buffer ids of the shown rows from the current row to the other end of the selection;
    // empty without a loaded grid or a current cell.
    QList<int> selectedRowIds() const;
    // The grid's sort by a data column (changes only the view) and its filters.
    Q_INVOKABLE void sortByColumn(int dataColumn, bool ascending);
    Q_INVOKABLE void setColumnFilter(int dataColumn, const QString& text);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE QString columnFilter(int dataColumn) const { return m_proxy->columnFilter(dataColumn); }
    // The grid's own column menu (beside each title): { action, label, enabled, icon,
    // asksColumns } of
    // "Set filter", "Reset filter", "Hide column" and "Set columns" in that order.
    Q_INVOKABLE QVariantList gridColumnMenuItems() const;
    // Set filter opens the filter row, reset clears every filter and closes it, hide hides the
    // data column; set columns is the view's (it asks which columns to show).
    Q_INVOKABLE void runGridColumnAction(int action, int dataColumn);
    Q_INVOKABLE int rowIdAtShown(int shownRow) const;
    int shownRowOf(int rowId) const;
    int shownRowCount() const { return m_proxy->rowCount(); }
    QList<int> shownRowIds() const;
    // A drag by the number column moved a row: the whole shown order goes to the buffer.
    // Refused (false, nothing moves) before the grid loaded and while a filter hides rows.
    Q_INVOKABLE bool moveRow(int fromShown, int toShown);

    // --- Menus ---
    // Where a menu of that many items opens for a pointer at (x, y): 8 inside the window.
    Q_INVOKABLE static QPointF menuPosition(double x, double y, double windowWidth, double windowHeight, int itemCount);
    // { action, label, enabled, destructive, icon, asksName (rename: the view asks for the name
    // and hands it to renameColumn) } in menu order.
    Q_INVOKABLE QVariantList columnMenuItems() const;
    Q_INVOKABLE QVariantList rowMenuItems() const;
    static QString columnActionLabel(ColAction action);
    static QString rowActionLabel(RowAction action);
    Q_INVOKABLE void runColumnAction(int action, int dataColumn);
    Q_INVOKABLE void runRowAction(int action, int rowId);
    // The rename dialog's result: a text that is blank after trimming changes nothing.
    Q_INVOKABLE void renameColumn(int dataColumn, const QString& name);
    Q_INVOKABLE QString columnName(int dataColumn) const;

    // --- Toolbar ---
    Q_INVOKABLE void insertRowFromToolbar();
    Q_INVOKABLE void duplicateCurrentRow();
    Q_INVOKABLE void deleteSelectedRows();
    Q_INVOKABLE void insertColumnFromToolbar();
    // The current cell's data column; -1 in the row-number column or without a current cell.
    Q_INVOKABLE int currentDataColumn() const;
    Q_INVOKABLE void moveCurrentColumn(int step);
    Q_INVOKABLE void deleteCurrentColumn();

    // The current cell as "B3"; empty without one or in the row-number column.
    QString cellRef() const;
    // Spreadsheet letters: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AAA.
    static QString columnLetter(int index);

Q_SIGNALS:
    void bufferChanged();
    void gridGenerationChanged();
    void stateChanged();

private:
    struct Cell {
        int rowId;
        int column;
    };
    struct Editing {
        int rowId;
        int column; // buffer column
        QString original;
    };
    void rebuildGrid();
    void setCurrent(std::optional<Cell> cell, bool extend);
    void endEditing();
    void moveColumn(int dataColumn, int step);
    void insertRowRelative(int rowId, bool below, const QStringList& values);
    void duplicateRow(int rowId);
    void deleteRows(int clickedRowId);
    void placeGridRow(int rowId, int shownPosition);

    CsvGridModel m_model;
    CsvGridProxy* m_proxy;
    QPointer<CsvBuffer> m_buffer;
    int m_generation = 0;
    bool m_loaded = false;
    std::optional<Cell> m_current;
    std::optional<int> m_anchorRowId;
    std::optional<Editing> m_editing;
    QString m_nameBox;
    std::optional<QStringList> m_copiedRow;
    std::optional<std::pair<QStringList, QString>> m_copiedColumn;
    GridColumnLayout m_columns;
    bool m_filterRowShown = false;
};
