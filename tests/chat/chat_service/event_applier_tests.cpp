/*
 * Feeds JSON stream events to a ChatEventApplier over a RecordingChatHost and checks both the
 * message that results and the calls the host recorded. Most tests are tables: their event strings
 * go through applyChatEvents(), and valueAtPath() picks the part of the message to compare, as
 * compact JSON. Tests that begin a new turn or swap the message between events hold one applier of
 * their own, because applyChatEvents() builds a fresh one per call and what an applier remembers
 * ends with it. The streaming tests pump the fake frame scheduler by hand to see when the view is
 * told.
 */
#include "chat_service_tests.h"

#include "chat_test_host.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include "state/entity_refresh_bus.h"
#include "utils/json_read.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Applies every event as the stream's reader does: a failing one is skipped.
int applyChatEvents(RecordingChatHost& host, const QStringList& events)
{
    // Events that must share an applier's memory of a turn have to go in one call. Text already
    // written lives in the host's model, so a later call on the same host continues it.
    ChatEventApplier applier(host, host.clock);
    int failed = 0;
    for (const QString& e : events) {
        try {
            // The byte array from toUtf8() lives until the end of this whole statement, so the
            // pointer stays valid while J() reads it.
            applier.apply(J(e.toUtf8().constData()), QString::fromLatin1(RecordingChatHost::assistantId));
        } catch (const json::TypeError&) {
            // Only json::TypeError counts as a skipped event. An exception of another type leaves
            // the function, so it can't pass for the malformed event a row expects.
            ++failed;
        }
    }
    return failed;
}

// The value at a path of keys and list indexes ("toolProgressSources.0.state") in compact text;
// "<none>" when the path leads nowhere.
QString valueAtPath(const Json& root, const QString& path)
{
    // Walks by pointer, so nothing is copied on the way down; root has to outlive the walk. An
    // empty path takes no step and gives the whole document.
    const Json* at = &root;
    for (const QString& part : path.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        bool isIndex = false;
        const int index = part.toInt(&isIndex);
        if (isIndex && at->is_array() && index < int(at->size())) at = &(*at)[index];
        else if (at->is_object() && at->contains(part.toStdString())) at = &(*at)[part.toStdString()];
        else return QStringLiteral("<none>");
    }
    // Strings keep their JSON quotes here, so an expected text is written with them, as in
    // "Hello", while numbers and true stand bare.
    return dumped(*at);
}
} // namespace

// Each row: the events of one turn, then what the last message of the transcript holds.
void ChatEventApplierTest::events_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("path");     // in the last message's JSON form
    QTest::addColumn<QString>("expected"); // compact JSON
    // How often the applier called finishStreaming(): 1 for events that end the turn, 0 for those
    // that let it go on.
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("failed");

    // A token of the answer itself. arg() puts the text into the JSON as it is, so a text with
    // quotes or backslashes would have to be escaped first.
    const QString synth = R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"%1"})";
    // Answer tokens are joined with nothing between them: "Hel" and "lo" give "Hello". Reasoning
    // from an llm_token gets a space instead, as the timeline rows show.
    QTest::newRow("answer tokens") << QStringList{synth.arg("Hel"), synth.arg("lo")} << "content" << R"("Hello")" << 0 << 0;
    // The final message's text fills only an answer that is still empty; here "streamed" is
    // already there and stays. This row has the event's type at the top level, the next one has it
    // inside metadata, and both are understood.
    QTest::newRow("message after tokens keeps them")
        << QStringList{synth.arg("streamed"), R"({"type":"message","text":"final copy"})"} << "content" << R"("streamed")" << 0 << 0;
    QTest::newRow("message alone fills the answer")
        << QStringList{R"({"metadata":{"type":"message"},"text":"final copy"})"} << "content" << R"("final copy")" << 0 << 0;
    QTest::newRow("bare text is answer text")
        << QStringList{R"({"text":"plain"})"} << "content" << R"("plain")" << 0 << 0;
    // The reset drops "draft" but does not end the turn, so the next token starts the answer anew.
    QTest::newRow("content reset")
        << QStringList{synth.arg("draft"), R"({"metadata":{"type":"content_reset"}})", synth.arg("again")} << "content" << R"("again")" << 0 << 0;
    // With isSynthesis false the token's text is reasoning, so the answer stays an empty string.
    QTest::newRow("reasoning token leaves the answer")
        << QStringList{R"({"metadata":{"type":"llm_token","isSynthesis":false},"text":"hmm"})"} << "content" << R"("")" << 0 << 0;
    // The 3 is no string and is left out by itself; the prompts around it are kept and the event
    // does not count as failed.
    QTest::newRow("suggested prompts")
        << QStringList{R"({"metadata":{"type":"suggestedPrompts","suggestions":["Go on",3,"Stop"]}})"}
        << "metadata.suggestedPrompts" << R"(["Go on","Stop"])" << 0 << 0;
    QTest::newRow("stopped")
        << QStringList{R"({"type":"stopped"})"} << "metadata.stoppedByUser" << "true" << 1 << 0;
    // The event's own message becomes the answer, with the spaces around it trimmed.
    QTest::newRow("error event fills the answer")
        << QStringList{R"({"metadata":{"type":"error","message":"  I lost the thread.  "}})"} << "content" << R"("I lost the thread.")" << 1 << 0;
    QTest::newRow("error event without message")
        << QStringList{R"({"metadata":{"type":"error"}})"} << "content" << R"("Something went wrong. Please try again.")" << 1 << 0;
    QTest::newRow("progress message")
        << QStringList{R"({"metadata":{"type":"progress","message":"Sent 3 of 9","broadcastProgress":true}})"}
        << "messageType" << R"("progress")" << 0 << 0;
    // The event carries its id only inside metadata.data; it still has to end up as the message's
    // own interruptId. The interrupt ends the turn, hence finished is 1.
    QTest::newRow("interrupt id lifted from data")
        << QStringList{R"({"type":"interrupt","text":"Approve?","metadata":{"data":{"interruptId":"i-1","payloadKind":"mandate-proposal-v1","payload":{"a":1}}}})"}
        << "interruptId" << R"("i-1")" << 1 << 0;
    // The id in data only fills a gap: "own" is already there, so "i-1" does not replace it.
    QTest::newRow("interrupt keeps its own id over data's")
        << QStringList{R"({"metadata":{"type":"interrupt","interruptId":"own","data":{"interruptId":"i-1"}}})"}
        << "metadata.interruptId" << R"("own")" << 1 << 0;
    QTest::newRow("two progress events for one url")
        << QStringList{R"({"metadata":{"type":"tool_progress","data":{"stage":"fetching","url":"https://www.example.com/a","title":"A"}}})",
                       R"({"metadata":{"type":"tool_progress","data":{"stage":"read","url":"https://www.example.com/a"}}})"}
        << "metadata.toolProgressSources" << R"([{"key":"https://www.example.com/a","label":"example.com","state":"read","url":"https://www.example.com/a","title":"A"}])"
        << 0 << 0;
    // Without a url the key is built from the tool and the source domain, joined by a colon.
    QTest::newRow("progress without url keys by tool and domain")
        << QStringList{R"({"metadata":{"type":"tool_progress","data":{"stage":"s","tool":"search","source_domain":"news.example"}}})"}
        << "metadata.toolProgressSources.0.key" << R"("search:news.example")" << 0 << 0;
    // The number where a text belongs raises the type error, so one event fails. The token after
    // it must still land, which shows that a failure does not stop the turn.
    QTest::newRow("malformed event skipped, the next applied")
        << QStringList{R"({"metadata":{"type":"thinking"},"text":42})", synth.arg("after")} << "content" << R"("after")" << 0 << 1;
    QTest::newRow("generic error ends the turn")
        << QStringList{R"({"error":"boom"})"} << "content" << R"("")" << 1 << 0;
    // The expected value is empty because events() does not compare this row whole; it looks for
    // parts of the step at this path instead.
    QTest::newRow("tool step and its result")
        << QStringList{R"({"metadata":{"type":"tool_execution","toolCallId":"t1","data":{"toolName":"search_news"}}})",
                       R"({"metadata":{"type":"tool_result","toolCallId":"t1","durationMs":12.6}})"}
        << "metadata.thinkingSegments.0.steps.0" << "" << 0 << 0;
}

void ChatEventApplierTest::events()
{
    QFETCH(QStringList, events);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QFETCH(int, finished);
    QFETCH(int, failed);
    RecordingChatHost host;
    QCOMPARE(applyChatEvents(host, events), failed);
    QCOMPARE(host.finished, finished);
    // Reads the last row and not the message under assistantId, because an interrupt takes that
    // message's place and the id is then no longer found.
    const Json last = host.model.at(host.model.count() - 1).toJson();
    // Found by the row's name, so renaming the row alone would send it to the whole comparison
    // below, where its empty expected value can't match.
    if (QTest::currentDataTag() == QByteArray("tool step and its result")) {
        const QString step = valueAtPath(last, path);
        // The result is joined to its step by the call id: the step keeps its toolName, gets "ok"
        // although the result named no status, and 12.6 ms is rounded to 13. The message is made
        // from the tool's name, as the event brought none.
        QVERIFY2(step.contains(R"("toolName":"search_news")") && step.contains(R"("status":"ok")")
                     && step.contains(R"("durationMs":13)") && step.contains(R"("message":"Working on search_news")"),
                 qPrintable(step));
        return;
    }
    QCOMPARE(valueAtPath(last, path), expected);
}

void ChatEventApplierTest::interruptReplacesTheAnswerAndCarriesItsThinking()
{
    RecordingChatHost host;
    applyChatEvents(host, {R"({"metadata":{"type":"thinking","message":"Looking"}})",
                           R"({"metadata":{"type":"status","message":"Reading","data":{"thinkingDuration":1499.6}}})",
                           R"({"metadata":{"type":"interrupt","payloadKind":"k"},"text":"Approve?"})"});
    // Still two rows: the interrupt stands where the assistant message was, and is not added after
    // it.
    QCOMPARE(host.model.count(), 2);
    QVERIFY(!host.assistant());
    const Message& interrupt = host.model.at(1);
    // The event carried no interrupt id, so the message gets a made-up one with this prefix.
    QVERIFY(interrupt.id.startsWith("interrupt-"));
    QCOMPARE(interrupt.content, QStringLiteral("Approve?"));
    // The thinking collected on the replaced message moves over to the interrupt. 1499.6 is
    // rounded to 1500, and "Reading" is step 1 because "Looking" came first.
    QCOMPARE(valueAtPath(*interrupt.metadata, "thinkingDuration"), QStringLiteral("1500"));
    QCOMPARE(valueAtPath(*interrupt.metadata, "thinkingSegments.0.steps.1.message"), QStringLiteral(R"("Reading")"));
    // The interrupt clears the status line last. The extra parentheses keep the commas of the list
    // from splitting the macro's arguments.
    QCOMPARE(host.statuses, (QStringList{"Looking", "Reading", "<cleared>"}));
}

void ChatEventApplierTest::metaNamesTheConversationAndTheLatestUserMessage()
{
    RecordingChatHost host;
    // A copy of the user message under a new id, put after the assistant's, gives rows user,
    // assistant, user. The server's id must then go to row 2, the latest user message, and not to
    // row 0.
    Message second = host.model.at(0);
    second.id = QStringLiteral("temp-user-2");
    host.model.append(second);
    applyChatEvents(host, {R"({"type":"meta","conversationId":"c-9","userMessageId":"m-2"})"});
    QCOMPARE(host.conversation, QStringLiteral("c-9"));
    QCOMPARE(host.model.at(0).id, QStringLiteral("temp-user-1"));
    QCOMPARE(host.model.at(2).id, QStringLiteral("m-2"));
    QCOMPARE(host.model.at(2).conversationId, QStringLiteral("c-9"));
    // The lookup by id has to follow the renaming too, or later changes addressed to "m-2" would
    // miss the row.
    QCOMPARE(host.model.indexOf("m-2"), 2);
}

// "interrupt_created" reloads the history and "complete" may ask for a poll; neither ends the turn.
void ChatEventApplierTest::notTurnEndingEventsLetTheStreamGoOn()
{
    RecordingChatHost host;
    applyChatEvents(host, {R"({"type":"interrupt_created","interruptId":"i-1","payloadKind":"k"})",
                           R"({"metadata":{"type":"complete","poll":{"interval":2000,"reason":"broadcast"}}})",
                           R"({"metadata":{"type":"complete"}})",
                           R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"still here"})"});
    // The one reload comes from "interrupt_created"; neither "complete" event asks for one.
    QCOMPARE(host.reloads, 1);
    // Of the two "complete" events only the first brings a poll, and it is handed on unchanged;
    // the second must not start one.
    QCOMPARE(dumped(host.polls), QStringLiteral(R"([{"interval":2000,"reason":"broadcast"}])"));
    QCOMPARE(host.finished, 0);
    // The message is still found under its id, so unlike "interrupt" the "interrupt_created" event
    // did not replace it, and later tokens still reach it.
    QCOMPARE(host.assistant()->content, QStringLiteral("still here"));
    QCOMPARE(host.statuses, (QStringList{"<cleared>", "<cleared>", "<cleared>"}));
}

void ChatEventApplierTest::entityChangedBumpsTheBus_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("goals");
    QTest::addColumn<int>("subjects");
    QTest::newRow("goal") << R"({"type":"entity_changed","entityKind":"goal","entityIds":["g1"]})" << 1 << 0;
    // An empty list of ids is still a list, so the subjects are bumped. In the last row the ids
    // are a plain string: that event is ignored quietly and does not count as a failure.
    QTest::newRow("subject") << R"({"type":"entity_changed","entityKind":"subject","entityIds":[]})" << 0 << 1;
    QTest::newRow("unknown kind") << R"({"type":"entity_changed","entityKind":"note","entityIds":["n"]})" << 0 << 0;
    QTest::newRow("ids not a list") << R"({"type":"entity_changed","entityKind":"goal","entityIds":"g1"})" << 0 << 0;
}

void ChatEventApplierTest::entityChangedBumpsTheBus()
{
    QFETCH(QString, event);
    QFETCH(int, goals);
    QFETCH(int, subjects);
    RecordingChatHost host;
    QCOMPARE(applyChatEvents(host, {event}), 0);
    QCOMPARE(host.entities.goalsRevision(), goals);
    QCOMPARE(host.entities.subjectsRevision(), subjects);
    // A changed entity is news for the bus alone; the transcript gets no row for it.
    QCOMPARE(host.model.count(), 2);
}

void ChatEventApplierTest::reasoningJoins_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("paragraph");
    QTest::addColumn<QString>("expected");
    // With neither flag set, one space goes between the two texts, unless the current text already
    // ends in one, as two rows further down.
    QTest::newRow("two words") << "I think" << "so" << false << false << "I think so";
    QTest::newRow("direct") << "I thi" << "nk" << true << false << "I think";
    QTest::newRow("space already there") << "I " << "think" << false << false << "I think";
    // The break replaces the white space on both sides: "Done.  " loses its trailing spaces and "
    // Next" its leading ones before the blank line goes in.
    QTest::newRow("paragraph break") << "Done.  " << "  Next" << false << true << "Done.\n\nNext";
    // With no text before it there is nothing to break from, so the chunk stands alone even though
    // a paragraph was asked for.
    QTest::newRow("empty start") << "" << "x" << false << true << "x";
}

void ChatEventApplierTest::reasoningJoins()
{
    QFETCH(QString, current);
    QFETCH(QString, chunk);
    QFETCH(bool, direct);
    QFETCH(bool, paragraph);
    QFETCH(QString, expected);
    QCOMPARE(ChatEventApplier::joinReasoningChunk(current, chunk, direct, paragraph), expected);
}

// Steps before any text are round 0; text after a step opens the next round, with a
// paragraph break in the whole reasoning but not inside the rounds.
void ChatEventApplierTest::reasoningRounds()
{
    RecordingChatHost host;
    const QString token = R"({"metadata":{"type":"llm_token"},"text":"%1"})";
    // Traced through: "Plan" is a step of round 0, "First." comes after a step and opens round 1,
    // and the two spaces join it there. "Searching" is a step of round 1, so "Second" opens round
    // 2. "Fifth" names round 5 itself and gets a segment of its own.
    applyChatEvents(host, {R"({"metadata":{"type":"thinking","message":"Plan"}})", token.arg("First."),
                           R"({"metadata":{"type":"reasoning_token"},"text":"  "})",
                           R"({"metadata":{"type":"status","message":"Searching"}})", token.arg("Second"),
                           R"({"metadata":{"type":"reasoning_token","roundIndex":5},"text":"Fifth"})"});
    // The break trims the spaces kept after "First.", while the segment below still has them.
    // "Fifth" follows "Second" with nothing between, because it comes from a reasoning_token and a
    // given round brings no paragraph.
    QCOMPARE(host.assistant()->reasoning.value_or(QString()), QStringLiteral("First.\n\nSecondFifth"));
    const Json meta = host.assistantMeta();
    QCOMPARE(valueAtPath(meta, "thinkingSegments.0.roundIndex"), QStringLiteral("0"));
    QCOMPARE(valueAtPath(meta, "thinkingSegments.0.reasoning"), QStringLiteral(R"("")"));
    QCOMPARE(valueAtPath(meta, "thinkingSegments.0.steps.0.message"), QStringLiteral(R"("Plan")"));
    QCOMPARE(valueAtPath(meta, "thinkingSegments.1.roundIndex"), QStringLiteral("1"));
    QCOMPARE(valueAtPath(meta, "thinkingSegments.1.reasoning"), QStringLiteral(R"("First.  ")"));
    QCOMPARE(valueAtPath(meta, "thinkingSegments.1.steps.0.message"), QStringLiteral(R"("Searching")"));
    QCOMPARE(valueAtPath(meta, "thinkingSegments.2.reasoning"), QStringLiteral(R"("Second")"));
    // The number in the path is the segment's place in the list, not its round: the segment at
    // place 3 holds round 5.
    QCOMPARE(valueAtPath(meta, "thinkingSegments.3.roundIndex"), QStringLiteral("5"));
    // The same steps are also kept in one flat list across rounds, so both copies have to be
    // maintained together.
    QCOMPARE(valueAtPath(meta, "reasoningSteps"), QStringLiteral(R"([{"message":"Plan","icon":"thinking"},{"message":"Searching","icon":"settings"}])"));
    // One for each of the four reasoning texts, the one of two spaces included; the two steps add
    // none.
    QCOMPARE(host.reasoningNotified, 4);
}

// Each row: the events of one turn, then "path=value" checks on the streaming message.
void ChatEventApplierTest::timeline_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("checks");
    // Two kinds of reasoning text: an llm_token without isSynthesis, joined with a space where one
    // is lacking, and a reasoning_token, joined exactly as it comes.
    const QString llm = R"({"metadata":{"type":"llm_token"},"text":"%1"})";
    const QString raw = R"({"metadata":{"type":"reasoning_token"},"text":"%1"})";
    const QString tool = R"({"metadata":{"type":"tool_execution","toolCallId":"t1","data":{"toolName":"web_search"}}})";
    QTest::newRow("answer-model chunks get a space") << QStringList{llm.arg("think"), llm.arg("so")}
                                                     << QStringList{R"(reasoning="think so")", R"(metadata.thinkingSegments.0.reasoning="think so")"};
    QTest::newRow("reasoning-model chunks join as they are") << QStringList{raw.arg("thi"), raw.arg("nk")}
                                                             << QStringList{R"(reasoning="think")"};
    // "a " already ends in a space, so "b" gets no second one; the raw " c" brings its own. The
    // result is "a b c".
    QTest::newRow("a trailing space is kept once") << QStringList{llm.arg("a "), llm.arg("b"), raw.arg(" c")}
                                                   << QStringList{R"(reasoning="a b c")"};
    // The thinking event names no round and joins round 3, the one open at that time, where no
    // second segment may appear. Having no message either, it gets "Thinking...".
    QTest::newRow("a given round is kept and continued")
        << QStringList{R"({"metadata":{"type":"llm_token","roundIndex":3},"text":"x"})", R"({"metadata":{"type":"thinking"}})"}
        << QStringList{"metadata.thinkingSegments.0.roundIndex=3", R"(metadata.thinkingSegments.0.steps.0.message="Thinking...")",
                       "metadata.thinkingSegments.1=<none>"};
    // No step lies between the two texts, so the flag alone opens round 1. In the expected value
    // the \n\n are backslashes and letters, since a raw string keeps them and the dumped JSON
    // escapes its line breaks the same way.
    QTest::newRow("a segment boundary opens a round and a paragraph")
        << QStringList{llm.arg("one."), R"({"metadata":{"type":"llm_token","segmentBoundary":true},"text":"two"})"}
        << QStringList{R"(reasoning="one.\n\ntwo")", R"(metadata.thinkingSegments.0.reasoning="one.")",
                       "metadata.thinkingSegments.1.roundIndex=1", R"(metadata.thinkingSegments.1.reasoning="two")"};
    // The same call sent twice makes two steps, and the result must reach both. A duration the
    // result does not give is left out of the step, not written as 0.
    QTest::newRow("a result reaches every step of its call, ok without a status")
        << QStringList{tool, tool, R"({"metadata":{"type":"tool_result","toolCallId":"t1","resultDigest":"3 hits"}})"}
        << QStringList{R"(metadata.thinkingSegments.0.steps.0.status="ok")", R"(metadata.thinkingSegments.0.steps.1.status="ok")",
                       R"(metadata.thinkingSegments.0.steps.1.resultDigest="3 hits")", "metadata.thinkingSegments.0.steps.0.durationMs=<none>"};
    // "t9" matches no step, so nothing changes: the step of "t1" keeps "executing", the status it
    // started with, and the event does not fail.
    QTest::newRow("a result for another call is dropped")
        << QStringList{tool, R"({"metadata":{"type":"tool_result","toolCallId":"t9","status":"error"}})"}
        << QStringList{R"(metadata.thinkingSegments.0.steps.0.status="executing")"};
    // Sources are merged within the step by their url: the state becomes "read", the title "X"
    // stays, and there is no second entry. They are kept on the step in its segment only, not on
    // its copy in the flat list.
    QTest::newRow("progress of one source merges into its step")
        << QStringList{tool,
                       R"({"metadata":{"type":"tool_progress","data":{"toolCallId":"t1","stage":"fetching","url":"https://a.example/x","title":"X"}}})",
                       R"({"metadata":{"type":"tool_progress","data":{"toolCallId":"t1","stage":"read","url":"https://a.example/x"}}})"}
        << QStringList{R"(metadata.thinkingSegments.0.steps.0.progressSources.0.state="read")",
                       R"(metadata.thinkingSegments.0.steps.0.progressSources.0.title="X")",
                       "metadata.thinkingSegments.0.steps.0.progressSources.1=<none>", "metadata.reasoningSteps.0.progressSources=<none>"};
    // One event does two things: it sets the rounded time, 1234.6 to 1235, on the message and adds
    // a step of type "status" to the open round.
    QTest::newRow("a status carries the thinking time")
        << QStringList{R"({"metadata":{"type":"status","message":"Done","data":{"thinkingDuration":1234.6}}})"}
        << QStringList{"metadata.thinkingDuration=1235", R"(metadata.thinkingSegments.0.steps.0.type="status")"};
}

void ChatEventApplierTest::timeline()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, checks);
    RecordingChatHost host;
    QCOMPARE(applyChatEvents(host, events), 0);
    // Reads through assistant() without a null check, so a row here must not use an event that
    // replaces the message, such as an interrupt.
    const Json message = host.assistant()->toJson();
    for (const QString& check : checks) {
        // Splits at the first equals sign: a value may hold more of them, a path none.
        const qsizetype at = check.indexOf(QLatin1Char('='));
        QCOMPARE(valueAtPath(message, check.left(at)), check.mid(at + 1));
    }
}

// The steps of a call and the sources of a key are found where they are after the transcript
// put another copy of the message in place mid-turn (a history reload), with steps in places
// the stream never wrote them, and after many rounds and sources.
void ChatEventApplierTest::timelineFollowsAMessagePutInPlace()
{
    RecordingChatHost host;
    // One applier lives through the whole test, so whatever it noted about places in the message
    // dates from before the message is swapped.
    ChatEventApplier applier(host, host.clock);
    const QString id = QString::fromLatin1(RecordingChatHost::assistantId);
    const auto apply = [&](const QString& event) { applier.apply(J(event.toUtf8().constData()), id); };
    const QString tool = R"({"metadata":{"type":"tool_execution","toolCallId":"%1","data":{"toolName":"web_search"}}})";
    const QString reasoning = R"({"metadata":{"type":"reasoning_token"},"text":"%1"})";
    const QString progress = R"({"metadata":{"type":"tool_progress","data":{"toolCallId":"%1","stage":"%2","url":"https://%3.example/"}}})";
    // Each text after a step opens a new round, so this leaves four segments: the step of "t1",
    // then text with the step of "t2", text with "t1" again, and text alone.
    for (const char* call : {"t1", "t2", "t1"}) {
        apply(tool.arg(call));
        apply(reasoning.arg("and then"));
    }
    for (const char* source : {"a", "b", "c"}) apply(progress.arg("t2", "fetching", source));
    // "a" is known from the loop above, so this updates the first of three sources and adds no
    // fourth.
    apply(progress.arg("t2", "read", "a"));

    const int row = host.model.indexOf(id);
    // A copy, so the edits below stay out of the model until replace() puts them there.
    Json meta = host.assistantMeta();
    // The copy put in place: a segment of an earlier round in front, a step of a third call in
    // the flat list, and no sources.
    meta["thinkingSegments"].insert(meta["thinkingSegments"].begin(),
                                    J(R"({"roundIndex":-1,"steps":[{"toolCallId":"t2","status":"executing"}]})"));
    // This step is in the flat list only and in no segment, so a result for "t3" can be placed
    // only by searching that list for itself.
    meta["reasoningSteps"].push_back(J(R"({"message":"Earlier","toolCallId":"t3"})"));
    meta.erase("toolProgressSources");
    // The id stays the same and only the metadata is new. The segment put in front has moved every
    // other one down by one place, so a remembered place would now hit the wrong step.
    host.model.replace(row, host.model.at(row).copyWith({.metadata = meta}));

    // "t2" now has two steps, the one put in front and the streamed one, and both have to take the
    // error.
    apply(R"({"metadata":{"type":"tool_result","toolCallId":"t2","status":"error"}})");
    apply(R"({"metadata":{"type":"tool_result","toolCallId":"t3"}})");
    apply(progress.arg("t1", "read", "d"));
    apply(reasoning.arg("last"));

    const Json after = host.assistantMeta();
    QStringList statuses;
    QStringList calls;
    for (const Json& segment : after["thinkingSegments"]) {
        for (const Json& step : segment["steps"]) {
            calls << json::exact::text(step, "toolCallId");
            statuses << json::exact::text(step, "status");
        }
    }
    // The order follows the segments: the inserted "t2", then the three streamed steps. The "t1"
    // steps stay at "executing", since progress on a source does not settle a step.
    QCOMPARE(calls, (QStringList{"t2", "t1", "t2", "t1"}));
    QCOMPARE(statuses, (QStringList{"error", "executing", "error", "executing"}));
    // Place 3 of the flat list is the added "t3", after the three streamed steps; its result named
    // no status, which counts as "ok".
    QCOMPARE(valueAtPath(after, "reasoningSteps.3.status"), QStringLiteral(R"("ok")"));
    QCOMPARE(valueAtPath(after, "thinkingSegments.2.steps.0.progressSources.0.state"), QStringLiteral(R"("read")"));
    // Three sources were streamed for this step, so place 3 has to be empty.
    QCOMPARE(valueAtPath(after, "thinkingSegments.2.steps.0.progressSources.3"), QStringLiteral("<none>"));
    QCOMPARE(valueAtPath(after, "thinkingSegments.1.steps.0.progressSources.0.key"), QStringLiteral(R"("https://d.example/")"));
    // The message's own list was erased in the copy, so it starts again with "d" alone; "a", "b"
    // and "c" must not come back from anything kept outside the message.
    QCOMPARE(valueAtPath(after, "toolProgressSources"),
             QStringLiteral(R"([{"key":"https://d.example/","label":"d.example","state":"read","url":"https://d.example/"}])"));
    // The last round's text went to its own segment, not to the one put in front.
    QCOMPARE(valueAtPath(after, "thinkingSegments.0.reasoning"), QStringLiteral("<none>"));
    // Place 4 is the last streamed segment after the shift. The text goes on as a reasoning_token
    // does, without a space: "and then" and "last" give "and thenlast".
    QCOMPARE(valueAtPath(after, "thinkingSegments.4.reasoning"), QStringLiteral(R"("and thenlast")"));
}

void ChatEventApplierTest::artifactsAreCapturedOncePerTurn()
{
    RecordingChatHost host;
    ChatEventApplier applier(host, host.clock);
    const QString id = QString::fromLatin1(RecordingChatHost::assistantId);
    // The early signal is raised from the tool call, when there is a file name and a kind but no
    // artifact id yet. The repeat in the next event names the same file and must not raise it
    // again.
    applier.apply(J(R"({"metadata":{"type":"tool_execution","data":{"toolName":"create_artifact","args":{"fileName":"plan.md","kind":"markdown"}}}})"), id);
    applier.apply(J(R"({"metadata":{"type":"tool_execution","data":{"toolName":"create_artifact","args":{"fileName":"plan.md","kind":"markdown"}}}})"), id);
    applier.apply(J(R"({"metadata":{"type":"tool_execution","data":{"toolName":"edit_image","status":"completed","args":{"fileName":"x.png","kind":"image"}}}})"), id);
    // The list mixes the same artifact twice with a bare string: the string is skipped and the
    // repeat dropped, which leaves one announcement of one artifact.
    const char* artifacts = R"({"metadata":{"type":"artifacts","artifacts":[{"artifactId":"a1","kind":"markdown","fileName":"plan.md"},"text",{"artifactId":"a1","kind":"markdown","fileName":"plan.md"}]}})";
    applier.apply(J(artifacts), id);
    // The final message lists the artifact once more. It is already announced this turn, so the
    // count below stays at 1.
    applier.apply(J(R"({"type":"message","text":"Done","metadata":{"artifacts":[{"artifactId":"a1","kind":"markdown","fileName":"plan.md"}]}})"), id);
    QCOMPARE(host.preOpened.size(), 1);
    QCOMPARE(host.preOpened.first().fileName, QStringLiteral("plan.md"));
    QCOMPARE(host.announced.size(), 1);
    QCOMPARE(host.announced.first().size(), 1);
    QCOMPARE(valueAtPath(host.assistantMeta(), "artifacts.1"), QStringLiteral("<none>"));
    QCOMPARE(valueAtPath(host.assistantMeta(), "artifacts.0.artifactId"), QStringLiteral(R"("a1")"));
    // A new turn forgets what was announced, so the same event announces "a1" a second time.
    applier.beginTurn();
    applier.apply(J(artifacts), id);
    QCOMPARE(host.announced.size(), 2);
}

namespace {
// Builds an event listing one artifact for each id; the id "text" stands for a bare string in the
// list instead. The third form below is the one used for every other value of where.
QString captureArtifactEvent(const QStringList& ids, const char* where = "meta")
{
    QStringList items;
    for (const QString& id : ids) {
        // arg() fills both places marked %1, so the id "a1" also gives the file name "a1.md".
        items << (id == QLatin1String("text") ? QStringLiteral(R"("text")")
                                              : QStringLiteral(R"({"artifactId":"%1","kind":"markdown","fileName":"%1.md"})").arg(id));
    }
    const QString list = QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    if (QLatin1String(where) == QLatin1String("top")) return QStringLiteral(R"({"artifacts":%1,"metadata":{"type":"artifacts"}})").arg(list);
    if (QLatin1String(where) == QLatin1String("final")) {
        return QStringLiteral(R"({"type":"message","text":"Done","metadata":{"artifacts":%1}})").arg(list);
    }
    return QStringLiteral(R"({"metadata":{"type":"artifacts","artifacts":%1}})").arg(list);
}

QString captureToolEvent(const char* tool, const char* fileName, const char* status = nullptr, bool statusInMeta = false)
{
    // The field brings its own leading comma, so the JSON stays valid when there is no status and
    // nothing is put in.
    const QString statusField = status ? QStringLiteral(R"(,"status":"%1")").arg(QLatin1String(status)) : QString();
    // %1 is the status within metadata and %3 the status within data; at most one is filled and
    // the other becomes empty. Passing the four texts in one arg() call keeps a percent sign in
    // one of them from being taken for another's place.
    return QStringLiteral(R"({"metadata":{"type":"tool_execution"%1,"data":{"toolName":"%2"%3,"args":{"fileName":"%4","kind":"markdown"}}}})")
        .arg(statusInMeta ? statusField : QString(), QLatin1String(tool), statusInMeta ? QString() : statusField,
             QLatin1String(fileName));
}
} // namespace

void ChatEventApplierTest::artifactCapture_data()
{
    QTest::addColumn<QString>("seededIds");    // already in the message's "artifacts"
    QTest::addColumn<QStringList>("events");   // "TURN" starts the next turn
    QTest::addColumn<QStringList>("metaIds");  // the message's "artifacts" ids afterwards
    QTest::addColumn<QString>("announced");    // ids of each announcement, "|" between them
    QTest::addColumn<QStringList>("preOpened");

    QTest::newRow("same id in two events") << "" << QStringList{captureArtifactEvent({"a1"}), captureArtifactEvent({"a1"})}
                                           << QStringList{"a1"} << "a1" << QStringList{};
    // The second event lists "a1" again, but only "a2" is new, so the announcements read "a1|a2"
    // and not "a1|a1,a2".
    QTest::newRow("second event adds a new one") << "" << QStringList{captureArtifactEvent({"a1"}), captureArtifactEvent({"a1", "a2"})}
                                                 << QStringList{"a1", "a2"} << "a1|a2" << QStringList{};
    QTest::newRow("one id twice in one list") << "" << QStringList{captureArtifactEvent({"a1", "a1"})} << QStringList{"a1"} << "a1"
                                              << QStringList{};
    QTest::newRow("final message repeats them") << "" << QStringList{captureArtifactEvent({"a1"}), captureArtifactEvent({"a1"}, "final")}
                                                << QStringList{"a1"} << "a1" << QStringList{};
    // What the message holds and what this turn has announced are separate: the id is not added to
    // the list twice, yet it is still announced.
    QTest::newRow("already on the message, not yet this turn") << "a1" << QStringList{captureArtifactEvent({"a1"})} << QStringList{"a1"}
                                                               << "a1" << QStringList{};
    // With a list in both places only the top-level one is read; they are not merged, so "a2"
    // appears nowhere.
    QTest::newRow("the top-level list wins") << "" << QStringList{QStringLiteral(R"({"artifacts":[{"artifactId":"a1","kind":"csv","fileName":"t.csv"}],"metadata":{"type":"artifacts","artifacts":[{"artifactId":"a2","kind":"csv","fileName":"u.csv"}]}})")}
                                             << QStringList{"a1"} << "a1" << QStringList{};
    QTest::newRow("only a text element") << "" << QStringList{captureArtifactEvent({"text"})} << QStringList{} << "" << QStringList{};
    QTest::newRow("empty list") << "" << QStringList{captureArtifactEvent({})} << QStringList{} << "" << QStringList{};
    QTest::newRow("next turn announces again") << "a1" << QStringList{captureArtifactEvent({"a1"}), "TURN", captureArtifactEvent({"a1"})}
                                               << QStringList{"a1"} << "a1|a1" << QStringList{};

    // A missing status counts like "executing": the tool is still at work, so the early signal
    // makes sense. Once "completed", as two rows further down, it is no longer sent, wherever the
    // status stands.
    QTest::newRow("create_artifact without a status") << "" << QStringList{captureToolEvent("create_artifact", "plan.md")}
                                                      << QStringList{} << "" << QStringList{"plan.md"};
    QTest::newRow("create_artifact executing") << "" << QStringList{captureToolEvent("create_artifact", "plan.md", "executing")}
                                               << QStringList{} << "" << QStringList{"plan.md"};
    QTest::newRow("create_artifact completed") << "" << QStringList{captureToolEvent("create_artifact", "plan.md", "completed")}
                                               << QStringList{} << "" << QStringList{};
    QTest::newRow("status in the event's metadata") << "" << QStringList{captureToolEvent("create_artifact", "plan.md", "completed", true)}
                                                    << QStringList{} << "" << QStringList{};
    QTest::newRow("generate_image") << "" << QStringList{captureToolEvent("generate_image", "cat.png")} << QStringList{} << ""
                                    << QStringList{"cat.png"};
    QTest::newRow("another tool") << "" << QStringList{captureToolEvent("search_news", "plan.md")} << QStringList{} << ""
                                  << QStringList{};
    // Without a file name there is nothing to open early, so the call gives no signal.
    QTest::newRow("no file name") << "" << QStringList{captureToolEvent("create_artifact", "")} << QStringList{} << ""
                                  << QStringList{};
    QTest::newRow("same file twice in one turn")
        << "" << QStringList{captureToolEvent("create_artifact", "plan.md"), captureToolEvent("create_artifact", "plan.md")}
        << QStringList{} << "" << QStringList{"plan.md"};
    QTest::newRow("same file in the next turn")
        << "" << QStringList{captureToolEvent("create_artifact", "plan.md"), "TURN", captureToolEvent("create_artifact", "plan.md")}
        << QStringList{} << "" << QStringList{"plan.md", "plan.md"};
}

void ChatEventApplierTest::artifactCapture()
{
    QFETCH(QString, seededIds);
    QFETCH(QStringList, events);
    QFETCH(QStringList, metaIds);
    QFETCH(QString, announced);
    QFETCH(QStringList, preOpened);

    RecordingChatHost host;
    const QString id = QString::fromLatin1(RecordingChatHost::assistantId);
    if (!seededIds.isEmpty()) {
        const int row = host.model.indexOf(id);
        Json meta = host.assistantMeta();
        meta["artifacts"] = Json::array({Json{{"artifactId", seededIds.toStdString()}, {"kind", "markdown"}, {"fileName", "seed.md"}}});
        // The seed goes straight into the model before the applier is built, so the applier has
        // not seen this artifact in an event.
        host.model.replace(row, host.model.at(row).copyWith({.metadata = meta}));
    }
    ChatEventApplier applier(host, host.clock);
    for (const QString& event : events) {
        if (event == QLatin1String("TURN")) applier.beginTurn();
        else applier.apply(J(event.toUtf8().constData()), id);
    }

    QStringList ids;
    const Json meta = host.assistantMeta();
    // The pointer leads into meta, which is why the metadata is held in a local first. Without a
    // list it is null and ids stays empty, as the rows without artifacts expect.
    if (const Json* list = json::exact::listIf(meta, "artifacts")) {
        for (const Json& entry : *list) ids << json::exact::text(entry, "artifactId");
    }
    QCOMPARE(ids, metaIds);
    // A comma joins the ids of one announcement and "|" separates announcements, so one call with
    // two artifacts differs from two calls with one each.
    QStringList announcements;
    for (const QList<BoundArtifact>& batch : host.announced) {
        QStringList batchIds;
        for (const BoundArtifact& a : batch) batchIds << a.artifactId;
        announcements << batchIds.join(QLatin1Char(','));
    }
    QCOMPARE(announcements.join(QLatin1Char('|')), announced);
    QStringList names;
    for (const ArtifactPreOpenSignal& signal : host.preOpened) names << signal.fileName;
    QCOMPARE(names, preOpened);
}

void ChatEventApplierTest::streamingChangesOneRowAndNeverResets()
{
    RecordingChatHost host;
    QSignalSpy changedRows(&host.model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&host.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&host.model, &QAbstractItemModel::rowsInserted);
    // Taken before any token arrives, to check at the end that streaming does not write into lists
    // handed out earlier.
    const QList<Message> taken = host.model.messages();
    QStringList events;
    for (int i = 0; i < 20; ++i) events << QStringLiteral(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"t%1 "})").arg(i);
    // Twelve tokens with no frame between them; the other eight follow after the first frame.
    applyChatEvents(host, events.mid(0, 12));
    // The text is there at once; the view hears of it after the frame, once for all the tokens.
    QVERIFY(host.assistant()->content.startsWith(QStringLiteral("t0 t1 ")));
    QCOMPARE(changedRows.count(), 0);
    host.frames->pumpFrame();
    applyChatEvents(host, events.mid(12));
    host.frames->pumpFrame();
    // No text is waiting by now, so this extra frame must announce nothing: two batches of tokens,
    // two signals.
    host.frames->pumpFrame();
    QCOMPARE(changedRows.count(), 2);
    for (const auto& args : changedRows) {
        QCOMPARE(args.at(0).toModelIndex().row(), 1);
        QCOMPARE(args.at(1).toModelIndex().row(), 1);
        const auto roles = args.at(2).value<QList<int>>();
        QVERIFY(roles.contains(ChatTranscriptModel::ContentRole));
        // Answer text must not report the metadata as changed, or a view would read it again for
        // each frame of plain text.
        QVERIFY(!roles.contains(ChatTranscriptModel::MetadataJsonRole));
    }
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserts.count(), 0);
    // A copy taken before the stream keeps what it held.
    QCOMPARE(taken.at(1).content, QString());
    QCOMPARE(host.model.data(host.model.index(1), ChatTranscriptModel::ContentRole).toString().left(6), QStringLiteral("t0 t1 "));
    // Any other change of the model announces the waiting text first.
    applyChatEvents(host, {events.first()});
    // Counts rowsAboutToBeInserted, which comes before the new row is in. The check connected
    // below runs at each dataChanged and needs this count to be still 0, so the waiting token has
    // to be announced ahead of the insertion.
    QSignalSpy order(&host.model, &QAbstractItemModel::rowsAboutToBeInserted);
    connect(&host.model, &QAbstractItemModel::dataChanged, &host.model, [&] { QCOMPARE(order.count(), 0); });
    host.model.append(Message{});
    // Needed beside the check in the lambda, which would pass unseen if no dataChanged came at
    // all. The third signal shows that the waiting text was announced, without a frame being
    // pumped.
    QCOMPARE(changedRows.count(), 3);
}

void ChatEventApplierTest::streamingWaitsOnTheSchedulerOfTheMoment()
{
    RecordingChatHost host;
    QSignalSpy changedRows(&host.model, &QAbstractItemModel::dataChanged);
    const auto token = [](int i) {
        return QStringLiteral(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"t%1 "})").arg(i);
    };
    // The window's scheduler replaces the start-up one: the text waits on the new one's frame.
    const std::shared_ptr<FakeFrameScheduler> startup = host.frames;
    // startup keeps the first scheduler alive, so the test can still pump it and see that the
    // token did not wait there.
    host.frames = std::make_shared<FakeFrameScheduler>();
    applyChatEvents(host, {token(0)});
    startup->pumpFrame();
    QCOMPARE(changedRows.count(), 0);
    host.frames->pumpFrame();
    QCOMPARE(changedRows.count(), 1);
    // With no scheduler (its root is gone) nothing draws a frame: the text is announced at once.
    host.frames.reset();
    applyChatEvents(host, {token(1)});
    // No frame was pumped since the last count, so the second signal came from the event itself.
    QCOMPARE(changedRows.count(), 2);
    QCOMPARE(changedRows.last().at(0).toModelIndex().row(), 1);
    QVERIFY(host.assistant()->content.endsWith(QStringLiteral("t1 ")));
}

// The class is declared in a header, where moc picks it up, so no .moc include has to follow as it
// would for a class declared in a source file.
MORVANE_TEST(ChatEventApplierTest)
