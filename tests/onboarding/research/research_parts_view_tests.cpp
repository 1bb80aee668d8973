// The research page's pieces of view on their own: the choice row at 380 px and just below,
// the chapter accordion's taps, the microphone and the free-text field through a dictation,
// and a failed piece's card.

#include "onboarding/onboarding_shell.h"
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "features/onboarding/research/research_page_rules.h"
#include "features/onboarding/walker/substeps/research_confirm_card.h"

#include <QTest>

namespace {

// Walks up the parents, so an item inside a hidden container counts as not shown even if it is
// visible itself. For a null item the loop does not run and the result is false, which means a
// negated check holds for a null pointer too.
bool shownItem(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible()) return false;
    return item != nullptr;
}

} // namespace

// Tests single QML components without a controller or a server. Each test loads a snippet into a
// window of its own, where properties declared on the window count the component's signals, for
// example window.retries++. The test then clicks with the mouse and reads the counters back, so it
// sees what the component asks of its owner and not what the owner would do about it.
class ResearchPartsViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From 380 px the three buttons in a row, below it "Answer" and the kebab; without a retry
    // "Try again" is greyed and inert in both, and "Skip for now" still works.
    void pieceControls_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        // The limit itself belongs to the wide layout. The two widths differ by 0.1, and the
        // snippet writes them with one decimal so that 379.9 is not rounded up to 380.
        QTest::newRow("380") << 380.0 << true;
        QTest::newRow("379.9") << 379.9 << false;
    }
    void pieceControls()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        OwnRootKit h;
        QVERIFY2(h.load("property int retries: 0\nproperty int skips: 0\n"
                        "ResearchPieceControls { objectName: \"controls\"; x: 20; y: 20; width: " + QByteArray::number(width, 'f', 1)
                        + "; retryAllowed: false; onRetryRequested: window.retries++; onSkipRequested: window.skips++ }",
                        1000, 800, kOnboardingImports),
                 qPrintable(h.errors()));
        QCOMPARE(shownItem(h.item("pieceControlsWide")), wide);
        QCOMPARE(shownItem(h.item("pieceControlsNarrow")), !wide);
        QObject* window = h.window();
        if (wide) {
            QQuickItem* retry = h.item("pieceRetry");
            QVERIFY(!retry->isEnabled());
            // The click lands on the disabled button and must leave the retries at 0; the one on
            // "Skip for now" after it shows that clicks do get through.
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(retry));
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("pieceSkip")));
        } else {
            QObject* menu = h.object("pieceKebabMenu");
            QVERIFY(menu);
            // The order of the entries is fixed here: retry at 0, skip at 1. Both stay in the
            // menu, and a retry that is not allowed is only greyed.
            const QVariantList items = menu->property("items").toList();
            QCOMPARE(items.at(0).toMap().value("enabled").toBool(), false);
            QCOMPARE(items.at(1).toMap().value("enabled").toBool(), true);
            QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("pieceKebabButton")));
            QTRY_VERIFY(menu->property("visible").toBool());
            // Emits the menu's signal directly, which goes round the greyed entry. The controls
            // themselves must therefore refuse "retry" when it is not allowed, while "skip" by the
            // same route is passed on.
            QMetaObject::invokeMethod(menu, "selected", Q_ARG(QVariant, QVariant(QStringLiteral("retry"))));
            QMetaObject::invokeMethod(menu, "selected", Q_ARG(QVariant, QVariant(QStringLiteral("skip"))));
        }
        QVERIFY(settle());
        QCOMPARE(window->property("retries").toInt(), 0);
        QCOMPARE(window->property("skips").toInt(), 1);
    }

    // Done and forced open: open, no mark, taps ignored; done: folded with the mark, a tap asks
    // to reopen; not done: open and taps ignored.
    void chapterAccordion_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("forced");
        // "open" is expected both before and after the tap, and "reopens" is the number of
        // requests from that one tap.
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("reopens");
        QTest::newRow("done and forced open") << true << true << true << 0;
        QTest::newRow("done") << true << false << false << 1;
        QTest::newRow("not done") << false << false << true << 0;
    }
    void chapterAccordion()
    {
        QFETCH(bool, done);
        QFETCH(bool, forced);
        QFETCH(bool, open);
        QFETCH(int, reopens);
        OwnRootKit h;
        QVERIFY2(h.load("property int reopens: 0\nResearchChapterAccordion { objectName: \"chapter\"; x: 20; y: 20; width: 500;"
                        " title: \"Where you operate\"; done: " + QByteArray(done ? "true" : "false") + "; forceOpen: "
                        + QByteArray(forced ? "true" : "false") + "; onReopenRequested: window.reopens++\n"
                        " Text { objectName: \"chapterBody\"; text: \"rows\" } }",
                        1000, 800, kOnboardingImports),
                 qPrintable(h.errors()));
        QQuickItem* chapter = h.item("chapter");
        QCOMPARE(chapter->property("open").toBool(), open);
        // The mark belongs to the folded state: a done chapter that is forced open, as after a
        // failed commit, does not show it.
        QCOMPARE(shownItem(h.item("chapterDoneMark")), done && !forced);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("accordionHeader")));
        QVERIFY(settle());
        QCOMPARE(h.window()->property("reopens").toInt(), reopens);
        // Still the same after the tap, even for the folded chapter: the accordion only asks to be
        // reopened, and since the window here merely counts the request, "done" stays true and it
        // stays folded.
        QCOMPARE(chapter->property("open").toBool(), open);
    }

    // The field gives way while recording; the spinner while connecting, stopping or
    // transcribing; the mic otherwise.
    void micAndField_data()
    {
        // The state is an int because its number is written into the QML text as the value of
        // micState.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("idle") << int(ResearchMicState::Idle) << true << false << "mic";
        QTest::newRow("recording") << int(ResearchMicState::Recording) << false << false << "close";
        // The empty glyph means that no icon name is checked: the spinner takes the icon's place.
        // The text field is already back at this point, unlike while recording.
        QTest::newRow("stopping") << int(ResearchMicState::Busy) << true << true << "";
    }
    void micAndField()
    {
        QFETCH(int, state);
        QFETCH(bool, field);
        QFETCH(bool, spinner);
        QFETCH(QString, glyph);
        OwnRootKit h;
        QVERIFY2(h.load("property int taps: 0\nResearchSharedTextbox { x: 20; y: 20; width: 600; micState: " + QByteArray::number(state)
                        + "; onMicTapped: window.taps++ }",
                        1000, 800, kOnboardingImports),
                 qPrintable(h.errors()));
        QCOMPARE(shownItem(h.item("research-page-free-text")), field);
        // The recording view is the exact counterpart of the field: one of the two is shown in
        // each state, never both.
        QCOMPARE(shownItem(h.item("research-page-free-text-recording")), !field);
        QCOMPARE(shownItem(h.item("researchPageMicSpinner")), spinner);
        QCOMPARE(shownItem(h.item("researchPageMicGlyph")), !spinner);
        if (!glyph.isEmpty()) QCOMPARE(h.item("researchPageMicGlyph")->property("name").toString(), glyph);
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item("researchPageMic")));
        // The tap is passed on in all three states, even while the spinner turns, so it is the
        // owner of the textbox that has to decide what a tap means then.
        QCOMPARE(h.window()->property("taps").toInt(), 1);
    }

    // A failed piece with an empty message: the chip, the explanation and the controls, no
    // message line.
    void failedCardWithoutMessage()
    {
        OwnRootKit h;
        // The title, label and explanation are filled in and only the message is empty, so a
        // missing message line can come from nothing else. No editor and no "Looks right" are
        // expected, since a failed piece has nothing to edit or approve.
        const QByteArray card = "ResearchSectionCard { x: 20; y: 20; width: 600; pieceTitle: \"What you sell\"\n"
                                "load: ResearchPiece.Error; stateLabel: \"Couldn't load\"; stateTone: ElegantTone.Critical\n"
                                "explanation: \"I had trouble loading this.\"; message: \"\"; needsChoice: true }";
        QVERIFY2(h.load(card, 1000, 800, kOnboardingImports),
                 qPrintable(h.errors()));
        QVERIFY(shownItem(h.item("pieceChip")));
        QVERIFY(shownItem(h.item("pieceExplanation")));
        QVERIFY(shownItem(h.item("pieceControls")));
        QVERIFY(!shownItem(h.item("pieceMessage")));
        QVERIFY(!shownItem(h.item("pieceEditorBox")));
        QVERIFY(!shownItem(h.item("pieceLooksRight")));
    }
};

MORVANE_TEST(ResearchPartsViewTest)

#include "research_parts_view_tests.moc"
