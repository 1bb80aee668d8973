/*
 * Tests the side panel's header from the decision behind it up to the drawn items. The table tests
 * fill a HeaderInputs by hand and compare what decideBar returns, so they need no panel or window.
 * The two later tests start from a PanelFixture: one opens a CSV, edits a cell and reads the bar
 * back from the live frame, the other loads the panel in QML and measures where its items stand.
 * Both open a document, change it and pump a frame before they check the edited state.
 */
#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/panel/panel_copy_action.h"
#include "features/side_panel/panel/panel_header_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

using panel_header::HeaderItem;

namespace {

// Joins the names into one string so that a single comparison covers which items show and in what
// order, and a failing row prints both lists in full. An empty list gives an empty string.
QString namesOf(const QList<HeaderItem>& items)
{
    QStringList names;
    for (HeaderItem item : items) names << panel_header::itemName(item);
    return names.join(QLatin1Char(' '));
}

} // namespace

// The header's items by format and state, in the bar's order; the header of a CSV held only in
// the panel; the copy action; and the drawn bar of an edited markdown document.
class HeaderBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsByFormat_data()
    {
        QTest::addColumn<int>("format"); // -1: no format (the live review grid)
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("publishBuilt");
        QTest::addColumn<QString>("items");
        // The column is declared as int, and QTest requires each streamed value to have its
        // column's exact type, hence the casts from the enum. The item lists may stay plain
        // literals because QTest stores a streamed const char* as a QString.
        const int md = int(DocumentFormat::markdown);
        QTest::newRow("edited markdown: the full bar")
            << md << true << true << false
            << "glyph dirtyDot spacer viewToggle viewToggleDivider copy versions save download kebabDivider kebab studio convert "
               "closeDivider close";
        QTest::newRow("clean markdown, no dot") << md << true << false << false
                                                << "glyph spacer viewToggle viewToggleDivider copy versions save download kebabDivider "
                                                   "kebab studio convert closeDivider close";
        QTest::newRow("markdown with publish built: after convert")
            << md << true << false << true
            << "glyph spacer viewToggle viewToggleDivider copy versions save download kebabDivider kebab studio convert publish "
               "closeDivider close";
        // Against the edited markdown row, with the same flags, the view toggle and its divider,
        // studio and convert are gone, so those depend on the format.
        QTest::newRow("csv") << int(DocumentFormat::csv) << true << true << false
                             << "glyph dirtyDot spacer copy versions save download kebabDivider kebab closeDivider close";
        // Save and the kebab follow the editable flag in this table: the markdown, csv and xlsx
        // rows have them, the rows with editable false do not.
        QTest::newRow("xlsx: no copy") << int(DocumentFormat::xlsx) << true << false << false
                                       << "glyph spacer versions save download kebabDivider kebab closeDivider close";
        QTest::newRow("deck: its actions, no versions, no copy") << int(DocumentFormat::deck) << false << false << false
                                                                 << "glyph deckActions spacer download closeDivider close";
        QTest::newRow("deck with publish built") << int(DocumentFormat::deck) << false << false << true
                                                 << "glyph deckActions spacer download publish closeDivider close";
        QTest::newRow("image") << int(DocumentFormat::image) << false << false << false
                               << "glyph imageActions spacer versions download closeDivider close";
        QTest::newRow("video: a publish kind, so the divider") << int(DocumentFormat::video) << false << false << false
                                                               << "glyph spacer versions download closeDivider close";
        QTest::newRow("pdf: no divider") << int(DocumentFormat::pdf) << false << false << false << "glyph spacer versions download close";
        QTest::newRow("audio") << int(DocumentFormat::audio) << false << false << false << "glyph spacer versions download close";
        // Publish is passed as available here, yet neither publish nor the close divider appears:
        // without a format the flag has no effect.
        QTest::newRow("no format") << -1 << false << false << true << "glyph spacer versions download close";
        // A dirty flag on an artifact that is not an editable buffer shows nothing.
        QTest::newRow("dirty, not editable") << int(DocumentFormat::pptx) << false << true << false
                                             << "glyph spacer versions download close";
    }
    void itemsByFormat()
    {
        QFETCH(int, format);
        QFETCH(bool, editable);
        QFETCH(bool, dirty);
        QFETCH(bool, publishBuilt);
        QFETCH(QString, items);
        panel_header::HeaderInputs in;
        // For -1 the field keeps its default, which is how a header without a format is put in;
        // casting -1 would make a value outside the enum's named ones.
        if (format >= 0) in.format = DocumentFormat(format);
        in.editable = editable;
        in.dirty = dirty;
        // True for each row, so where studio is missing from an expected list, the format or state
        // left it out and not this flag.
        in.studioAvailable = true;
        in.publishAvailable = publishBuilt;
        QCOMPARE(namesOf(panel_header::decideBar(in).items), items);
    }

    // Enabled and busy states: save only with the lease held and changes, download never while
    // saving, the busy indicator in the save button's place.
    void enabledStates_data()
    {
        QTest::addColumn<bool>("holdsLease");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("download");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("lease held, dirty") << true << true << false << true << false << true << "Save";
        QTest::newRow("lease held, clean") << true << false << false << false << false << true << "Nothing to save";
        // Busy and enabled are separate flags: during a save the button still counts as enabled,
        // while download is the one that goes off.
        QTest::newRow("saving") << true << true << true << true << true << false << "Save";
        // The unsaved change doesn't enable save without the lease, and download stays on.
        QTest::newRow("no lease") << false << true << false << false << false << true << "Saved copy only";
    }
    void enabledStates()
    {
        QFETCH(bool, holdsLease);
        QFETCH(bool, dirty);
        QFETCH(bool, saving);
        QFETCH(bool, saveEnabled);
        QFETCH(bool, busy);
        QFETCH(bool, download);
        QFETCH(QString, tooltip);
        panel_header::HeaderInputs in;
        in.format = DocumentFormat::csv;
        in.editable = true;
        in.dirty = dirty;
        in.saving = saving;
        // The dirty flag goes in twice, once for the bar's items and once for the save state, and
        // the two must agree. Designated initialisers have to follow the order in which the
        // members are declared.
        in.save = {.canSaveToSource = true, .sessionActive = true, .holdsLease = holdsLease, .locked = false, .leaseSettled = true, .dirty = dirty};
        const panel_header::HeaderBar bar = panel_header::decideBar(in);
        QCOMPARE(bar.saveEnabled, saveEnabled);
        QCOMPARE(bar.saveBusy, busy);
        QCOMPARE(bar.downloadEnabled, download);
        QCOMPARE(bar.saveTooltip, tooltip);
        // canSave follows the lease alone. In the clean row it is true while saveEnabled is false,
        // because there is nothing to save.
        QCOMPARE(bar.canSave, holdsLease);
    }

    // A CSV held only in the panel (no save path): "Saved copy only"; once edited, the
    // read-only banner while download stays offered; copy takes the CSV text as it stands.
    void csvWithoutSavePath()
    {
        PanelFixture f;
        ArtifactPanelFrame& frame = *f.frame();
        f.panel->openFromBytes("name,city\r\nAna,Oslo", QStringLiteral("people.csv"));
        f.frames->pumpFrame();
        const panel_header::HeaderBar& bar = frame.header()->bar();
        QCOMPARE(bar.saveTooltip, QStringLiteral("Saved copy only"));
        QVERIFY(!bar.saveEnabled);
        QCOMPARE(frame.banner(), ArtifactPanelFrame::Banner::None);

        // The cast gives null if the open document isn't a CSV buffer, so the check below has to
        // come before the first use.
        auto* csv = qobject_cast<CsvBuffer*>(f.panel->content().artifact());
        QVERIFY(csv);
        // Columns count from 0, so 1 is the city, and the first row is Ana's, not the header line.
        // The comma in the new value is chosen to make the copied text need quotes.
        csv->setCellById(csv->rows().first().id, 1, QStringLiteral("Bergen, NO"));
        f.frames->pumpFrame();
        QCOMPARE(frame.banner(), ArtifactPanelFrame::Banner::ReadOnlySource);
        QVERIFY(frame.header()->bar().shows(HeaderItem::download));
        QVERIFY(frame.header()->bar().downloadEnabled);
        QVERIFY(frame.header()->showsDirtyDot());

        // The action is built directly on the fixture's panel and given the frame's current open
        // id, so copying is tested without a button or a window.
        PanelCopyAction copy(f.deps(), *f.panel);
        copy.setOpenId(frame.openId());
        copy.copy();
        // Just the field with a comma gains quotes. The CRLF between the rows is kept, and no line
        // break is added at the end, as the opened bytes had none.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("name,city\r\nAna,\"Bergen, NO\""));
        // The toast's line is split at the bars, and field 1, counted from 0, is the one compared.
        QCOMPARE(toastLines(f.env->services().toasts()).last().section(QLatin1Char('|'), 1, 1), QStringLiteral("Copied"));
    }

    // An edited markdown document from a conversation: the drawn bar shows the items of the full
    // bar left to right, and nothing the document cannot take.
    void drawnFullBar()
    {
        // Declared before the harness, which is built on its services, so that it is destroyed
        // after it.
        PanelFixture f;
        KitHarness kit(f.env->services());
        QQuickWindow* window = kit.load(R"(
            ArtifactPanel { objectName: "panelUnderTest"; width: 640; height: 400 })", 640, 400, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(f.panel.get()));
        MarkdownBuffer* buffer = f.openInline(QStringLiteral("Plan.md"), "# Plan\n", QStringLiteral("a1"), QStringLiteral("c1"));
        // The text must differ from what was opened, or the document would be clean and the dot
        // awaited below would not show.
        buffer->textController()->setText(QStringLiteral("# Plan\n\nMore."));
        f.frames->pumpFrame();
        const QStringList order{"panelGlyphButton", "panelDirtyDot",    "panelViewModeToggle", "panelViewToggleDivider",
                                "panelCopyButton",  "panelSaveSlot",    "panelDownloadSlot",   "panelKebabDivider",
                                "panelKebab",       "panelConvertSlot", "panelCloseDivider",   "panelCloseButton"};
        QTRY_VERIFY(kit.item(QStringLiteral("panelDirtyDot"))->isVisible());
        QVERIFY(settleWindow(window));
        // Starts below 0 so that a first item at x = 0 passes. The comparison is strict, so two
        // items at the same x fail.
        double lastX = -1;
        for (const QString& name : order) {
            QQuickItem* item = kit.item(name);
            QVERIFY2(item && item->isVisible(), qPrintable(name));
            // Scene coordinates, since items with different parents can't be compared by their own
            // x.
            const double x = item->mapToScene(QPointF(0, 0)).x();
            QVERIFY2(x > lastX, qPrintable(name));
            lastX = x;
        }
        // Not a manuscript and no earlier versions listed: neither shows.
        QVERIFY(!kit.item(QStringLiteral("panelStudioSlot"))->isVisible());
        // An item can be visible although QML reported errors on the way, so the harness's list is
        // checked last.
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }
};

MORVANE_TEST(HeaderBarTest)
#include "header_bar_tests.moc"
