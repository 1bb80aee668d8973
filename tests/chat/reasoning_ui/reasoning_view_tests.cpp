/*
 * Loads small QML snippets into a real window and checks what a reader would see and click. Each
 * test builds its own kit, finds items by objectName, drives them by mouse clicks or property
 * writes, then reads back their properties. Items that may appear a little after a change are
 * awaited with QTRY_VERIFY, and the checks that follow rely on that wait.
 */
#include "reasoning_ui_tests.h"

#include "support/card_view.h"
#include "support/test_main.h"
#include "features/chat/markdown/markdown_text_item.h"

#include <QQmlProperty>
#include <QTextBlock>
#include <QTextDocument>

namespace {
// Two steps that differ where the tests look: the tool step has a call id, an ok status and a
// digest, while "Saving" has none of them, so its row is keyed by its message. The turn is pending
// and carries no duration label.
const QByteArray kTwoStepTurn = R"QML(
    ReasoningBox {
        objectName: "box"
        width: 400
        pending: true
        metadataJson: '{"role":"assistant","thinkingSegments":[{"roundIndex":0,"reasoning":"Looking at goals","steps":[{"type":"tool_execution","message":"Searching news","toolName":"search_news","toolCallId":"t1","status":"ok","durationMs":1200,"resultDigest":"3 hits"},{"type":"status","message":"Saving","icon":"settings"}]}]}'
    }
)QML";
} // namespace

// Run by Qt Test after each test function, so the check need not be repeated in each of them.
void ReasoningViewTest::cleanup() { NO_QML_WARNINGS(); }

// The live line opens into the rows; the first answer text settles the turn and collapses it.
void ReasoningViewTest::boxOpensAndCollapsesWhenTheTurnSettles()
{
    OwnRootKit kit;
    QVERIFY2(kit.load(kTwoStepTurn), qPrintable(kit.errors()));
    QQuickItem* box = kit.item(QStringLiteral("box"));
    QVERIFY(box);
    QVERIFY(kit.item(QStringLiteral("reasoningLiveText"))->isVisible());
    QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("reasoningToggle"))));
    QVERIFY(box->property("expanded").toBool());
    QTRY_VERIFY(kit.item(QStringLiteral("timelineRow_round_0_step_t1")));
    QVERIFY(kit.item(QStringLiteral("timelineRow_round_0_reasoning")));

    // pending stays true here, so it is the arrival of content alone that settles the turn.
    box->setProperty("hasContent", true);
    QVERIFY(!box->property("expanded").toBool());
    QQuickItem* settled = kit.item(QStringLiteral("reasoningSettledText"));
    QVERIFY(settled->isVisible());
    // No "Thought for" part, as the metadata has no label for the turn; the step's own 1200 ms is
    // not used in its place.
    QCOMPARE(settled->property("text").toString(), QStringLiteral("2 steps"));
}

void ReasoningViewTest::stepWithoutDigestDoesNotOpen()
{
    OwnRootKit kit;
    QVERIFY2(kit.load(kTwoStepTurn), qPrintable(kit.errors()));
    QQuickItem* box = kit.item(QStringLiteral("box"));
    box->setProperty("pending", false);
    // Set after the turn has settled, because settling closes an open box, as the test above
    // shows.
    box->setProperty("expanded", true);
    QTRY_VERIFY(kit.item(QStringLiteral("timelineRow_round_0_step_Saving")));
    const QList<QQuickItem*> toggles = kit.items(QStringLiteral("stepToggle"));
    // Both rows have a toggle; the step without a digest has its own disabled rather than left
    // out, so the enabled ones are counted next.
    QCOMPARE(toggles.size(), 2);
    int openable = 0;
    for (QQuickItem* toggle : toggles) openable += toggle->property("enabled").toBool() ? 1 : 0;
    QCOMPARE(openable, 1);
    // A settled turn shows no spinner for a step that never finished.
    for (QQuickItem* spinner : kit.items(QStringLiteral("statusSpinner"))) QVERIFY(!spinner->isVisible());
}

void ReasoningViewTest::resolvedBarOpensToItsDetails()
{
    QObject cards; // outlives the window
    OwnRootKit kit;
    // Owned by cards, which is declared before the kit and so is destroyed after it; the QML bar
    // holds this state until its window goes.
    QObject* bar = madeCardState(kit.services(), ChatRowKind::ResolvedBar, &cards);
    QVERIFY(bar);
    QVERIFY2(kit.load(R"QML(
        required property ResolvedInterruptModel bar
        ResolvedInterruptBar {
            objectName: "bar"
            width: 400
            cardState: window.bar
            content: "Add the goal Grow?"
            metadataJson: '{"type":"interrupt","interruptStatus":"RESOLVED","payloadKind":"goal-proposal-v1","resolutionKind":"approved","resolvedBy":"Ana","resolvedEntityNames":["Grow"]}'
        }
    )QML", 1000, 800, {}, {{QStringLiteral("bar"), QVariant::fromValue(bar)}}),
             qPrintable(kit.errors()));
    QCOMPARE(kit.item(QStringLiteral("resolvedWord"))->property("text").toString(), QStringLiteral("Approved"));
    // The quote does not exist while the bar is closed, so its later presence proves that the
    // click built the details.
    QVERIFY(!kit.item(QStringLiteral("resolvedQuote")));
    QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("resolvedToggle"))));
    QTRY_VERIFY(kit.item(QStringLiteral("resolvedQuote")));
    QCOMPARE(kit.item(QStringLiteral("resolvedEntityLink"))->property("text").toString(), QStringLiteral("Open in Goals"));
    QCOMPARE(kit.item(QStringLiteral("resolvedDetail_resolver"))->property("text").toString(), QStringLiteral("Approved by Ana"));
}


// A settled round's thought text is markdown in the reasoning style and the muted colour: list
// numbers drawn beside the text, inline code on the white tint of text with its own colour.
void ReasoningViewTest::settledThoughtIsRenderedMarkdown()
{
    OwnRootKit kit;
    QVERIFY2(kit.load(R"QML(
        ReasoningRowContent {
            width: 400
            expanded: true
            headline: "Compare"
            text: "Check `reach`:\n\n1. first\n2. second"
        }
    )QML"), qPrintable(kit.errors()));
    MarkdownTextItem* body = nullptr;
    // The assignment sits inside the condition so that each retry looks the item up again and body
    // holds the one finally found.
    QTRY_VERIFY((body = qobject_cast<MarkdownTextItem*>(kit.item(QStringLiteral("markdownText")))) != nullptr);
    // The list numbers are missing from the plain text because they are drawn, not stored; the
    // backticks are consumed as markup.
    QCOMPARE(body->plainText(), QStringLiteral("Check reach:\nfirst\nsecond"));
    const QTextBlock first = body->document()->begin();
    // A 12.5 font size times a 1.45 line factor, which is 18.125.
    QCOMPARE(first.blockFormat().lineHeight(), 12.5 * 1.45);
    auto run = first.begin();
    // A block splits into fragments where the format changes: "Check " is the first, the inline
    // code the second.
    ++run;
    QCOMPARE(run.fragment().text(), QStringLiteral("reach"));
    const QColor tint = run.fragment().charFormat().background().color();
    // rgb() leaves alpha out, so the colour is compared here and the opacity separately, with a
    // tolerance for the rounding of stored colour channels.
    QCOMPARE(tint.rgb(), QColor(Qt::white).rgb());
    QVERIFY(qAbs(tint.alphaF() - 0.2) < 0.01);
}

MORVANE_TEST(ReasoningViewTest)
