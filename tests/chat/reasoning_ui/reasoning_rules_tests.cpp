/*
 * Checks the rules behind the reasoning box and the resolved interrupt bar as plain values, with
 * no window or QML. Qt Test runs each test slot once per row its _data slot adds, and the slot
 * fetches columns by name, so the names and types given to addColumn must match its QFETCH lines.
 * Two builders make steps and rounds whose row keys can be predicted. Views, timeline entries and
 * detail maps are flattened to short strings before the comparison, so one table row can hold the
 * whole expectation.
 */
#include "reasoning_ui_tests.h"

#include "support/test_main.h"

#include "features/chat_cards/interrupts/resolved_interrupt.h"
#include "features/chat/reasoning/reasoning_timeline.h"
#include "theme/ui/icons.h"

namespace rt = reasoning_timeline;

namespace {
// The message doubles as the tool call id, so "s0" in round 0 gets the row key round_0_step_s0;
// messages within a round must differ for their keys to differ. A step left without a status
// counts as still running: the summary does not count it as done, and a live timeline animates it.
ThinkingStep timelineStep(const QString& message, std::optional<QString> status = std::nullopt, std::optional<qint64> ms = std::nullopt,
                          std::optional<QString> tool = std::nullopt)
{
    ThinkingStep s;
    s.message = message;
    s.status = std::move(status);
    s.durationMs = ms;
    s.toolName = std::move(tool);
    s.toolCallId = message;
    return s;
}

// The braces fill the round by position: index, reasoning, steps, although the parameters here put
// steps before reasoning.
ThinkingRound timelineRound(qint64 index, QList<ThinkingStep> steps, std::optional<QString> reasoning = std::nullopt)
{
    return ThinkingRound{index, std::move(reasoning), std::move(steps)};
}
} // namespace

void ReasoningRulesTest::durations_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("999") << qint64(999) << "999ms";
    QTest::newRow("1000") << qint64(1000) << "1.0s";
    // Still under 10000, so it keeps one decimal, and 9.96 s rounds to 10.0.
    QTest::newRow("9960 rounds up in its band") << qint64(9960) << "10.0s";
    QTest::newRow("10000") << qint64(10000) << "10s";
    // The band is chosen before rounding: 59.6 s is under a minute and stays in seconds, even
    // though it rounds to 60.
    QTest::newRow("59600") << qint64(59600) << "60s";
    QTest::newRow("60000") << qint64(60000) << "1m";
    QTest::newRow("65400") << qint64(65400) << "1m 5s";
    // Rounding to whole seconds comes before the split into minutes: 119.6 s becomes 120 s, which
    // is 2m with the zero seconds dropped. Splitting first could give "1m 60s".
    QTest::newRow("119600") << qint64(119600) << "2m";
}

void ReasoningRulesTest::durations()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(rt::formatDurationMs(ms), text);
}

void ReasoningRulesTest::summaryLine_data()
{
    QTest::addColumn<QList<ThinkingRound>>("rounds");
    QTest::addColumn<int>("sources");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("duration"); // empty: none
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<QString>("shape");    // "none", "status" or "summary" (o: openable)
    QTest::addColumn<QString>("line");

    // One step is ok, one has no status and one is executing, hence the 1/3 below. The web_search
    // tool name on the first step is what turns "Working on 3 tasks" into "Checking 3 sources".
    const QList<ThinkingStep> search{timelineStep("a", "ok", {}, "web_search"), timelineStep("b"), timelineStep("c", "executing")};
    const QList<ThinkingStep> tasks{timelineStep("a", "ok"), timelineStep("b"), timelineStep("c")};
    QTest::newRow("settled, nothing") << QList<ThinkingRound>{} << 0 << "" << "" << false << "none" << "";
    // A label is enough for a summary line, but without rounds there is nothing to open, so the
    // shape has no "o".
    QTest::newRow("settled, a label alone") << QList<ThinkingRound>{} << 0 << "" << "Thought for 3s" << false << "summary" << "Thought for 3s";
    QTest::newRow("settled summary") << QList<ThinkingRound>{timelineRound(0, {timelineStep("Plan", "ok")})} << 1 << "" << "Thought for 12s"
                                     << false << "summary o" << "Thought for 12s · 1 step · 1 source";
    // Once settled, the status text gives way to a fixed phrase; the live row with a status shows
    // its text as it is.
    QTest::newRow("settled, a status only") << QList<ThinkingRound>{} << 0 << "Saving" << "" << false << "status" << "Thought for a moment";
    QTest::newRow("live, nothing yet") << QList<ThinkingRound>{} << 0 << "" << "" << true << "summary" << "Thinking";
    QTest::newRow("live, a status only") << QList<ThinkingRound>{} << 0 << "Reading your goals" << "" << true << "status"
                                         << "Reading your goals";
    // The 3 counts steps, not the sources column, which is 0 here.
    QTest::newRow("live source search") << QList<ThinkingRound>{timelineRound(0, search)} << 0 << "" << "" << true << "summary o"
                                        << "Checking 3 sources · 1/3";
    QTest::newRow("live tasks") << QList<ThinkingRound>{timelineRound(0, tasks)} << 0 << "" << "" << true << "summary o"
                                << "Working on 3 tasks · 1/3";
    // A lone step is named by its message instead of being counted.
    QTest::newRow("live, one step") << QList<ThinkingRound>{timelineRound(0, {timelineStep("Looking up")})} << 0 << "" << "" << true
                                    << "summary o" << "Looking up";
    // With no steps to name, the line comes from the reasoning, cut at the line break and trimmed
    // of its leading spaces.
    QTest::newRow("live, reasoning's first line")
        << QList<ThinkingRound>{timelineRound(0, {}, QStringLiteral("  First idea\nthen more"))} << 0 << "" << "" << true << "summary o"
        << "First idea";
    // streaming is still true, but the duration label wins: the steps are totalled as "3 steps"
    // with no 1/3 progress, though just one of them is ok.
    QTest::newRow("a label settles a live turn")
        << QList<ThinkingRound>{timelineRound(0, tasks)} << 0 << "" << "Thought for 2s" << true << "summary o" << "Thought for 2s · 3 steps";
}

void ReasoningRulesTest::summaryLine()
{
    QFETCH(QList<ThinkingRound>, rounds);
    QFETCH(int, sources);
    QFETCH(QString, status);
    QFETCH(QString, duration);
    QFETCH(bool, streaming);
    QFETCH(QString, shape);
    QFETCH(QString, line);
    // An empty duration cell has to become nullopt, because an empty string inside the optional
    // would still count as a label that is present.
    rt::BoxInput input{rounds, sources, status, duration.isEmpty() ? std::nullopt : std::optional<QString>(duration), streaming, false};
    const rt::BoxView view = rt::boxView(input);
    // Indexed by view.kind, so the enum must run none, status, summary from 0, and a new kind
    // needs a word here too.
    const char* kinds[] = {"none", "status", "summary"};
    QCOMPARE(QString::fromLatin1(kinds[view.kind]) + (view.openable ? QStringLiteral(" o") : QString()), shape);
    QCOMPARE(view.line, line);
}

void ReasoningRulesTest::timelineRows_data()
{
    QTest::addColumn<QList<ThinkingRound>>("rounds");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QStringList>("rows"); // key, and "+" when the row enters animated

    QList<ThinkingStep> five;
    for (int i = 0; i < 5; ++i) five << timelineStep(QStringLiteral("s%1").arg(i), "ok", 10);
    QTest::newRow("one round: a row per step") << QList<ThinkingRound>{timelineRound(0, five)} << false
                                               << QStringList{"round_0_step_s0", "round_0_step_s1", "round_0_step_s2", "round_0_step_s3",
                                                              "round_0_step_s4"};
    // The same five steps got a row each when their round stood alone; with a second round after
    // it, the first folds into one batch key. The later round, with one step, keeps its row, and
    // its reasoning comes first.
    QTest::newRow("two rounds: a batch, then a step")
        << QList<ThinkingRound>{timelineRound(0, five), timelineRound(1, {timelineStep("t", "ok")}, QStringLiteral("Then"))} << false
        << QStringList{"round_0_batch", "round_1_reasoning", "round_1_step_t"};
    // The bound is 800 ms inclusive: a finished step of 800 animates, one of 799 does not. A step
    // without a status animates with no duration at all.
    QTest::newRow("live: running and slow steps enter, quick ones appear")
        << QList<ThinkingRound>{timelineRound(0, {timelineStep("run"), timelineStep("slow", "ok", 800), timelineStep("quick", "ok", 799)})}
        << true << QStringList{"round_0_step_run+", "round_0_step_slow+", "round_0_step_quick"};
}

void ReasoningRulesTest::timelineRows()
{
    QFETCH(QList<ThinkingRound>, rounds);
    QFETCH(bool, live);
    QFETCH(QStringList, rows);
    QStringList keys;
    // Order counts as well as content, since the two lists are compared position by position.
    for (const rt::Entry& entry : rt::entries(rounds, live)) keys << entry.key + (entry.animate ? QStringLiteral("+") : QString());
    QCOMPARE(keys, rows);
}

void ReasoningRulesTest::resolvedBars_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("details"); // kind: text [| link or tag or project]

    // The word follows resolutionKind, which is absent here, so it stays "Resolved"; the expiry
    // shows in the details, through interruptStatus. Neither the content nor the resolved time
    // gets a row.
    QTest::newRow("expired without a kind")
        << R"({"type":"interrupt","interruptStatus":"EXPIRED","resolvedAt":"2025-03-05T15:07:00"})" << "⏰ This action has expired"
        << "Resolved" << QStringList{"expired: Action expired (no response)"};
    QTest::newRow("approved by a colleague")
        << R"({"interruptStatus":"RESOLVED","resolutionKind":"approved","resolvedBy":"Ana","resolvedAt":"2025-03-05T15:07:00"})"
        << "Add the goal?" << "Approved"
        << QStringList{"resolver: Approved by Ana", "time: 5 Mar 2025 at 3:07 PM", "quote: Add the goal?"};
    // The time row is kept with empty text rather than dropped, and empty content adds no quote
    // row.
    QTest::newRow("an unreadable time leaves the line blank")
        << R"({"interruptStatus":"RESOLVED","resolutionKind":"declined","resolvedAt":"soon"})" << "" << "Declined"
        << QStringList{"time: "};
    // Selected values are shown by their option labels, so a and b become Alpha and Beta, while z
    // matches no option and appears as it is. The free text is trimmed, then quoted.
    QTest::newRow("question answered with options and text")
        << R"({"interruptStatus":"RESOLVED","payloadKind":"question-card-v1","resolutionKind":"answered","payload":{"options":[{"value":"a","label":"Alpha"},{"value":"b","label":"Beta"}]},"resolutionPayload":{"selectedValues":["a","b","z"],"freeText":" soon "}})"
        << "" << "Answered" << QStringList{R"(summary: Alpha • Beta • z — "soon")"};
    // The link leads to the general /goals route, as there is no id to point at.
    QTest::newRow("goal with a name and no ids")
        << R"({"interruptStatus":"RESOLVED","payloadKind":"goal-proposal-v1","resolutionKind":"approved","resolvedEntityNames":["Grow"]})"
        << "" << "Approved" << QStringList{"gap: ", "entity: Grow | Open in Goals /goals"};
    // The number 7 among the names is skipped. Saga takes the one id, p1, and Tale still gets its
    // link with an empty project id, hence the trailing space.
    QTest::newRow("story projects with fewer ids than names")
        << R"({"interruptStatus":"RESOLVED","payloadKind":"story-project-proposal-v1","resolutionKind":"approved","resolvedEntityIds":["p1"],"resolvedEntityNames":["Saga",7,"Tale"]})"
        << "" << "Approved" << QStringList{"gap: ", "studio: Saga | Open studio p1", "studio: Tale | Open studio "};
    QTest::newRow("a manuscript edit names what it updated")
        << R"({"interruptStatus":"RESOLVED","payloadKind":"manuscript-edit-proposal-v1","resolutionKind":"approved","resolvedEntityNames":["Ch. 2"]})"
        << "" << "Approved" << QStringList{"gap: ", R"(entity: Updated "Ch. 2")"};
    // An unknown kind falls back to "Resolved", and an unknown payload kind yields no rows even
    // though an entity name is present.
    QTest::newRow("unknown kinds degrade")
        << R"({"interruptStatus":"RESOLVED","payloadKind":"nope-v9","resolutionKind":"nope","resolvedEntityNames":["X"]})" << ""
        << "Resolved" << QStringList{};
    // Answered without a payload to summarise: the word stands alone and the bar has no details.
    QTest::newRow("a multi-item answer")
        << R"({"interruptStatus":"RESOLVED","resolutionKind":"answered"})" << "" << "Answered" << QStringList{};
}

// How each ending is marked, as the icon font draws the kit's icon of that name.
void ReasoningRulesTest::resolvedBarIcons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("icon");
    QTest::newRow("answered") << "answered" << "check";
    QTest::newRow("skipped") << "skipped" << "skipForward";
    QTest::newRow("declined") << "declined" << "close";
    QTest::newRow("refining") << "refining" << "pencil";
    QTest::newRow("expired") << "expired" << "clock";
    QTest::newRow("blocked") << "blocked" << "ban";
    QTest::newRow("unknown") << "nope" << "check";
}

void ReasoningRulesTest::resolvedBarIcons()
{
    QFETCH(QString, kind);
    QFETCH(QString, icon);
    // Checked first, because an unknown icon name giving an empty glyph on both sides would let
    // the comparison below pass.
    QVERIFY(!Icons::glyph(icon).isEmpty());
    QCOMPARE(resolved_interrupt::statusOf(kind).glyph, Icons::glyph(icon));
}

void ReasoningRulesTest::resolvedBars()
{
    QFETCH(QString, metadata);
    QFETCH(QString, content);
    QFETCH(QString, word);
    QFETCH(QStringList, details);
    // Metadata that does not parse becomes an empty object, so the lookups below fall back to
    // empty strings.
    const Json meta = json::parse(metadata.toUtf8()).value_or(Json::object());
    QCOMPARE(resolved_interrupt::statusOf(QString::fromStdString(meta.value("resolutionKind", std::string()))).word, word);
    QStringList shown;
    for (const QVariant& row : resolved_interrupt::details(metadata, content, QString::fromStdString(meta.value("interruptStatus", std::string())))) {
        const QVariantMap map = row.toMap();
        QString line = map.value("kind").toString() + QStringLiteral(": ") + map.value("text").toString();
        // A link is written as its label and target: the route if the map has one, otherwise the
        // project id.
        if (map.contains("linkLabel")) {
            line += QStringLiteral(" | ") + map.value("linkLabel").toString() + QLatin1Char(' ')
                    + (map.contains("route") ? map.value("route").toString() : map.value("projectId").toString());
        }
        if (map.contains("tag")) line += QStringLiteral(" | ") + map.value("tag").toString();
        shown << line;
    }
    QCOMPARE(shown, details);
}

MORVANE_TEST(ReasoningRulesTest)
