/*
 * Drives the side panel's CSV grid, workbook viewer, chapter rail and saga review in a loaded QML
 * window, and checks both what is shown and what reaches the objects behind it. Each test creates
 * its environment, then its data, then the harness, so on return the harness is destroyed first,
 * while the buffers, models and artifacts its window points to still live. The CSV tests go
 * through showCsvGrid, which hands a buffer to the view and gives back the view's controller.
 * Clicks are aimed at items looked up by object name, so the layout has to settle before they are
 * sent. Popups and cells appear in later turns of the event loop, which is why their checks poll.
 */
#include "support/kit_harness.h"
#include "support/quick_items.h"
#include "support/root_theme.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/side_panel/panel/saga_review/saga_review_view_controller.h"
#include "workbook_builder.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/grids/chapter_rail_model.h"
#include "features/side_panel/grids/csv_grid_controller.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/saga_review/saga_review_artifact.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QQmlContext>
#include <QTest>

#include <memory>

namespace {

// The text sits in the cell itself as an inline string, so the workbook needs no shared string
// table. It goes into the XML unescaped: a text with "&" or "<" would make the sheet malformed.
// Both values are filled in by one arg() call, so a "%1" inside the text stays as it is.
QString shotCell(const QString& ref, const QString& text)
{
    return QStringLiteral(R"(<c r="%1" t="inlineStr"><is><t>%2</t></is></c>)").arg(ref, text);
}

// Three sheets give the viewer three tabs: a filled one, one without any rows and one with a
// single cell.
QByteArray shotWorkbook()
{
    QString rows = QStringLiteral(R"(<row r="1">)") + shotCell("A1", "Item") + shotCell("B1", "Owner") + shotCell("C1", "Amount") + "</row>";
    const QStringList items{"Venue", "Catering", "Press kit", "Sign-up page", "Photos"};
    for (int i = 0; i < items.size(); ++i) {
        // Sheet rows count from 1 and the header has row 1, so item i goes to row i + 2: "Venue"
        // is in A2 and "Photos" in A6. The row's r attribute and its cell references must carry
        // the same number.
        const QString n = QString::number(i + 2);
        // Amounts rise by 150 from 300, so the five rows show 300, 450, 600, 750 and 900.
        rows += QStringLiteral(R"(<row r="%1">)").arg(n) + shotCell("A" + n, items[i]) + shotCell("B" + n, "Ana")
              + shotCell("C" + n, QString::number(300 + 150 * i)) + "</row>";
    }
    return workbook_builder::workbook({{"Budget", workbook_builder::sheet(rows)},
                                       {"Timeline", workbook_builder::sheet(QString())},
                                       {"Notes", workbook_builder::sheet(QStringLiteral(R"(<row r="1">)") + shotCell("A1", "Note") + "</row>")}});
}

// The tests count data rows from 0 below the header line: cell (1, 1) is "Ben". The filter test
// needs "Ana" to be the one owner with an "a" in it, and the grid helper needs at least two data
// rows.
const QByteArray kShotCsv = "Item,Owner,Amount\nVenue,Ana,1200\nCatering,Ben,850\nPress kit,Chloe,300\nSign-up page,Dev,450\n";
const QString kShotManuscript = QStringLiteral("# The Lighthouse Cat\n\n## The keeper\nThe wind came first, then the rain.\n\n"
                                           "## The lamp\nEvery night the lamp turned.\n\n## Dawn\nMorning at last.\n");

// The grid's menu is a popup, an object beside the item tree.
bool menuShown(const KitHarness& h)
{
    // The popup is looked up afresh at each call, and one that can't be found counts as not shown,
    // so this can be polled before the menu exists.
    const QObject* menu = h.object(QStringLiteral("csvMenu"));
    return menu && menu->property("visible").toBool();
}

// The event goes to the window at the item's centre, not to the item itself. Whatever lies on top
// at that point receives it, so an open popup or a layout still moving would change what is
// clicked.
void click(QQuickWindow* window, QQuickItem* item, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(window, button, Qt::NoModifier, KitHarness::centre(item));
}

// The CSV grid alone in a 900 by 500 window over the buffer: its controller once the cells are
// made and the window settled, null when it did not load.
CsvGridController* showCsvGrid(KitHarness& h, CsvBuffer* buffer)
{
    QQuickWindow* window = h.load("CsvGrid { anchors.fill: parent }", 900, 500, "import Morvane.SidePanel\n");
    if (!window) return nullptr;
    QQuickItem* grid = h.item(QStringLiteral("csvGrid"));
    // The buffer is passed as a QObject pointer and remains the caller's, who has to keep it alive
    // as long as the harness.
    grid->setProperty("artifact", QVariant::fromValue<QObject*>(buffer));
    auto* controller = grid->property("controller").value<CsvGridController*>();
    // The cell waited for is in the second data row, so a buffer with fewer than two data rows
    // ends here with null after the wait times out. Settling comes after the cells exist, since
    // their arrival can still move the layout.
    if (!controller || !QTest::qWaitFor([&] { return h.item(QStringLiteral("csvCell_1_0")) != nullptr; }) || !settleWindow(window))
        return nullptr;
    return controller;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot it is named after. No state is kept in the class, so the tests don't depend on
// their order.
class GridViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // By the loaded view: a click on a data cell opens its editor, one on a row number opens
    // the row menu instead; typing reaches the buffer.
    void clickRules()
    {
        TestEnv env;
        std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(kShotCsv));
        KitHarness h(env.services());
        CsvGridController* controller = showCsvGrid(h, buffer.get());
        QVERIFY2(controller, qPrintable(h.errors()));
        QQuickWindow* window = h.window();
        QVERIFY(controller->loaded());

        // The row number is clicked before any cell, so editing() being false shows that this
        // click opened no editor, not that one was closed.
        click(window, h.item(QStringLiteral("csvRowNumber1")));
        QVERIFY(!controller->editing());
        QTRY_VERIFY(menuShown(h));
        QVERIFY(h.item(QStringLiteral("csvRowMenuItem6")));
        // The menu has to be gone before the next click, or the popup could take the press meant
        // for the cell.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menuShown(h));

        click(window, h.item(QStringLiteral("csvCell_1_1")));
        QVERIFY(controller->editing());
        // The name box counts from 1 and leaves the header out: column 1 and row 1 read "B2".
        QCOMPARE(controller->nameBoxText(), QStringLiteral("B2"));
        QTRY_VERIFY(h.item(QStringLiteral("csvCellEditor")));
        // The typed letter lands behind the old text, "Ben" becoming "Benx", so opening the editor
        // neither clears the cell nor selects its content. The buffer has the change at once,
        // before Return is pressed.
        QTest::keyClick(window, Qt::Key_X);
        QCOMPARE(buffer->cell(1, 1), QStringLiteral("Benx"));
        QVERIFY(buffer->isDirty());
        QTest::keyClick(window, Qt::Key_Return);
        // Return moves on to the row below, from 1 to 2.
        QCOMPARE(controller->currentRow(), 2);

        // A left or a right click on a column letter opens the column menu.
        click(window, h.item(QStringLiteral("csvColumnLetter2")), Qt::RightButton);
        QTRY_VERIFY(menuShown(h));
        QVERIFY(h.item(QStringLiteral("csvColumnMenuItem8")));
        // Stands at the end so that warnings raised by any step above are covered.
        NO_QML_WARNINGS();
    }

    // The grid's own column menu by the loaded view: "Set filter" opens the filter row, whose
    // field hides the rows without its text; a title's edge dragged widens its column and
    // narrows the next; "Hide column" takes the column out of the table.
    void gridColumnMenuAndEdges()
    {
        TestEnv env;
        std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(kShotCsv));
        KitHarness h(env.services());
        CsvGridController* controller = showCsvGrid(h, buffer.get());
        QVERIFY2(controller, qPrintable(h.errors()));
        QQuickWindow* window = h.window();
        QVERIFY(h.item(QStringLiteral("gridColumnMenuButton1")));
        // The grid's column menu is another popup than the one menuShown() looks for, hence a
        // check of its own.
        const auto menuOpen = [&] {
            const QObject* menu = h.object(QStringLiteral("gridColumnMenu"));
            return menu && menu->property("visible").toBool();
        };

        click(window, h.item(QStringLiteral("gridColumnMenuButton1")));
        QTRY_VERIFY(menuOpen());
        // Visible is not yet in place: the click below is aimed by the item's geometry, so the
        // menu must have come to rest first.
        QVERIFY(settleWindow(window));
        click(window, h.item(QStringLiteral("gridColumnMenuItem0"))); // "Set filter"
        QTRY_VERIFY(!menuOpen());
        QVERIFY2(controller->filterRowShown(), qPrintable(h.errors()));
        QTRY_VERIFY(h.item(QStringLiteral("csvFilterField1")) && h.item(QStringLiteral("csvFilterField1"))->isVisible());
        QVERIFY(settleWindow(window));
        click(window, h.item(QStringLiteral("csvFilterField1")));
        // The rows a letter filters out make the table and its filter row anew: typing goes on
        // in the field, and the cells made again follow a widened column without copies left behind.
        QTest::keyClick(window, Qt::Key_A);
        QVERIFY(settleWindow(window));
        QTest::keyClick(window, Qt::Key_N);
        // The keys give lower case, and "an" still finds "Ana", so the match ignores case.
        QCOMPARE(controller->columnFilter(1), QStringLiteral("an"));
        QCOMPARE(controller->shownRowCount(), 1); // Ana
        // Filtering changes what is shown and not the data, so the buffer must not ask to be
        // saved.
        QVERIFY(!buffer->isDirty());

        QQuickItem* edge = h.item(QStringLiteral("gridColumnEdge0"));
        const QPoint from = KitHarness::centre(edge);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // The drag goes in five steps of 10 pixels, as a drag needs moves between press and
        // release to be followed.
        for (int step = 1; step <= 5; ++step) QTest::mouseMove(window, from + QPoint(10 * step, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(50, 0));
        // All three columns start at 160. The 50 pixels added to the first come off the second,
        // 160 + 50 = 210 and 160 - 50 = 110, so the total stays 480 and the third is untouched.
        QCOMPARE(controller->columns()->widthList(), (QVariantList{210.0, 110.0, 160.0}));
        QTRY_COMPARE(h.item(QStringLiteral("csvCell_0_0"))->width(), 210.0);
        // Looking up by name would find one cell even if a stale copy lay beneath it, so the shown
        // ones are counted.
        QCOMPARE(shownVisualItems(window->contentItem(), QStringLiteral("csvCell_0_0")).size(), 1);

        click(window, h.item(QStringLiteral("gridColumnMenuButton2")));
        QTRY_VERIFY(menuOpen());
        QVERIFY(settleWindow(window));
        click(window, h.item(QStringLiteral("gridColumnMenuItem2"))); // "Hide column"
        // A hidden column is one of width 0. Its former width is remembered, as showing it again
        // below brings back 160.
        QCOMPARE(controller->columns()->widthAt(2), 0.0);

        // "Set columns" lists every column; ticking the hidden one shows it again.
        click(window, h.item(QStringLiteral("gridColumnMenuButton0")));
        QTRY_VERIFY(menuOpen());
        QVERIFY(settleWindow(window));
        click(window, h.item(QStringLiteral("gridColumnMenuItem3")));
        const QObject* columnsPopup = h.object(QStringLiteral("gridColumnsPopup"));
        QTRY_VERIFY(columnsPopup && columnsPopup->property("visible").toBool());
        QVERIFY(settleWindow(window));
        click(window, h.item(QStringLiteral("gridColumnToggle2")));
        QCOMPARE(controller->columns()->widthAt(2), 160.0);
        NO_QML_WARNINGS();
    }

    // Scrolling hands the cells that leave to the rows that come in: each shows its own row's
    // text, once, and a cell being edited that scrolls out and back edits again, its keys
    // reaching the buffer.
    void scrolledCellsFollowTheirRows()
    {
        TestEnv env;
        QByteArray csv = "Item,Owner\n";
        // With 300 rows the table is far taller than the 500 pixel window, so cells have to be
        // reused as it scrolls.
        for (int i = 0; i < 300; ++i) csv += "Item " + QByteArray::number(i) + ",Owner " + QByteArray::number(i) + "\n";
        std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(csv));
        KitHarness h(env.services());
        CsvGridController* controller = showCsvGrid(h, buffer.get());
        QVERIFY2(controller, qPrintable(h.errors()));
        QQuickWindow* window = h.window();
        QQuickItem* table = h.item(QStringLiteral("csvTable"));
        QVERIFY(table);

        click(window, h.item(QStringLiteral("csvCell_0_1")));
        QTRY_VERIFY(h.item(QStringLiteral("csvCellEditor")));
        QTest::keyClick(window, Qt::Key_X);
        QCOMPARE(buffer->cell(0, 1), QStringLiteral("Owner 0x"));

        // Gives null for no cell and also for two cells of the same name, so a leftover copy fails
        // the test just as an absent cell does.
        const auto shownCell = [&](int row, int column) {
            const QList<QQuickItem*> shown = shownVisualItems(window->contentItem(), QStringLiteral("csvCell_%1_%2").arg(row).arg(column));
            return shown.size() == 1 ? shown.constFirst() : nullptr;
        };
        for (const int row : {40, 150, 297}) {
            // Rows are 32 pixels high, so this brings the row to the top of the view: row 40 lies
            // at 1280. The stops are a short way, halfway and near the end, 297 being among the
            // last three rows.
            table->setProperty("contentY", row * 32.0);
            QTRY_VERIFY(shownCell(row, 0));
            QVERIFY(settleWindow(window));
            for (int column = 0; column < 2; ++column) {
                QQuickItem* cell = shownCell(row, column);
                QVERIFY2(cell, qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
                // A reused cell could carry the right name and still show the text of the row it
                // served before, so the text is compared with the buffer.
                QCOMPARE(cell->property("display").toString(), buffer->cell(row, column));
            }
            // The edited cell is out of view at each stop. Neither it nor its editor may remain on
            // screen, where the editor would sit over another row.
            QVERIFY(shownVisualItems(window->contentItem(), QStringLiteral("csvCell_0_1")).isEmpty());
            QVERIFY(shownVisualItems(window->contentItem(), QStringLiteral("csvCellEditor")).isEmpty());
        }

        table->setProperty("contentY", 0.0);
        QTRY_VERIFY(shownCell(0, 1));
        QTRY_COMPARE(shownVisualItems(window->contentItem(), QStringLiteral("csvCellEditor")).size(), 1);
        // Keys go to the window's focus item, so typing has to wait until the new editor holds the
        // focus. The "y" then follows the "x" typed earlier, giving "Owner 0xy".
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->objectName() == QLatin1String("csvCellEditor"));
        QTest::keyClick(window, Qt::Key_Y);
        QCOMPARE(buffer->cell(0, 1), QStringLiteral("Owner 0xy"));
        QVERIFY(controller->editing());
        NO_QML_WARNINGS();
    }

    // The grid with a cell being edited and the column menu open, the workbook with its tabs
    // and a manuscript with its chapter rail, in both themes.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "grids_light.png";
        QTest::newRow("dark") << true << "grids_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        std::unique_ptr<CsvBuffer> csv(CsvBuffer::fromBytes(kShotCsv));
        std::unique_ptr<XlsxBuffer> xlsx(XlsxBuffer::fromBytes(shotWorkbook()));
        std::unique_ptr<MarkdownBuffer> manuscript(MarkdownBuffer::fromBytes(kShotManuscript.toUtf8()));
        ChapterRailModel rail(env.clock());
        KitHarness h(env.services());
        // Has to be set before load(), because the QML text below binds the rail to this name as
        // it is created.
        h.engine().rootContext()->setContextProperty(QStringLiteral("railModel"), &rail);
        // The harness's own composition root draws the window: its theme is the one to darken.
        AppTheme::of(h.services()).setDark(dark);
        // The fixed sizes add up: 568 is the grid's 560 plus the spacing of 8, and 308 is the
        // viewer's 300 plus 8. With margins of 8 the right column gets 1500 - 16 - 568 = 916
        // pixels, and the rail 760 - 16 - 308 = 436 in height.
        QQuickWindow* window = h.load(R"(
            Rectangle {
                anchors.fill: parent
                color: AppTheme.bg
                Row {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    CsvGrid { width: 560; height: parent.height }
                    Column {
                        width: parent.width - 568
                        height: parent.height
                        spacing: 8
                        XlsxViewer { width: parent.width; height: 300 }
                        ManuscriptChapterRail { rail: railModel; width: parent.width; height: parent.height - 308 }
                    }
                }
            })", 1500, 760, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(h.errors()));
        h.item(QStringLiteral("csvGrid"))->setProperty("artifact", QVariant::fromValue<QObject*>(csv.get()));
        h.item(QStringLiteral("xlsxViewer"))->setProperty("artifact", QVariant::fromValue<QObject*>(xlsx.get()));
        h.item(QStringLiteral("manuscriptChapterRail"))->setProperty("artifact", QVariant::fromValue<QObject*>(manuscript.get()));
        QTRY_VERIFY(h.item(QStringLiteral("csvCell_1_1")));
        // Tab 2 is the last of the three, so all sheets have been read once it appears.
        QTRY_VERIFY(h.item(QStringLiteral("xlsxTab2")));
        QVERIFY(settleWindow(window));
        click(window, h.item(QStringLiteral("xlsxTab0")));
        click(window, h.item(QStringLiteral("chapterRow1")));
        QCOMPARE(h.item(QStringLiteral("manuscriptChapterRail"))->property("rail").value<ChapterRailModel*>()->activeIndexValue(), 1);
        click(window, h.item(QStringLiteral("csvCell_2_0")));
        QTRY_VERIFY(h.item(QStringLiteral("csvCellEditor")));
        // The menu is opened last: as a popup over the window it could take any click that came
        // after it.
        click(window, h.item(QStringLiteral("csvColumnLetter1")));
        QTRY_VERIFY(menuShown(h));
        QVERIFY(h.item(QStringLiteral("chapterSidebar"))->isVisible());
        QVERIFY(!h.item(QStringLiteral("xlsxNoSheets"))->isVisible());
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        NO_QML_WARNINGS();
    }

    // The review's view: placeholders, then the error with its retry, then the content with
    // the saga's progress in the bar.
    void sagaReviewStates()
    {
        TestEnv env;
        startSignedInClient(env);
        const QString path = QStringLiteral("/broadcast/saga/s-1/review");
        // The queued 503 answers one request and the standing route the ones after it, so the
        // first load fails and the retry succeeds.
        env.server().enqueue(QStringLiteral("GET"), path, loopback::Reply::json(503, R"({"message":"busy"})"));
        env.server().route(QStringLiteral("GET"), path, loopback::Reply::json(200, R"({"status":"success","data":{)"
            R"("saga":{"id":"s-1","status":"IN_PROGRESS","totalPosts":2,"releasedCount":1},)"
            R"("sections":[{"channel":"email","mode":"auto","rows":[{"postId":"p1","target":{"name":"Dana"},"content":{"text":"Hi"}},)"
            R"({"postId":"p2","status":"COMPLETED","content":{"text":"Hello"}}]}]}})"));
        // The artifact loads as soon as it is made, so replies are held back before that.
        // Otherwise the error could arrive before the placeholders are checked.
        env.server().setHeld(true);
        SagaReviewGridArtifact artifact(env.clock(), env.services().http(), QStringLiteral("s-1"), QString());
        KitHarness h(env.services());
        // The review's controller as the panel's frame makes it, kept by the window.
        auto review = std::make_unique<SagaReviewViewController>(h.services().toasts(), h.services().composerSession(),
                                                                 h.services().entityRefresh(), h.services().interruptDecisions(),
                                                                 h.services().clock(), h.services().http(), h.services().frameSource(),
                                                                 &artifact, nullptr);
        QQuickWindow* window = h.load("required property SagaReviewViewController review\n"
                                      "SagaReviewGridView { anchors.fill: parent; controller: window.review }",
                                      700, 500, "import Morvane.SidePanel\n", {{QStringLiteral("review"), QVariant::fromValue(review.get())}});
        QVERIFY2(window, qPrintable(h.errors()));
        // Until the window exists the unique_ptr owns the controller, so a failed load still frees
        // it. From here on the window does, and the two go together.
        review.release()->setParent(window);
        QVERIFY(h.item(QStringLiteral("sagaReviewSkeleton"))->isVisible());
        QTRY_COMPARE(env.server().heldCount(), 1);
        // Holding is switched off before the waiting reply is let go, so the retry's reply passes
        // straight through.
        env.server().setHeld(false);
        env.server().releaseHeld();
        QTRY_VERIFY(h.item(QStringLiteral("sagaReviewError"))->isVisible());
        QCOMPARE(h.item(QStringLiteral("sagaReviewErrorText"))->property("text").toString(),
                 QStringLiteral("Couldn't load this review. Pull to try again."));
        click(window, h.item(QStringLiteral("sagaReviewRetry")));
        QTRY_VERIFY(h.item(QStringLiteral("sagaReviewContent"))->isVisible());
        QVERIFY(!h.item(QStringLiteral("sagaReviewError"))->isVisible());
        // The counts come from the reply's releasedCount of 1 and totalPosts of 2.
        QCOMPARE(h.item(QStringLiteral("sagaReviewProgress"))->property("text").toString(), QStringLiteral("1 of 2 sent"));
        QVERIFY(h.item(QStringLiteral("sagaReviewRow_p2")));
        NO_QML_WARNINGS();
    }

    // A workbook without sheets says so, without a tab strip.
    void workbookWithoutSheetsSaysSo()
    {
        TestEnv env;
        // No sheet at all is a different case from a sheet without rows, such as "Timeline" above,
        // which still gets its tab.
        std::unique_ptr<XlsxBuffer> empty(XlsxBuffer::fromBytes(workbook_builder::workbook({})));
        KitHarness h(env.services());
        QQuickWindow* window = h.load("XlsxViewer { anchors.fill: parent }", 600, 400, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(h.errors()));
        h.item(QStringLiteral("xlsxViewer"))->setProperty("artifact", QVariant::fromValue<QObject*>(empty.get()));
        QVERIFY(settleWindow(window));
        QVERIFY(h.item(QStringLiteral("xlsxNoSheets"))->isVisible());
        QVERIFY(!h.item(QStringLiteral("xlsxTabStrip"))->isVisible());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(GridViewsTest)

#include "grid_views_tests.moc"
