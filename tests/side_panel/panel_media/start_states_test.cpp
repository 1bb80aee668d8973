// What the deck, history and office views hold before anything has happened, the text forms
// of the export targets and the history's states, and the export menu going with its header.

#include "media_fixture.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/side_panel/panel_media/deck_header_actions.h"
#include "features/side_panel/panel_media/deck_version_history.h"
#include "features/side_panel/panel_media/deck_view_model.h"
#include "features/side_panel/panel_media/download_only_view_model.h"

#include <QTest>

class MediaStartStatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh deck view is loading, has read neither slide index nor count, and is neither
    // failed nor timed out; a fresh history is loading with no versions.
    void freshViews()
    {
        MediaFixture f;
        f.env.server().setHeld(true);
        f.openDeck(f.url(QStringLiteral("/d.html")));
        DeckViewModel deck;
        deck.setPanel(f.panel.get());
        QCOMPARE(deck.viewState(), ExpiringPageViewModel::ViewState::Loading);
        QVERIFY(!deck.currentSlideValue().isValid() && !deck.totalSlidesValue().isValid());
        QVERIFY(!deck.loadError() && !deck.expired());
        QCOMPARE(deck.reloadCounter(), 0);
        QVERIFY(!deck.showsOverlay());

        DeckHeaderActions actions;
        actions.setPanel(f.panel.get());
        QVERIFY(!actions.saving() && !actions.exporting());
        DeckVersionHistory history;
        QCOMPARE(history.loadState(), DeckVersionHistory::LoadState::Loading);
        history.setCaller(&actions);
        QCOMPARE(history.loadState(), DeckVersionHistory::LoadState::Loading);
        QVERIFY(history.versions().isEmpty() && history.rows().isEmpty());
    }

    void textForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("expected");
        using T = DeckHeaderActions::ExportTarget;
        using S = DeckVersionHistory::LoadState;
        QTest::newRow("pptx") << DeckHeaderActions::textForm(T::Pptx) << "_DeckExportTarget.pptx";
        QTest::newRow("pdf") << DeckHeaderActions::textForm(T::Pdf) << "_DeckExportTarget.pdf";
        QTest::newRow("png") << DeckHeaderActions::textForm(T::Png) << "_DeckExportTarget.png";
        QTest::newRow("loading") << DeckVersionHistory::textForm(S::Loading) << "_LoadState.loading";
        QTest::newRow("loaded") << DeckVersionHistory::textForm(S::Loaded) << "_LoadState.loaded";
        QTest::newRow("empty") << DeckVersionHistory::textForm(S::Empty) << "_LoadState.empty";
        QTest::newRow("error") << DeckVersionHistory::textForm(S::Error) << "_LoadState.error";
    }
    void textForms()
    {
        QFETCH(QString, form);
        QFETCH(QString, expected);
        QCOMPARE(form, expected);
    }

    // A Word and a PowerPoint file of one title: the same page but for the format and the line.
    void officeFilesOfOneTitle()
    {
        MediaFixture f;
        f.openUrlFile<DocxArtifact>(DocumentFormat::docx, f.url(QStringLiteral("/f.docx")), QStringLiteral("Launch"), QStringLiteral("a1"));
        DownloadOnlyViewModel docx;
        docx.setPanel(f.panel.get());
        f.openUrlFile<PptxArtifact>(DocumentFormat::pptx, f.url(QStringLiteral("/f.pptx")), QStringLiteral("Launch"), QStringLiteral("a1"));
        DownloadOnlyViewModel pptx;
        pptx.setPanel(f.panel.get());
        QCOMPARE(pptx.title(), docx.title());
        QCOMPARE(pptx.iconName(), docx.iconName());
        QCOMPARE(docx.subtitle(), QStringLiteral("Ready to download. Word documents open in Word or Pages."));
        QCOMPARE(pptx.subtitle(), QStringLiteral("Ready to download. Presentations open in PowerPoint or Keynote."));
    }

    // The header goes (the panel closes) while its export menu is open: the menu goes too.
    void exportMenuGoesWithItsHeader()
    {
        MediaFixture f;
        f.openDeck(f.url(QStringLiteral("/d.html")));
        const std::unique_ptr<DeckHeaderActions> deck = f.deckActions();
        KitHarness kit(f.env.services());
        QVERIFY(kit.load("required property DeckHeaderActionsModel deck\n"
                         "Loader { objectName: \"host\"; active: true; sourceComponent: Component { DeckHeaderActions { objectName: \"actions\"; model: window.deck } } }",
                         900, 600, "import Morvane.SidePanel\n", {{QStringLiteral("deck"), QVariant::fromValue(deck.get())}}));
        deck->setPanel(f.panel.get());
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("deckExport"))));
        QTRY_COMPARE(kit.items(QStringLiteral("menuRow")).size(), 3);
        QVERIFY(kit.item(QStringLiteral("menuRows"))->isVisible());
        kit.item(QStringLiteral("host"))->setProperty("active", false);
        QTRY_VERIFY(!kit.item(QStringLiteral("menuRows")));
        QVERIFY(settle());
        QVERIFY(kit.items(QStringLiteral("menuRow")).isEmpty());
    }
};

MORVANE_TEST(MediaStartStatesTest)
#include "start_states_test.moc"
