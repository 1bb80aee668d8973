// The panel's media views loaded on their own offscreen, over view models fed by the test's
// panel: the download-only page, the PDF's timed-out pane (which never starts the browser), the
// version history's rows, the export menu's scale dialog, and the gallery screenshots in both
// themes.

#include "media_fixture.h"

#include "features/side_panel/buffers/image_artifact.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "theme/app_theme.h"
#include "features/side_panel/panel/media/panel_web_view.h"
#include "features/side_panel/panel_media/deck_header_actions.h"
#include "features/side_panel/panel_media/pdf_view_model.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQmlContext>
#include <QTest>

using loopback::Reply;

namespace {
// Looks for the browser library among the files mapped into this process, so it also notices one
// loaded late by a QML import. The answer covers the whole process: a library loaded by an earlier
// test would still show up in a later one. A maps file that cannot be opened counts as not mapped.
bool browserMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// Listed oldest first. The last entry has the deck's own id, d1, which makes it the current
// version.
QByteArray threeVersions()
{
    return R"({"status":"success","data":[)"
           R"({"artifactId":"v1","fileName":"Quarterly review.dovrin.html","boundAt":"2026-11-02T09:00:00Z","downloadUrl":"u1"},)"
           R"({"artifactId":"v2","fileName":"Quarterly review.dovrin.html","boundAt":"2026-12-10T16:30:00Z","downloadUrl":"u2"},)"
           R"({"artifactId":"d1","fileName":"Quarterly review.dovrin.html","boundAt":"2026-12-17T05:00:00Z","downloadUrl":"u3"}]})";
}

// The gallery: the deck's two panes, the PDF and the Word file, and the deck's header actions
// whose version history opens beside them.
const QByteArray kGallery =
    "required property DeckHeaderActionsModel deck\n"
    "Rectangle { anchors.fill: parent; color: AppTheme.bg }\n"
    "Grid {\n"
    "x: 16; y: 16; columns: 2; spacing: 16\n"
    "MediaLoadingPane { width: 340; height: 300; text: \"Loading presentation…\"\n"
    "Rectangle { anchors.fill: parent; z: -1; color: AppTheme.documentCanvas } }\n"
    "MediaMessagePane { width: 340; height: 300; text: \"Couldn't load this presentation. Try again.\"\n"
    "Rectangle { anchors.fill: parent; z: -1; color: AppTheme.documentCanvas } }\n"
    "PdfArtifactView { objectName: \"pdf\"; width: 340; height: 300 }\n"
    "DownloadOnlyArtifactView { objectName: \"docx\"; width: 340; height: 300 }\n"
    "}\n"
    "DeckHeaderActions { objectName: \"actions\"; x: 740; y: 16; model: window.deck }\n";

// The deck's header actions loaded on their own over the given model.
const QByteArray kDeckActions = "required property DeckHeaderActionsModel deck\n"
                                "DeckHeaderActions { objectName: \"actions\"; model: window.deck }";

// The key must match the required property "deck" that the QML snippets declare; they pass it on
// to the actions as window.deck.
QVariantMap deckModel(DeckHeaderActions* actions)
{
    return {{QStringLiteral("deck"), QVariant::fromValue(actions)}};
}

// The panel is set after loading, so each view first comes up without one. The PDF view exposes
// the view model it works with as its "model" property, which the tests then drive directly.
void givePanel(QQuickItem* item, ArtifactPanelController* panel)
{
    item->setProperty("panel", QVariant::fromValue(panel));
}
} // namespace

class MediaViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, so the warning check covers
    // one test at a time and can fail a test whose own checks passed.
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    void downloadOnlyTitleIsCutAfterTwoLines()
    {
        MediaFixture f;
        f.openUrlFile<DocxArtifact>(DocumentFormat::docx, f.url(QStringLiteral("/f.docx")),
                                    QStringLiteral("Press release for the spring launch of the community library programme, with the "
                                                   "quotes from the mayor and the opening hours of every branch"),
                                    QStringLiteral("a1"));
        KitHarness kit(f.env.services());
        QVERIFY(kit.load("DownloadOnlyArtifactView { objectName: \"view\"; anchors.fill: parent }", 420, 500, "import Morvane.SidePanel\n"));
        givePanel(kit.item(QStringLiteral("view")), f.panel.get());
        QQuickItem* title = kit.item(QStringLiteral("downloadOnlyTitle"));
        // Waits, because the text is laid out again once the panel supplies the title. Two lines
        // alone could also be a title that just fits; only "truncated" shows that text was cut.
        QTRY_COMPARE(title->property("lineCount").toInt(), 2);
        QVERIFY(title->property("truncated").toBool());
    }

    void timedOutPdfStartsNoBrowser()
    {
        MediaFixture f;
        // The file has no backend id, and the fixture's freshUrl is unset too, so no fresh link
        // can replace this one and a 401 ends in the message pane.
        f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, f.url(QStringLiteral("/f.pdf")), QStringLiteral("Brief"), std::nullopt);
        KitHarness kit(f.env.services());
        QVERIFY(kit.load("PdfArtifactView { objectName: \"view\"; anchors.fill: parent }", 600, 500, "import Morvane.SidePanel\n"));
        QQuickItem* view = kit.item(QStringLiteral("view"));
        givePanel(view, f.panel.get());
        auto* vm = view->property("model").value<PdfViewModel*>();
        QVERIFY(vm);
        // Reported directly to the view model, since no browser is there to do it. It comes before
        // the event loop runs again, so the pane has already timed out when settle() lets pending
        // work go on.
        vm->onReceivedHttpError(401);
        QVERIFY(settle());
        QVERIFY(kit.item(QStringLiteral("pdfMessage"))->isVisible());
        QVERIFY(!kit.item(QStringLiteral("pdfLoading"))->isVisible());
        // Two separate checks: this web view made no page, and the browser library was not even
        // loaded into the process.
        QVERIFY(!qobject_cast<PanelWebView*>(kit.item(QStringLiteral("pdfWebView")))->hasPage());
        QVERIFY(!browserMapped());
    }

    void versionRows()
    {
        MediaFixture f;
        // The route has to be in place before the click, because opening the history is what
        // requests the versions.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"), Reply::json(200, threeVersions()));
        f.openDeck(f.url(QStringLiteral("/d.html")));
        const std::unique_ptr<DeckHeaderActions> deck = f.deckActions();
        KitHarness kit(f.env.services());
        QVERIFY(kit.load(kDeckActions, 900, 700, "import Morvane.SidePanel\n", deckModel(deck.get())));
        deck->setPanel(f.panel.get());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("deckVersionHistory"))));
        // The rows do not exist until the sheet opens. The first half of the condition keeps the
        // wait from calling isVisible() on a null item.
        QTRY_VERIFY(kit.item(QStringLiteral("versionRows")) && kit.item(QStringLiteral("versionRows"))->isVisible());
        QTRY_COMPARE(kit.items(QStringLiteral("versionOpen")).size(), 3);
        // The current row, first, offers no revert.
        QList<QQuickItem*> reverts = kit.items(QStringLiteral("versionRevert"));
        // Sorted by height on the screen, so that index 0 is the top row whatever order items()
        // returns.
        std::sort(reverts.begin(), reverts.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        // The current version's button exists but is hidden, so the count is 3 and not 2. That
        // version came last in the reply and stands first here: the sheet shows the newest at the
        // top.
        QCOMPARE(reverts.size(), 3);
        QVERIFY(!reverts[0]->isVisible());
        QVERIFY(reverts[1]->isVisible() && reverts[2]->isVisible());
    }

    // When the header is too narrow for its full bar, a kind's own actions (here the image's)
    // show their icons alone, so close stays inside the panel; each keeps its name. Widened, the
    // labels come back. (A deck's body would bring in the browser, which this binary keeps out.)
    void narrowHeaderShowsKindActionsAsIcons()
    {
        MediaFixture f;
        // The picture is made and encoded in memory, so the test needs no image file on disk.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/p.png"), Reply::text(200, png, "image/png"));
        f.openUrlFile<ImageArtifact>(DocumentFormat::image, f.url(QStringLiteral("/p.png")), QStringLiteral("Team photo"), QStringLiteral("img-1"));
        KitHarness kit(f.env.services());
        QVERIFY(kit.load("ArtifactPanel { objectName: \"panelUnderTest\"; width: 300; height: 240 }", 300, 240, "import Morvane.SidePanel\n"));
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(f.panel.get()));
        QTRY_VERIFY(kit.item(QStringLiteral("imageEdit")) && kit.item(QStringLiteral("imageEdit"))->isVisible());
        QQuickItem* edit = kit.item(QStringLiteral("imageEdit"));
        // Compactness is settled by the layout, which can come after the button appears, so this
        // waits where the checks after it need not.
        QTRY_VERIFY(edit->property("compact").toBool());
        QVERIFY(!edit->property("showsLabel").toBool());
        // The label keeps its text while it is not drawn, so the icon still has a name.
        QCOMPARE(edit->property("label").toString(), QStringLiteral("Edit"));
        QQuickItem* close = kit.item(QStringLiteral("panelCloseButton"));
        // Maps the button's right edge into the scene and compares it with the panel's width of
        // 300. On failure the measured position is printed.
        QTRY_VERIFY2(close->mapToScene(QPointF(close->width(), 0)).x() <= 300,
                     qPrintable(QString::number(close->mapToScene(QPointF(close->width(), 0)).x())));
        // Taken before the widening below, while the header is still narrow.
        saveGalleryShot(kit.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("panel_header_narrow_image.png"));

        // The panel was loaded with a fixed width and does not follow the window, so both have to
        // grow.
        kit.item(QStringLiteral("panelUnderTest"))->setWidth(900);
        kit.window()->resize(900, 240);
        QTRY_VERIFY(!edit->property("compact").toBool());
        QVERIFY(edit->property("showsLabel").toBool());
    }

    void pngExportAsksItsScale()
    {
        MediaFixture f;
        // The reply is a failure on purpose: the test is about the request that is sent, and about
        // the model leaving its exporting state after an error too.
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/export"), Reply::json(501, "{}"));
        f.openDeck(f.url(QStringLiteral("/d.html")));
        const std::unique_ptr<DeckHeaderActions> deck = f.deckActions();
        KitHarness kit(f.env.services());
        QVERIFY(kit.load(kDeckActions, 900, 700, "import Morvane.SidePanel\n", deckModel(deck.get())));
        deck->setPanel(f.panel.get());
        auto* model = kit.item(QStringLiteral("actions"))->property("model").value<DeckHeaderActions*>();
        // The view must work on the very object the test holds, or the calls below would drive a
        // model that the view does not show.
        QCOMPARE(model, deck.get());
        // Choosing PNG opens the scale dialog first; the request goes out once its export button
        // is clicked.
        model->choose(DeckHeaderActions::ExportTarget::Png);
        QTRY_VERIFY(kit.item(QStringLiteral("pngScale2")) && kit.item(QStringLiteral("pngScale2"))->isVisible());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("pngScale2"))));
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("pngScaleExport"))));
        QTRY_COMPARE(f.env.server().count(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/export")), 1);
        const auto sent = f.env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/export")).first();
        QCOMPARE(sent.queryValue(QStringLiteral("format")), QStringLiteral("png"));
        // Compared as a number, so "2" and "2.0" are both accepted.
        QCOMPARE(sent.queryValue(QStringLiteral("scale")).toDouble(), 2.0);
        // The server counts the request before the client has handled the reply, so the end of the
        // export has to be waited for.
        QTRY_VERIFY(!model->exporting());
    }

    // The deck's loading and message panes, the PDF strip over its timed-out pane, a
    // download-only Word file and the version history with three rows.
    void gallery()
    {
        MediaFixture f;
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"), Reply::json(200, threeVersions()));
        const std::unique_ptr<DeckHeaderActions> deck = f.deckActions();
        KitHarness kit(f.env.services());
        QVERIFY(kit.load(kGallery, 1240, 660, "import Morvane.SidePanel\n", deckModel(deck.get())));
        // One panel serves all the views in turn. Each view gets the panel right after its own
        // kind of file is opened, so moving an open or a givePanel would pair a view with the
        // wrong file.
        f.openUrlFile<PdfArtifact>(DocumentFormat::pdf, f.url(QStringLiteral("/f.pdf")), QStringLiteral("Board brief"), std::nullopt);
        QQuickItem* pdf = kit.item(QStringLiteral("pdf"));
        givePanel(pdf, f.panel.get());
        // Has to come before the Word file is opened, while the PDF is still the file the panel
        // shows.
        pdf->property("model").value<PdfViewModel*>()->onReceivedHttpError(410);
        f.openUrlFile<DocxArtifact>(DocumentFormat::docx, f.url(QStringLiteral("/f.docx")), QStringLiteral("Press release"),
                                    QStringLiteral("a2"));
        givePanel(kit.item(QStringLiteral("docx")), f.panel.get());
        f.openDeck(f.url(QStringLiteral("/d.html")));
        deck->setPanel(f.panel.get());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("deckVersionHistory"))));
        QTRY_COMPARE(kit.items(QStringLiteral("versionOpen")).size(), 3);
        // The sheet is fetched as a plain QObject and not through item(), so its position is set
        // by property name.
        QObject* sheet = kit.object(QStringLiteral("deckVersionHistorySheet"));
        QVERIFY(sheet);
        // Without this the sheet's dimming would darken the other panes in the screenshots.
        sheet->setProperty("dim", false);
        // Lines the sheet up with the header actions at x 740, and the y of 70 puts it below them.
        sheet->setProperty("x", 740);
        sheet->setProperty("y", 70);
        QVERIFY(settle());
        // Both pictures come from the same scene. The theme is switched in place, and settle()
        // lets the new colours be applied before the window is captured.
        for (const bool dark : {false, true}) {
            AppTheme::of(kit.services()).setDark(dark);
            QVERIFY(settle());
            const QString name = dark ? QStringLiteral("media_views_dark.png") : QStringLiteral("media_views_light.png");
            QVERIFY(!saveGalleryShot(kit.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), name).isNull());
        }
        // Checked last, so it covers the whole gallery. A deck is open in the panel by now, but
        // only its header actions and panes are loaded, not the view that would need the browser.
        QVERIFY(!browserMapped());
    }
};

MORVANE_TEST(MediaViewsTest)
#include "media_views_test.moc"
