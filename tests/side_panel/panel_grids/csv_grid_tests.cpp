#include "support/test_main.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/grids/csv_grid_controller.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using ColAction = CsvGridController::ColAction;
using RowAction = CsvGridController::RowAction;

using GridAct = std::function<void(CsvGridController&)>;
Q_DECLARE_METATYPE(GridAct)

namespace {

// A grid over its own buffer, loaded as the view would load it.
struct GridRig {
    explicit GridRig(const QByteArray& bytes = "a,b,c\n1,x,p\n2,y,q\n3,z,r\n4,w,s")
        : buffer(CsvBuffer::fromBytes(bytes))
    {
        grid.setBuffer(buffer.get());
        grid.gridLoaded();
    }
    // The buffer as text: headers, then rows, cells joined by ";" and rows by "|".
    QString table() const
    {
        QStringList lines{buffer->headers().join(QLatin1Char(';'))};
        for (const CsvRow& row : buffer->rows()) lines << row.cells.join(QLatin1Char(';'));
        return lines.join(QLatin1Char('|'));
    }
    // The first column of the shown rows.
    QStringList shownFirstColumn() const
    {
        QStringList cells;
        for (int row = 0; row < grid.model()->rowCount(); ++row) cells << grid.model()->index(row, 1).data().toString();
        return cells;
    }
    std::unique_ptr<CsvBuffer> buffer;
    CsvGridController grid;
};

} // namespace

class CsvGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnLetters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letters");
        QTest::newRow("0") << 0 << "A";
        QTest::newRow("25") << 25 << "Z";
        QTest::newRow("26") << 26 << "AA";
        QTest::newRow("27") << 27 << "AB";
        QTest::newRow("701") << 701 << "ZZ";
        QTest::newRow("702") << 702 << "AAA";
    }
    void columnLetters()
    {
        QFETCH(int, index);
        QFETCH(QString, letters);
        QCOMPARE(CsvGridController::columnLetter(index), letters);
    }

    // The number column, then one column per header with the stored name, keyed by position.
    void columnsComeFromPositions()
    {
        GridRig rig("x,,x\n1,2,3");
        QAbstractItemModel* model = rig.grid.model();
        QCOMPARE(model->columnCount(), 4);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("#"));
        QStringList names;
        QStringList keys;
        for (int column = 1; column < 4; ++column) {
            names << model->headerData(column, Qt::Horizontal).toString();
            keys << model->index(0, column).data(CsvGridModel::FieldKeyRole).toString();
        }
        QCOMPARE(names, (QStringList{"x", "", "x"}));
        QCOMPARE(keys, (QStringList{"c0", "c1", "c2"}));
        QCOMPARE(model->index(0, 0).data(CsvGridModel::FieldKeyRole).toString(), QStringLiteral("__rownum__"));
        QCOMPARE(model->index(0, 0).data(CsvGridModel::RowIdRole).toInt(), rig.buffer->rowIdAt(0));
        QCOMPARE(rig.grid.columnLetters(), (QStringList{"A", "B", "C"}));
        // An edit of the second "x" column reaches that column only.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("9")));
        QCOMPARE(rig.table(), QStringLiteral("x;;x|1;2;9"));
    }

    // A click on a data cell opens its editor; one on a row number does not. Every keystroke
    // reaches the buffer, which is dirty before anything is committed.
    void editingWritesEveryKeystroke()
    {
        GridRig rig;
        rig.grid.setCurrentCell(1, 0);
        QVERIFY(!rig.grid.editing());
        QCOMPARE(rig.grid.nameBoxText(), QString());
        rig.grid.setCurrentCell(1, 2);
        QVERIFY(rig.grid.editing());
        QCOMPARE(rig.grid.editorText(), QStringLiteral("y"));
        QCOMPARE(rig.grid.nameBoxText(), QStringLiteral("B2"));
        QVERIFY(!rig.buffer->isDirty());
        rig.grid.editorTextChanged(QStringLiteral("y1"));
        QVERIFY(rig.buffer->isDirty());
        QCOMPARE(rig.buffer->cell(1, 1), QStringLiteral("y1"));
        rig.grid.editorTextChanged(QStringLiteral("y12"));
        QCOMPARE(rig.grid.model()->index(1, 2).data().toString(), QStringLiteral("y12"));
        // Enter commits and moves down, where the next editor opens.
        rig.grid.pressEnter(QStringLiteral("y12"));
        QCOMPARE(rig.grid.currentRow(), 2);
        QVERIFY(rig.grid.editing());
        QCOMPARE(rig.grid.editorText(), QStringLiteral("z"));
        // An editor made again (its cell scrolled out and back) opens with the edit so far;
        // Escape gives the cell back the text it opened with.
        rig.grid.editorTextChanged(QStringLiteral("zz"));
        QCOMPARE(rig.grid.editorText(), QStringLiteral("zz"));
        rig.grid.cancelEdit();
        QCOMPARE(rig.buffer->cell(2, 1), QStringLiteral("z"));
        QVERIFY(!rig.grid.editing());
    }

    // Paste stays off until a copy; a copied column pastes again and again as "<name> (copy)".
    void clipboards()
    {
        GridRig rig;
        const auto enabled = [](const QVariantList& items, int action) { return items.value(action).toMap().value("enabled").toBool(); };
        QVERIFY(!enabled(rig.grid.columnMenuItems(), int(ColAction::pasteBefore)));
        QVERIFY(!enabled(rig.grid.columnMenuItems(), int(ColAction::pasteAfter)));
        QVERIFY(!enabled(rig.grid.rowMenuItems(), int(RowAction::pasteAbove)));
        QVERIFY(!enabled(rig.grid.rowMenuItems(), int(RowAction::pasteBelow)));
        QVERIFY(enabled(rig.grid.columnMenuItems(), int(ColAction::delete_)));

        rig.grid.runColumnAction(int(ColAction::copy), 1);
        QVERIFY(enabled(rig.grid.columnMenuItems(), int(ColAction::pasteAfter)));
        rig.grid.runColumnAction(int(ColAction::pasteAfter), 1);
        rig.grid.runColumnAction(int(ColAction::pasteBefore), 0);
        QCOMPARE(rig.buffer->headers(), (QStringList{"b (copy)", "a", "b", "b (copy)", "c"}));
        QCOMPARE(rig.buffer->columnCells(0), (QStringList{"x", "y", "z", "w"}));
        rig.grid.gridLoaded();

        rig.grid.runRowAction(int(RowAction::copy), rig.buffer->rowIdAt(0));
        QVERIFY(enabled(rig.grid.rowMenuItems(), int(RowAction::pasteBelow)));
        rig.grid.runRowAction(int(RowAction::pasteBelow), rig.buffer->rowIdAt(3));
        QCOMPARE(rig.buffer->rowCells(4), (QStringList{"x", "1", "x", "x", "p"}));
        QCOMPARE(rig.grid.shownRowCount(), 5);
    }

    void menuLabelsInOrder()
    {
        GridRig rig;
        QStringList column;
        for (const QVariant& item : rig.grid.columnMenuItems()) column << item.toMap().value("label").toString();
        QCOMPARE(column, (QStringList{"Insert column left", "Insert column right", "Move column left", "Move column right",
                                      "Rename column", "Copy column", "Paste column before", "Paste column after", "Delete column"}));
        QStringList row;
        for (const QVariant& item : rig.grid.rowMenuItems()) row << item.toMap().value("label").toString();
        QCOMPARE(row, (QStringList{"Insert row above", "Insert row below", "Duplicate row", "Copy row", "Paste row above",
                                   "Paste row below", "Delete row(s)"}));
    }

    // Column actions rebuild the grid: a new generation, no current cell, the name box empty.
    void columnActions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<GridAct>("act");
        QTest::addColumn<QString>("headers");
        QTest::addColumn<bool>("dirty");
        using Act = GridAct;
        QTest::newRow("toolbar insert without a current cell appends, twice")
            << QByteArray("a,b,c\n1,2,3") << Act([](CsvGridController& g) {
                   g.insertColumnFromToolbar();
                   g.insertColumnFromToolbar();
               })
            << "a;b;c;column_4;column_5" << true;
        QTest::newRow("toolbar insert after the current column")
            << QByteArray("a,b,c\n1,2,3") << Act([](CsvGridController& g) {
                   g.setCurrentCell(0, 1);
                   g.insertColumnFromToolbar();
               })
            << "a;column_4;b;c" << true;
        QTest::newRow("insert left and right") << QByteArray("a,b\n1,2") << Act([](CsvGridController& g) {
            g.runColumnAction(int(ColAction::insertLeft), 1);
            g.gridLoaded();
            g.runColumnAction(int(ColAction::insertRight), 0);
        }) << "a;column_4;column_3;b" << true;
        QTest::newRow("deleting the only column is refused") << QByteArray("a\n1") << Act([](CsvGridController& g) {
            g.runColumnAction(int(ColAction::delete_), 0);
        }) << "a" << false;
        QTest::newRow("first column left does nothing") << QByteArray("a,b\n1,2") << Act([](CsvGridController& g) {
            g.runColumnAction(int(ColAction::moveLeft), 0);
        }) << "a;b" << false;
        QTest::newRow("last column right does nothing") << QByteArray("a,b\n1,2") << Act([](CsvGridController& g) {
            g.runColumnAction(int(ColAction::moveRight), 1);
        }) << "a;b" << false;
        QTest::newRow("move right") << QByteArray("a,b,c\n1,2,3") << Act([](CsvGridController& g) {
            g.runColumnAction(int(ColAction::moveRight), 0);
        }) << "b;a;c" << true;
        QTest::newRow("rename trims; blank changes nothing") << QByteArray("a,b\n1,2") << Act([](CsvGridController& g) {
            g.renameColumn(1, QStringLiteral("   "));
            g.renameColumn(0, QStringLiteral("  total "));
        }) << "total;b" << true;
    }
    void columnActions()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(GridAct, act);
        QFETCH(QString, headers);
        QFETCH(bool, dirty);
        GridRig rig(bytes);
        rig.grid.setCurrentCell(0, 1);
        const int generation = rig.grid.gridGeneration();
        rig.grid.clearCurrent();
        act(rig.grid);
        QCOMPARE(rig.buffer->headers().join(QLatin1Char(';')), headers);
        QCOMPARE(rig.buffer->isDirty(), dirty);
        QVERIFY(rig.grid.gridGeneration() > generation);
        QCOMPARE(rig.grid.currentRow(), -1);
        QCOMPARE(rig.grid.nameBoxText(), QString());
        QCOMPARE(rig.grid.model()->columnCount(), rig.buffer->columnCount() + 1);
    }

    // After a column action the name box is empty (shown as "—") until a cell is clicked.
    void nameBoxAfterAColumnAction()
    {
        GridRig rig;
        rig.grid.setCurrentCell(2, 3);
        QCOMPARE(rig.grid.nameBoxText(), QStringLiteral("C3"));
        rig.grid.moveCurrentColumn(-1);
        QCOMPARE(rig.buffer->headers(), (QStringList{"a", "c", "b"}));
        QCOMPARE(rig.grid.nameBoxText(), QString());
        QVERIFY(!rig.grid.editing());
        // The toolbar acts only once the new grid is up.
        rig.grid.insertRowFromToolbar();
        QCOMPARE(rig.buffer->rowCount(), 4);
    }

    // "Delete row(s)" on a row outside the selection deletes it alone; inside, the range.
    void deleteRows_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("left");
        QTest::newRow("outside the selection") << 3 << "1|2|3";
        QTest::newRow("inside the selection") << 1 << "1|4";
    }
    void deleteRows()
    {
        QFETCH(int, clicked);
        QFETCH(QString, left);
        GridRig rig;
        rig.grid.setCurrentCell(1, 1);
        rig.grid.setCurrentCell(2, 1, true);
        QCOMPARE(rig.grid.selectedRowIds().size(), 2);
        rig.grid.runRowAction(int(RowAction::delete_), rig.grid.rowIdAtShown(clicked));
        QStringList firsts;
        for (const CsvRow& row : rig.buffer->rows()) firsts << row.cells.first();
        QCOMPARE(firsts.join(QLatin1Char('|')), left);
        QCOMPARE(rig.shownFirstColumn().join(QLatin1Char('|')), left);
    }

    // Row actions change the grid in place: the new row goes where it was asked for among the
    // shown rows, whatever the buffer's order.
    void rowActionsPlaceRowsWhereShown()
    {
        GridRig rig;
        rig.grid.sortByColumn(0, false); // 4 3 2 1
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"4", "3", "2", "1"}));
        const int three = rig.grid.rowIdAtShown(1);
        rig.grid.runRowAction(int(RowAction::insertBelow), three);
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"4", "3", "", "2", "1"}));
        // In the buffer it went right after "3".
        QCOMPARE(rig.buffer->rowCells(3), (QStringList{"", "", ""}));
        rig.grid.runRowAction(int(RowAction::duplicate), rig.grid.rowIdAtShown(0));
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"4", "4", "3", "", "2", "1"}));
        rig.grid.runRowAction(int(RowAction::insertAbove), rig.grid.rowIdAtShown(0));
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"", "4", "4", "3", "", "2", "1"}));
        QCOMPARE(rig.buffer->rowCount(), 7);
    }

    // Before the grid has loaded only "Insert column" acts.
    void beforeTheGridLoads()
    {
        std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes("a,b\n1,2"));
        CsvGridController grid;
        grid.setBuffer(buffer.get());
        grid.insertRowFromToolbar();
        grid.runRowAction(int(RowAction::insertBelow), buffer->rowIdAt(0));
        QVERIFY(!grid.moveRow(0, 0));
        QCOMPARE(buffer->rowCount(), 1);
        grid.insertColumnFromToolbar();
        QCOMPARE(buffer->headers(), (QStringList{"a", "b", "column_3"}));
        // The new grid has not loaded either: without a current cell the next insert appends.
        grid.setCurrentCell(0, 1);
        grid.insertColumnFromToolbar();
        QCOMPARE(buffer->headers().last(), QStringLiteral("column_4"));
    }

    // A sort changes only the view; the next row drag writes the whole shown order.
    void dragAfterASortWritesTheShownOrder()
    {
        GridRig rig;
        rig.grid.sortByColumn(1, true); // w x y z: rows 4 1 2 3
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"4", "1", "2", "3"}));
        QVERIFY(!rig.buffer->isDirty());
        QCOMPARE(rig.buffer->rowCells(0).first(), QStringLiteral("1"));
        QVERIFY(rig.grid.moveRow(0, 3));
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(rig.table(), QStringLiteral("a;b;c|1;x;p|2;y;q|3;z;r|4;w;s"));
        QVERIFY(rig.buffer->isDirty());
    }

    // With a filter that hides rows a drag changes nothing and a delete skips the hidden rows.
    void filterHidesRowsFromDragAndDelete()
    {
        GridRig rig("a,b\n1,keep\n2,drop\n3,keep\n4,keep");
        rig.grid.setColumnFilter(1, QStringLiteral("KEEP"));
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"1", "3", "4"}));
        QVERIFY(!rig.grid.moveRow(0, 2));
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"1", "3", "4"}));
        QVERIFY(!rig.buffer->isDirty());
        // A selection over all the shown rows: the hidden "2" between them stays.
        rig.grid.setCurrentCell(0, 1);
        rig.grid.setCurrentCell(2, 1, true);
        rig.grid.deleteSelectedRows();
        QCOMPARE(rig.table(), QStringLiteral("a;b|2;drop"));
        QCOMPARE(rig.grid.shownRowCount(), 0);
        rig.grid.clearFilters();
        QCOMPARE(rig.shownFirstColumn(), QStringList{"2"});
    }

    // Resizing pushes and pulls the neighbour on the right, neither below 80; the last column
    // grows and shrinks alone; hidden columns are skipped and keep their width.
    void columnResize_data()
    {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("delta");
        QTest::addColumn<QList<double>>("expected");
        const QList<double> three{160, 160, 160};
        QTest::newRow("wider: the neighbour gives") << three << 0 << 40.0 << QList<double>{200, 120, 160};
        QTest::newRow("narrower: the neighbour takes") << three << 1 << -50.0 << QList<double>{160, 110, 210};
        QTest::newRow("the neighbour stops at 80") << three << 0 << 120.0 << QList<double>{280, 80, 160};
        QTest::newRow("the column stops at 80") << three << 0 << -120.0 << QList<double>{80, 240, 160};
        QTest::newRow("the last column alone") << three << 2 << 30.0 << QList<double>{160, 160, 190};
        QTest::newRow("a hidden neighbour is left alone") << QList<double>{160, 0, 160} << 0 << 30.0 << QList<double>{190, 0, 160};
        QTest::newRow("outside the columns") << three << 3 << 30.0 << three;
    }
    void columnResize()
    {
        QFETCH(QList<double>, widths);
        QFETCH(int, column);
        QFETCH(double, delta);
        QTEST(grid_columns::resized(widths, column, delta, 80), "expected");
    }

    // Where a dragged column lands: past the middle of a neighbour, it takes its place.
    void columnDrop_data()
    {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("from");
        QTest::addColumn<double>("dx");
        QTest::addColumn<int>("to");
        const QList<double> four{100, 100, 100, 100};
        QTest::newRow("short of the neighbour's middle: stays") << four << 1 << 90.0 << 1;
        QTest::newRow("past one middle") << four << 1 << 110.0 << 2;
        QTest::newRow("past two middles") << four << 0 << 260.0 << 2;
        QTest::newRow("to the start") << four << 3 << -500.0 << 0;
        QTest::newRow("to the end") << four << 0 << 900.0 << 3;
        QTest::newRow("over a hidden column") << QList<double>{100, 0, 100, 100} << 0 << 160.0 << 2;
    }
    void columnDrop()
    {
        QFETCH(QList<double>, widths);
        QFETCH(int, from);
        QFETCH(double, dx);
        QTEST(grid_columns::dropIndex(widths, from, dx), "to");
    }

    // The edge a press is on: within 4 of a shown column's right edge, hidden ones skipped.
    void edgeUnderThePress()
    {
        GridColumnLayout layout;
        layout.reset(3);
        layout.setHidden(1, true);
        QCOMPARE(layout.edgeAt(158), 0);
        QCOMPARE(layout.edgeAt(164), 0);
        QCOMPARE(layout.edgeAt(150), -1);
        QCOMPARE(layout.edgeAt(318), 2);
        QCOMPARE(layout.edgeAt(480), -1);
    }

    // The grid's own column menu: the filter row opens and resets, a column hides (never the
    // last shown one), and a rebuild starts with every column shown and no filter.
    void gridColumnMenu()
    {
        using Menu = GridColumnLayout::MenuAction;
        GridRig rig("a,b\n1,keep\n2,drop");
        const auto labels = [&] {
            QStringList out;
            for (const QVariant& item : rig.grid.gridColumnMenuItems())
                out << item.toMap().value(QStringLiteral("label")).toString() + (item.toMap().value(QStringLiteral("enabled")).toBool() ? "" : " (off)");
            return out;
        };
        QCOMPARE(labels(), (QStringList{"Set filter", "Reset filter (off)", "Hide column", "Set columns"}));
        rig.grid.runGridColumnAction(int(Menu::setFilter), 1);
        QVERIFY(rig.grid.filterRowShown());
        rig.grid.setColumnFilter(1, QStringLiteral("keep"));
        QCOMPARE(rig.shownFirstColumn(), QStringList{"1"});
        QCOMPARE(rig.grid.columnFilter(1), QStringLiteral("keep"));
        QCOMPARE(labels().at(1), QStringLiteral("Reset filter"));
        rig.grid.runGridColumnAction(int(Menu::resetFilter), 1);
        QVERIFY(!rig.grid.filterRowShown());
        QCOMPARE(rig.shownFirstColumn(), (QStringList{"1", "2"}));

        rig.grid.runGridColumnAction(int(Menu::hideColumn), 0);
        QCOMPARE(rig.grid.columns()->widthAt(0), 0.0);
        QCOMPARE(labels().at(2), QStringLiteral("Hide column (off)"));
        rig.grid.runGridColumnAction(int(Menu::hideColumn), 1); // the last shown column stays
        QCOMPARE(rig.grid.columns()->widthAt(1), 160.0);
        rig.grid.columns()->resize(1, 25);
        QCOMPARE(rig.grid.columns()->widthAt(1), 185.0);
        QVERIFY(!rig.buffer->isDirty());

        rig.grid.runGridColumnAction(int(Menu::setFilter), 1);
        rig.grid.runColumnAction(int(ColAction::insertRight), 1);
        QVERIFY(!rig.grid.filterRowShown());
        QCOMPARE(rig.grid.columns()->widthList(), (QVariantList{160.0, 160.0, 160.0}));
    }

    // Menus open at the pointer but stay 8 inside the window.
    void menuStaysInsideTheWindow_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<int>("items");
        QTest::addColumn<QPointF>("placed");
        QTest::newRow("room enough") << QPointF(100, 100) << 9 << QPointF(100, 100);
        QTest::newRow("near the right edge") << QPointF(950, 100) << 9 << QPointF(1000 - 8 - 220, 100);
        QTest::newRow("near the bottom edge") << QPointF(100, 700) << 7 << QPointF(100, 800 - 8 - (7 * 38 + 16));
        QTest::newRow("window too small") << QPointF(50, 50) << 9 << QPointF(8, 8);
    }
    void menuStaysInsideTheWindow()
    {
        QFETCH(QPointF, pointer);
        QFETCH(int, items);
        QFETCH(QPointF, placed);
        const bool small = QTest::currentDataTag() == QByteArrayLiteral("window too small");
        QCOMPARE(CsvGridController::menuPosition(pointer.x(), pointer.y(), small ? 200 : 1000, small ? 300 : 800, items), placed);
    }
};
MORVANE_TEST(CsvGridTest)

#include "csv_grid_tests.moc"
