/*
 * Checks what a proposal card sends, shows and refuses for a given payload. Most tests build a
 * card view model from a JSON message, change its fields or table rows as a user would, approve or
 * decline, and compare the text a recording sink received. Others construct a card state directly
 * to read its display texts, or go through the InterruptCards cache with a real ChatService. The
 * last one sends an answer to the test server and holds the reply to observe the card in between.
 * Payloads shared by several tests are constants, so changing one alters the expected texts that
 * depend on it.
 */
#include "card_fixture.h"

#include "features/chat/service/chat_service.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat_cards/interrupt_card/batch_proposal_table_state.h"
#include "features/chat_cards/interrupt_card/goal_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/input_stream_proposal_card_state.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"
#include "features/chat_cards/interrupt_card/proposal_text_rules.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>

namespace {

// The spaces around the name are deliberate: the approve row expects them gone. No metricDirection
// or targetKind is given, so the values in the expected answer come from defaults. The
// existingGoalName sits beside the spec and does not appear in what is sent.
const char* const kGoalPayload = R"([{"spec":{"name":" Eggs per bird ","anchorSubjectId":"s1","metricName":"eggs",
    "metricUnit":"eggs","targetValue":168,"horizonKind":"ongoing"},"existingGoalName":"Old"}])";

// Five readable specs, enough to get the batch table instead of single cards. The names carry
// their index, S0 to S4, which matches the row numbers used with toggleKeep. S2 has no cadence and
// S4 has neither source nor cadence, and both still count as rows.
const char* const kFiveStreams = R"([
  {"spec":{"name":"S0","provider":"twitter","source":"@a","kind":"POLL","cadenceMinutes":60}},
  {"spec":{"name":"S1","provider":"youtube","source":"chan","kind":"POLL","cadenceMinutes":1440}},
  {"spec":{"name":"S2","provider":"news","source":"eggs","kind":"POLL"}},
  {"spec":{"name":"S3","provider":"reddit","source":"r/eggs","kind":"POLL","cadenceMinutes":90}},
  {"spec":{"name":"S4","provider":"email","kind":"PUSH"}}])";

// Runs the event loop until the task finishes and hands back its result, so a test can treat an
// answer as a plain call. The task is move-only, hence the std::move.
bool waitAnswer(QCoro::Task<bool> task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace

// Each slot ending in _data feeds the slot of the same name, which runs once per row with a new
// card and sink, so no edit leaks from one row to the next. The column names and types must match
// the QFETCH calls exactly, or Qt Test aborts the run.
class PayloadAnswerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each kind's row: whether it is registered and the component that shows its cards (empty
    // where the kind only shows its apology line or the batch table), a file of the module.
    void registryLookups_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("card");
        QTest::newRow("goal") << "goal-proposal-v1" << true << "GoalProposalCard";
        QTest::newRow("input stream") << "input-stream-proposal-v1" << true << "InputStreamProposalCard";
        QTest::newRow("mandate") << "mandate-proposal-v1" << true << "MandateProposalCard";
        QTest::newRow("widget") << "widget-proposal-v1" << true << "WidgetProposalCard";
        QTest::newRow("subject") << "subject-proposal-v1" << true << "SubjectProposalCard";
        QTest::newRow("playbook") << "playbook-proposal-v1" << true << "PlaybookProposalCard";
        QTest::newRow("routine") << "routine-proposal-v1" << true << "RoutineProposalCard";
        QTest::newRow("sequence") << "sequence-proposal-v1" << true << "SequenceProposalCard";
        QTest::newRow("project") << "project-proposal-v1" << true << "ProjectProposalCard";
        QTest::newRow("story project") << "story-project-proposal-v1" << true << "StoryProjectProposalCard";
        QTest::newRow("deck") << "presentation-proposal-v1" << true << "PresentationProposalCard";
        QTest::newRow("deck edit") << "presentation-edit-proposal-v1" << true << "PresentationEditProposalCard";
        QTest::newRow("manuscript edit") << "manuscript-edit-proposal-v1" << true << "ManuscriptEditProposalCard";
        QTest::newRow("connection") << "connection-prerequisite-v1" << true << "ConnectionPrerequisiteCard";
        QTest::newRow("source adapter") << "source-adapter-prerequisite-v1" << true << "SourceAdapterPrerequisiteCard";
        QTest::newRow("subject create") << "subject-create-prerequisite-v1" << true << "SubjectCreatePrerequisiteCard";
        QTest::newRow("broadcast batch") << "broadcast-batch-approval-v1" << true << "BroadcastBatchApprovalBody";
        QTest::newRow("question card has its own card") << "question-card-v1" << false << "";
        QTest::newRow("strategy draft v1") << "strategy-draft-v1" << false << "";
        QTest::newRow("strategy draft v2") << "strategy-draft-v2" << false << "";
    }
    // Registers the default kinds three times and requires the list of kinds to stay equal, so
    // repeated registration neither adds duplicates nor changes the order.
    void registryLookups()
    {
        QFETCH(QString, kind);
        QFETCH(bool, registered);
        QFETCH(QString, card);
        PayloadKindRegistry registry;
        registerDefaultPayloadKinds(registry);
        const QList<ChatPayloadKind> first = registry.kinds();
        registerDefaultPayloadKinds(registry);
        registerDefaultPayloadKinds(registry);
        QCOMPARE(registry.kinds(), first);
        // The result of fromWire is dereferenced unchecked, so each kind in the table must be one
        // it recognises, the unregistered ones included. For those the null entry is the expected
        // outcome, and the test ends before reading a URL.
        const PayloadKindEntry* entry = registry.lookup(*ChatPayloadKind::fromWire(kind));
        QCOMPARE(entry != nullptr, registered);
        if (!entry) return;
        const QString expected = QStringLiteral("qrc:/qt/qml/Morvane/ChatCards/interrupt_card/%1.qml").arg(card);
        QCOMPARE(entry->cardUrl.toString(), expected);
        // Turns the URL into a resource path QFile understands: "qrc:/qt/qml/..." has the path
        // "/qt/qml/...", and the leading colon makes it ":/qt/qml/...". A renamed component
        // therefore fails here and not first when a card is shown.
        QVERIFY2(QFile::exists(u':' + entry->cardUrl.path()), qPrintable(expected));
    }

    // What Approve and Decline send, compared as text.
    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("interruptId");
        QTest::addColumn<bool>("approve");
        // The text has three parts separated by single spaces: the id answered under, the action,
        // and the event as JSON. The comparison is exact, so key order and number format count
        // too.
        QTest::addColumn<QString>("sent"); // empty: nothing goes out
        QTest::newRow("goal decline") << "goal-proposal-v1" << kGoalPayload << "int-1" << false
                                      << R"(int-1 REJECT {"kind":"cancel-proposal-v1","proposalId":"int-1"})";
        QTest::newRow("no interrupt id answers under the message id")
            << "goal-proposal-v1" << kGoalPayload << "" << false
            << R"(msg-1 REJECT {"kind":"cancel-proposal-v1","proposalId":"msg-1"})";
        // Approve sends the full spec, not just the fields the draft had: touches,
        // metricDirection, targetKind and derivation are filled in. The target is written as a
        // floating-point number, so 168 goes out as 168.0.
        QTest::newRow("goal approve, texts trimmed")
            << "goal-proposal-v1" << kGoalPayload << "int-1" << true
            << R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Eggs per bird","anchorSubjectId":"s1","touches":[],"metricName":"eggs","metricUnit":"eggs","metricDirection":"higher_is_better","targetKind":"numeric","targetValue":168.0,"horizonKind":"ongoing","derivation":{}}]})";
        // The first entry is dropped because its spec is a string. The second has no spec wrapper
        // and is read as the spec itself. With no target given, targetValue is left out, while the
        // missing metricName is sent as an empty string.
        QTest::newRow("bare goal spec, spec as text skipped")
            << "goal-proposal-v1" << R"([{"spec":"x"},{"name":"G","anchorSubjectId":"a"}])" << "int-1" << true
            << R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"G","anchorSubjectId":"a","touches":[],"metricName":"","metricDirection":"higher_is_better","targetKind":"numeric","horizonKind":"ongoing","derivation":{}}]})";
        // Nothing in this payload can be read as a goal, so there is nothing to confirm and
        // approval must return false. The next row shows that declining needs only the id and
        // therefore still works.
        QTest::newRow("unreadable goal: approve sends nothing")
            << "goal-proposal-v1" << R"({"spec":"x"})" << "int-1" << true << "";
        QTest::newRow("unreadable goal: decline still cancels")
            << "goal-proposal-v1" << R"({"spec":"x"})" << "int-1" << false
            << R"(int-1 REJECT {"kind":"cancel-proposal-v1","proposalId":"int-1"})";
        // The entry without a spec is skipped, leaving one stream, so the answer is that of a
        // single card: a list of one spec with name and source trimmed.
        QTest::newRow("one readable stream of two is the single card")
            << "input-stream-proposal-v1"
            << R"([{"name":"no spec"},{"spec":{"name":" Acme ","provider":"twitter","source":" @acme ","kind":"POLL","cadenceMinutes":60}}])"
            << "int-1" << true
            << R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"Acme","provider":"twitter","source":"@acme","kind":"POLL","cadenceMinutes":60,"tags":[]}]})";
        // Several proposals are answered in one event, in payload order. The optional canonicalId
        // appears only for the subject that had one.
        QTest::newRow("three subjects kept")
            << "subject-proposal-v1"
            << R"([{"spec":{"name":"A"}},{"spec":{"name":"B"}},{"spec":{"name":"C","canonicalId":"q"}}])" << "int-1"
            << true
            << R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[{"name":"A","aliases":[],"category":"OTHER","metadata":{}},{"name":"B","aliases":[],"category":"OTHER","metadata":{}},{"name":"C","aliases":[],"category":"OTHER","metadata":{},"canonicalId":"q"}]})";
        // Prerequisites are cancelled with their own event kind, although the action word and the
        // id field are the same as for proposals.
        QTest::newRow("prerequisite decline")
            << "connection-prerequisite-v1" << R"({"provider":"X"})" << "int-1" << false
            << R"(int-1 REJECT {"kind":"cancel-prerequisite-v1","proposalId":"int-1"})";
        QTest::newRow("unhandled kind sends nothing")
            << "question-card-v1" << R"({"question":"q"})" << "int-1" << false << "";
    }
    void answers()
    {
        TestEnv env;
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, interruptId);
        QFETCH(bool, approve);
        QFETCH(QString, sent);
        auto sink = std::make_shared<RecordingSink>();
        // There is no chat behind this card; the answers go to the sink. An empty interruptId is
        // passed on as it is, which is what makes the card fall back to the message id.
        InterruptCardViewModel card(nullptr, sink, interruptMessage(kind, payload.toUtf8().constData(), interruptId), env.services());
        const bool went = waitAnswer(approve ? card.handleApprove() : card.handleReject());
        // The returned bool must agree with the sink: true exactly when the row expects an answer.
        // The list comparison below also catches an answer sent twice.
        QCOMPARE(went, !sent.isEmpty());
        QCOMPARE(sink->answers, sent.isEmpty() ? QStringList() : QStringList{sent});
    }

    // What the goal card sends for what was typed in its fields.
    void goalEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        // Compared as JSON text, so a string value keeps its quotes ("kg" with them) and a number
        // its decimal part. An empty column means the key must be missing, not that its value is
        // empty.
        QTest::addColumn<QString>("keyValue"); // the key's text in the sent spec; empty: key absent
        QTest::newRow("grouped value") << "value" << "1,000" << true << "1000.0";
        QTest::newRow("exponent value") << "value" << "2.5e3" << true << "2500.0";
        // Text that is no number makes the card invalid and blocks approval. Blank text in the
        // next row is valid and means no target, so the key disappears from the spec.
        QTest::newRow("letters block approval") << "value" << "abc" << false << "";
        QTest::newRow("cleared value") << "value" << "  " << true << "";
        QTest::newRow("unit trimmed") << "unit" << " kg " << true << "\"kg\"";
        QTest::newRow("cleared unit") << "unit" << "" << true << "";
        // A blank metric name behaves unlike a blank unit: the unit is removed from the spec,
        // whereas the name falls back to the one in the draft, here "eggs".
        QTest::newRow("cleared metric keeps the draft's") << "metric" << " " << true << "\"eggs\"";
    }
    void goalEdits()
    {
        TestEnv env;
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QString, keyValue);
        auto sink = std::make_shared<RecordingSink>();
        InterruptCardViewModel card(nullptr, sink, interruptMessage("goal-proposal-v1", kGoalPayload), env.services());
        auto* goal = qobject_cast<GoalProposalCardState*>(card.cards().value(0).value<QObject*>());
        QVERIFY(goal);
        // Maps the field column to the key expected in the sent spec. A value other than "value"
        // or "unit" ends up as metricName, but only the exact text "metric" also triggers an edit.
        const char* key = field == "value" ? "targetValue" : field == "unit" ? "metricUnit" : "metricName";
        if (field == "value") goal->setTargetValueText(typed);
        if (field == "unit") goal->setMetricUnit(typed);
        if (field == "metric") goal->setMetricName(typed);
        QCOMPARE(goal->valid(), valid);
        // One invalid field has to show in all of these places: the state's valid flag, the card's
        // canApprove, the error text, and the result of the approval itself.
        QCOMPARE(card.canApprove(), valid);
        QCOMPARE(!goal->targetValueError().isEmpty(), !valid);
        QCOMPARE(waitAnswer(card.handleApprove()), valid);
        if (!valid) return;
        // Takes everything from the third space-separated part to the end. The JSON may contain
        // spaces itself, as in "Eggs per bird", so a section bounded to one part would cut it off.
        const Json sent = J(sink->answers.value(0).section(' ', 2).toUtf8().constData());
        const Json& spec = sent["editedPayload"][0];
        QCOMPARE(spec.contains(key) ? dumped(spec[key]) : QString(), keyValue);
    }

    // Builds the state without a view model to compare its two faces: the text offered for editing
    // and the summaries. The draft leaves gaps on purpose, such as an empty metric name and no
    // horizon start.
    void goalReadViewFollowsEdits()
    {
        SystemClock clock;
        GoalProposalCardState goal(GoalSpec::fromJson(J(R"({"name":"G","metricName":"","metricUnit":"kg","targetValue":1234567,
            "updatesGoalId":"g1","horizonKind":"window","horizonEnd":"2026-01-05T12:00:00"})")),
                                   std::nullopt, clock);
        // The editable text is ungrouped with a decimal part, whereas the summary of the same
        // 1234567 is grouped and followed by the unit.
        QCOMPARE(goal.targetValueText(), QStringLiteral("1234567.0"));
        QCOMPARE(goal.targetSummary(), QStringLiteral("1,234,567 kg"));
        // With no metric name the unit takes its place on the first line, and the direction
        // follows on the second.
        QCOMPARE(goal.metricSummary(), QStringLiteral("kg\nHigher is better"));
        // A missing start is shown as a question mark, so a window with only an end still reads as
        // a range.
        QCOMPARE(goal.horizonSummary(), QStringLiteral("?  →  5 Jan 2026"));
        // The updatesGoalId in the draft is enough to select the update wording, even though no
        // existing goal name is passed.
        QCOMPARE(goal.heading(), QStringLiteral("Here's the update I drafted"));
        QCOMPARE(goal.notice(), QStringLiteral("I found this goal already — I'll update it in place."));
        // The summaries must be recomputed from the edited values, with the spaces around the unit
        // trimmed.
        goal.setMetricUnit(QStringLiteral(" birds "));
        goal.setMetricDirection(GoalMetricDirection::lowerIsBetter);
        goal.setTargetValueText(QStringLiteral("1,000"));
        // What the read view shows is what Approve sends.
        QCOMPARE(goal.targetSummary(), QStringLiteral("1,000 birds"));
        QCOMPARE(goal.metricSummary(), QStringLiteral("birds\nLower is better"));
    }

    // A start up to a week back still reads "Today", so a draft that waited a few days does not
    // show an old date. The rows skip the eighth day, so the exact cutoff is not pinned here. A
    // future start is shown as its date.
    void horizonStart_data()
    {
        QTest::addColumn<int>("startDays"); // days from now
        QTest::addColumn<bool>("today");
        QTest::newRow("now") << 0 << true;
        QTest::newRow("a week ago") << -7 << true;
        QTest::newRow("nine days ago") << -9 << false;
        QTest::newRow("next week") << 7 << false;
    }
    void horizonStart()
    {
        QFETCH(int, startDays);
        QFETCH(bool, today);
        TestEnv env;
        GoalSpec spec;
        spec.horizonKind = GoalHorizonKind::window;
        // Counted from the environment's clock, the same one the state is given, so the distance
        // in days does not depend on a fixed calendar date.
        spec.horizonStart = env.clock().now().addDays(startDays);
        const GoalProposalCardState goal(spec, std::nullopt, env.clock());
        // The date goes through local time before formatting, otherwise the expected day could
        // differ near midnight. No end is set, so the right-hand side is a question mark.
        const QString expected = (today ? QStringLiteral("Today")
                                        : proposal_text::shortDate(spec.horizonStart->toLocalTime().date()))
            + QStringLiteral("  →  ?");
        QCOMPARE(goal.horizonSummary(), expected);
    }

    void streamCadence_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("cadence"); // the sent "cadenceMinutes"; empty: absent
        QTest::addColumn<QString>("kindText");
        QTest::newRow("typed") << "30" << true << "30" << "Check every 30 min";
        QTest::newRow("grouped") << "1,440" << true << "1440" << "Check every day";
        // An unreadable cadence blocks approval but does not replace the last good value: the text
        // still describes the draft's 60 minutes as "every hour". Clearing the field is different,
        // since it really removes the cadence.
        QTest::newRow("decimal is flagged") << "7.5" << false << "" << "Check every hour";
        QTest::newRow("cleared") << "" << true << "" << "Check on a cadence";
    }
    void streamCadence()
    {
        TestEnv env;
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QString, cadence);
        QFETCH(QString, kindText);
        auto sink = std::make_shared<RecordingSink>();
        // The payload is a bare object here, not a list, and must still give one card.
        InterruptCardViewModel card(nullptr, sink, interruptMessage("input-stream-proposal-v1",
            R"({"spec":{"name":"N","provider":"twitter","source":"@a","kind":"POLL","cadenceMinutes":60}})"), env.services());
        auto* stream = qobject_cast<InputStreamProposalCardState*>(card.cards().value(0).value<QObject*>());
        QVERIFY(stream);
        stream->setCadenceText(typed);
        QCOMPARE(stream->valid(), valid);
        // Checked before the validity return below, so the wording is covered for the rejected
        // input too.
        QCOMPARE(stream->kindText(), kindText);
        QCOMPARE(waitAnswer(card.handleApprove()), valid);
        if (!valid) return;
        const Json spec = J(sink->answers.value(0).section(' ', 2).toUtf8().constData())["editedPayload"][0];
        QCOMPARE(spec.contains("cadenceMinutes") ? dumped(spec["cadenceMinutes"]) : QString(), cadence);
    }

    void streamReadTexts()
    {
        // Compares an update of a stream that has a subject and no aggregation window with a new
        // one that has a window and no subject. The first falls back to the default of 10 minutes,
        // the second states its own 30.
        InputStreamProposalCardState hook(
            InputStreamSpec::fromJson(J(R"({"name":"H","kind":"WEBHOOK","subjectId":"s"})")),
            InputStreamProposalDisposition::update, std::nullopt);
        QCOMPARE(hook.aggregationText(), QStringLiteral("Batched every 10 min (Trevik default)."));
        QCOMPARE(hook.notice(), QStringLiteral("I found this stream already — I'll update it in place."));
        QVERIFY(!hook.showsSubject());
        InputStreamProposalCardState windowed(
            InputStreamSpec::fromJson(J(R"({"name":"H","kind":"WEBHOOK","aggregationWindowMinutes":30})")),
            InputStreamProposalDisposition::create, std::nullopt);
        QCOMPARE(windowed.aggregationText(), QStringLiteral("Batched every 30 min."));
        QCOMPARE(windowed.heading(), QStringLiteral("Here's the stream I drafted"));
        QVERIFY(windowed.showsSubject());
    }

    void batchChoices_data()
    {
        QTest::addColumn<QList<int>>("toggles");
        QTest::addColumn<QString>("sent");
        // The toggles come in the order 3, 1, but the indices are sent sorted as [1,3]. The
        // payload still has all 5 specs: dropped rows stay in it and are only pointed at, so the
        // indices refer to the original positions.
        QTest::newRow("two dropped")
            << QList<int>{3, 1} << R"(APPROVE confirm-proposal-v1 5 [1,3])";
        // The second toggle undoes the first, and droppedIndices is then left out altogether,
        // shown as "-".
        QTest::newRow("dropped and kept again") << QList<int>{2, 2} << R"(APPROVE confirm-proposal-v1 5 -)";
        // Dropping all rows turns the event into a cancel without a payload, yet the action word
        // remains APPROVE because the approve button was used.
        QTest::newRow("every row dropped is a cancel")
            << QList<int>{0, 1, 2, 3, 4} << R"(APPROVE cancel-proposal-v1 0 -)";
    }
    void batchChoices()
    {
        TestEnv env;
        QFETCH(QList<int>, toggles);
        QFETCH(QString, sent);
        auto sink = std::make_shared<RecordingSink>();
        InterruptCardViewModel card(nullptr, sink, interruptMessage("input-stream-proposal-v1", kFiveStreams), env.services());
        auto* table = qobject_cast<BatchProposalTableState*>(card.table());
        QVERIFY(table);
        QCOMPARE(table->heading(), QStringLiteral("Where I'll check"));
        QCOMPARE(table->rows().size(), 5);
        for (int row : toggles) table->toggleKeep(row);
        QVERIFY(waitAnswer(card.handleApprove()));
        const Json event = J(sink->answers.value(0).section(' ', 2).toUtf8().constData());
        // Condenses the answer to action, event kind, number of specs and dropped indices, for
        // example "APPROVE confirm-proposal-v1 5 [1,3]". Missing keys are written as 0 and "-", so
        // that their absence is compared as well.
        const QString summary = sink->answers.value(0).section(' ', 1, 1) + ' '
            + json::toQt(event["kind"].get<std::string>()) + ' '
            + QString::number(event.contains("editedPayload") ? event["editedPayload"].size() : 0) + ' '
            + (event.contains("droppedIndices") ? dumped(event["droppedIndices"]) : QStringLiteral("-"));
        QCOMPARE(summary, sent);
    }

    // Cards are looked up per chat, message id and interrupt id. The choices a user has made live
    // in the card, so building a new one on redraw would lose them.
    void cacheKeepsOneCardPerInterrupt()
    {
        TestEnv env;
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        const QString metadata = QStringLiteral(R"({"payloadKind":"input-stream-proposal-v1","payload":%1})")
                                     .arg(QString::fromUtf8(kFiveStreams));
        InterruptCardViewModel* first = InterruptCards::cardFor(env.services(), &chat, "msg-1", "int-1", metadata);
        QVERIFY(first);
        // Leaves a mark on the first card. Finding index 2 still dropped after the next lookup
        // proves that the state survived, beyond the pointer being equal.
        qobject_cast<BatchProposalTableState*>(first->table())->toggleKeep(2);
        // A later redraw, even with metadata changed by a poll, finds the same card and choice.
        InterruptCardViewModel* again = InterruptCards::cardFor(env.services(), &chat, "msg-1", "int-1", "{}");
        QCOMPARE(again, first);
        QCOMPARE(qobject_cast<BatchProposalTableState*>(again->table())->droppedIndices(), QList<int>{2});
        QVERIFY(InterruptCards::cardFor(env.services(), &chat, "msg-2", "int-2", metadata) != first);
        // Without a chat the lookup returns null, even for ids that already have a card.
        QCOMPARE(InterruptCards::cardFor(env.services(), nullptr, "msg-1", "int-1", metadata), nullptr);
        // A row that asks before its metadata is bound gets the real card once it is.
        InterruptCardViewModel* early = InterruptCards::cardFor(env.services(), &chat, "msg-3", "int-3", QString());
        // Empty metadata still yields a card, so the caller has something to show, but one without
        // a payload kind. It must not be kept as the final card for this interrupt.
        QVERIFY(early && !early->hasPayloadKind());
        InterruptCardViewModel* bound = InterruptCards::cardFor(env.services(), &chat, "msg-3", "int-3", metadata);
        QVERIFY(bound != early && bound->table());
        // The replacement goes one way: once a card with a payload exists, a later call with empty
        // metadata gets that card and not a new placeholder.
        QCOMPARE(InterruptCards::cardFor(env.services(), &chat, "msg-3", "int-3", QString()), bound);
        // An interrupt row of either kind is given, by the installed cards, its way to the same card.
        for (const ChatRowKind::Value kind : {ChatRowKind::InterruptCard, ChatRowKind::HitlCard}) {
            auto* cards = madeCardState<InterruptCards>(env.services(), kind, &chat);
            QVERIFY(cards);
            QCOMPARE(cards->cardFor(&chat, "msg-1", "int-1", "{}"), first);
            QCOMPARE(cards->cardFor(nullptr, "msg-1", "int-1", metadata), nullptr);
        }
    }

    // Through the chat's own interrupt answer, counted at the server.
    void doubleApproveSendsOneAnswer()
    {
        TestEnv env;
        prepareAnsweringChat(env);
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        QCoro::waitFor(chat.initializeConversation(QStringLiteral("conv-1")));
        const Message interrupt = pendingInterruptMessage(interruptMessage("goal-proposal-v1", kGoalPayload), env.clock().now());
        chat.setNormalizedMessages({interrupt});
        InterruptCardViewModel* card =
            InterruptCards::cardFor(env.services(), &chat, interrupt.id, "int-1", json::dumpQ(*interrupt.metadata));
        QVERIFY(card);
        // Made before the approval, so its header can be compared before and during the wait. It
        // borrows the first interrupt's metadata but has its own ids, which makes it a separate
        // card.
        InterruptCardViewModel* other = InterruptCards::cardFor(env.services(), &chat, "msg-2", "int-2", json::dumpQ(*interrupt.metadata));
        QCOMPARE(other->header(), QStringLiteral("APPROVAL NEEDED"));
        card->approve();
        // Checked directly after the call, with no event loop run in between: the card has to be
        // marked busy at once, or a quick second click would get through.
        QVERIFY(card->busy());
        // While this answer is on its way the other cards wait; the sending one does not.
        QVERIFY(!card->waiting());
        QVERIFY(other->waiting());
        QCOMPARE(other->header(), QStringLiteral("NEXT UP"));
        QVERIFY(!card->canApprove());
        // Both a repeated approval and a change of mind must be ignored while the first answer is
        // pending.
        card->approve();
        card->decline();
        QVERIFY(env.server().waitForRequests(1));
        // With the request held at the server, the answer is certainly still open at this point.
        // Releasing it lets the card and the chat finish.
        QTRY_COMPARE(env.server().heldCount(), 1);
        env.server().releaseHeld();
        QTRY_VERIFY(!card->busy());
        QTRY_VERIFY(!chat.isStreaming() && !chat.isSending());
        // Counted only after card and chat are idle, so that a second request sent late would be
        // included.
        QCOMPARE(env.server().count("POST", "/conversation/respond"), 1);
        const Json body = requestJson(env.server().requestsTo("POST", "/conversation/respond").first());
        // Shows that the one answer sent was the approval and that the later decline did not
        // replace it.
        QCOMPARE(dumped(body["resumeEvent"]["kind"]), QStringLiteral("\"confirm-proposal-v1\""));
        QVERIFY(chat.isInterruptAnswered("int-1"));
    }
};
MORVANE_TEST(PayloadAnswerTest)

#include "payload_answer_tests.moc"
