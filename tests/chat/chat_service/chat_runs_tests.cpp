/*
 * Checks what ChatService and its watch do around a reply: the timed poll for broadcast or e-mail
 * results, the run-status poll that picks up a reply already running on the server, stopping a
 * turn, and retrying one. Polls tick when a test advances its clock, but answers from the loopback
 * server arrive through the event loop and must be waited for with the QTRY macros or settle.
 * RunsFetcher and RunsLoader supply conversations and history without a server and count their
 * calls, so a test can also prove that a fetch or load did not happen.
 */
#include "chat_service_tests.h"

#include "support/json_literal.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/test_message.h"

#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "utils/async.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
const QString kRunsRespond = QStringLiteral("/conversation/respond");

// Builds an assistant message with the broadcastProgress flag, by which the poll knows it as
// progress. extraKey adds a marker to the metadata, so a test can tell whether a message with the
// same id was replaced or left alone.
Message runsProgress(const QString& id, const QString& content, const char* extraKey = nullptr)
{
    TestMessage m(id);
    m.conversation(QStringLiteral("c1")).content(content).inbound().role(QStringLiteral("assistant")).meta("broadcastProgress", true);
    if (extraKey) m.meta(extraKey, true);
    return m;
}

Message runsUserMessage(const QString& id, const QString& content)
{
    return TestMessage(id).conversation(QStringLiteral("c1")).content(content).role(QStringLiteral("user"));
}

// A conversation fetcher that answers with the messages the test sets, counting its calls.
struct RunsFetcher {
    // Shared pointers, because the lambda from fetcher() holds copies of them: messages a test
    // sets after handing the fetcher over are seen by the next call, and the test reads the same
    // counter.
    std::shared_ptr<QList<Message>> messages = std::make_shared<QList<Message>>();
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    ConversationWatch::ConversationFetcher fetcher() const
    {
        // The body has no co_await, so its result is ready when the call returns. That lets tests
        // check right after advance, without waiting for the event loop.
        return [m = messages, c = calls](QString id) -> QCoro::Task<std::optional<Conversation>> {
            ++*c;
            Conversation conversation;
            conversation.id = id;
            conversation.messages = *m;
            co_return conversation;
        };
    }
};

// Counts history loads; each stores the messages it is given.
struct RunsLoader {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::shared_ptr<QList<Message>> history = std::make_shared<QList<Message>>();
    ChatService::HistoryLoader loader() const
    {
        return [c = calls, h = history](ChatService& service, ChatService::HistoryLoad load) -> QCoro::Task<void> {
            ++*c;
            // The call is counted before takeHistoryAnswer decides whether this load may be
            // stored, so the counter stands for loads begun, not loads that were accepted.
            if (service.takeHistoryAnswer(load)) service.setNormalizedMessages(*h);
            co_return;
        };
    }
};

// A server-sent event is closed by an empty line, hence the two line breaks.
QByteArray runsSse(const QByteArray& event) { return "data: " + event + "\n\n"; }

// A reply that sends its first pieces and then stays open.
loopback::Reply runsOpenReply(const QList<QByteArray>& pieces)
{
    loopback::Reply reply = loopback::Reply::stream(pieces, 1);
    // The large second value holds this piece back, so the stream does not end by itself while a
    // test is looking at an open reply.
    reply.chunks.append({runsSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"late"})"), 600000});
    return reply;
}
} // namespace

QCoro::Task<void> ChatRunsTest::signIn()
{
    co_await env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1"));
    // One hour ahead of the test clock. The longest run here moves the clock 300 + 5 + 60 = 365
    // seconds, so the token stays valid in all these tests.
    co_await env->credentials().write(QStringLiteral("token_expires_at"), QString::number(env->clock().nowMs() + 3600000));
}

void ChatRunsTest::init()
{
    env = std::make_unique<TestEnv>();
    env->services().http().init();
    await(signIn());
}

void ChatRunsTest::cleanup()
{
    // The ChatService of a test is a local variable and is destroyed before this runs, so the
    // services it was built from outlast it.
    env.reset();
}

void ChatRunsTest::pollConfiguration_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("waitingLine"); // empty: no poll
    QTest::addColumn<qint64>("interval");
    QTest::newRow("broadcast, defaults") << R"({"conversationId":"c1","reason":"broadcast_pending"})"
                                         << "Waiting for broadcast results..." << qint64(5000);
    QTest::newRow("e-mail") << R"({"conversationId":"c1","reason":"email_delivery"})" << "Waiting for email delivery..." << qint64(5000);
    // The reason is searched for words and not compared as a whole, so a text with both words
    // could match either line. Broadcast takes precedence.
    QTest::newRow("both words: broadcast wins") << R"({"conversationId":"c1","reason":"email broadcast"})"
                                                << "Waiting for broadcast results..." << qint64(5000);
    QTest::newRow("no reason") << R"({"conversationId":"c1"})" << "Waiting for results..." << qint64(5000);
    QTest::newRow("own interval") << R"({"conversationId":"c1","interval":1200})" << "Waiting for results..." << qint64(1200);
    // Without a conversation id there is nothing to follow: no poll starts and no waiting line
    // appears.
    QTest::newRow("no conversation") << R"({"reason":"broadcast_pending"})" << "" << qint64(0);
}

void ChatRunsTest::pollConfiguration()
{
    QFETCH(QString, config);
    QFETCH(QString, waitingLine);
    QFETCH(qint64, interval);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsFetcher fetch;
    chat.watch().setConversationFetcher(fetch.fetcher());
    chat.watch().startAsyncPolling(J(config.toUtf8().constData()));
    QCOMPARE(chat.pollStatusTextValue(), waitingLine);
    QCOMPARE(chat.watch().isConversationPolling(), !waitingLine.isEmpty());
    // No poll was started in this row, so there is no interval to check.
    if (waitingLine.isEmpty()) return;
    QCOMPARE(env->clock().requestedDelaysMs().back(), interval);
    // Starting the poll does not fetch; the first fetch comes after one full interval. For the
    // 1200 row, 1199 ms give no call and one more millisecond gives the first.
    env->clock().advance(std::chrono::milliseconds(interval - 1));
    QCOMPARE(*fetch.calls, 0);
    env->clock().advance(1ms);
    QCOMPARE(*fetch.calls, 1);
}

void ChatRunsTest::pollStopsOnTheFirstTickAfterItsMaximum()
{
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsFetcher fetch;
    chat.watch().setConversationFetcher(fetch.fetcher());
    chat.watch().startAsyncPolling(J(R"({"conversationId":"c1","reason":"broadcast_pending"})"));
    // Made after the start, so signals from starting the poll are not counted and the single
    // change expected below belongs to its end.
    QSignalSpy changes(&chat, &ChatService::changed);
    // The tick at exactly 300000 ms still fetches; the next one ends the poll.
    for (int tick = 0; tick < 60; ++tick) env->clock().advance(5000ms);
    // 60 ticks of 5000 ms make 300000 ms, and the poll is still on, so the limit itself is
    // included. The tick at 305000 ms ends the poll before fetching, which is why the count stays
    // at 60.
    QCOMPARE(*fetch.calls, 60);
    QVERIFY(chat.watch().isConversationPolling());
    env->clock().advance(5000ms);
    QCOMPARE(*fetch.calls, 60);
    QVERIFY(!chat.watch().isConversationPolling());
    QCOMPARE(chat.pollStatusTextValue(), QString());
    QCOMPARE(chat.watch().pollStartedAtMs(), 0);
    QCOMPARE(changes.count(), 1); // the waiting line went
    // Twelve more intervals go by; an unchanged count shows that no later tick fetches.
    env->clock().advance(60000ms);
    QCOMPARE(*fetch.calls, 60);
}

// Runs three ticks of one poll over the same message list: nothing to merge, then one change and
// one addition, then completion. Progress is compared by id and content, and messages without an
// id or without content are ignored. The steps depend on each other, since each starts from the
// list the previous one left.
void ChatRunsTest::pollMergesOnlyNewOrChangedProgress()
{
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsFetcher fetch;
    RunsLoader loader;
    chat.watch().setConversationFetcher(fetch.fetcher());
    chat.setHistoryLoader(loader.loader());
    *loader.history = {runsUserMessage("u1", "Send it"), runsProgress("p1", "Sending 1 of 10")};
    // The history must be set before this call, because the loader runs within it and fills the
    // list that later ticks merge into.
    await(chat.initializeConversation(QStringLiteral("c1")));
    QCOMPARE(*loader.calls, 1);
    chat.watch().startAsyncPolling(J(R"({"conversationId":"c1","reason":"broadcast_pending"})"));

    // Unchanged content with other metadata: not merged again.
    Message same = runsProgress("p1", "Sending 1 of 10", "marker");
    *fetch.messages = {runsUserMessage("u1", "Send it"), same, runsProgress("", "no id"), runsProgress("p-empty", "")};
    QSignalSpy changes(&chat, &ChatService::changed);
    env->clock().advance(5000ms);
    QCOMPARE(*fetch.calls, 1);
    QCOMPARE(chat.messages().size(), 2);
    // The fetched copy of "p1" carried the marker, so its absence proves that equal content left
    // the stored message alone.
    QVERIFY(!chat.messages()[1].metadata->contains("marker"));
    QCOMPARE(changes.count(), 0);

    // Changed content replaces the message in place; a new one is appended; an ordinary
    // message that the history lacks is not progress and stays out.
    *fetch.messages = {runsUserMessage("u2", "not progress"), runsProgress("p1", "Sending 6 of 10", "marker"),
                       runsProgress("p2", "Second batch queued")};
    env->clock().advance(5000ms);
    const QList<Message> after = chat.messages();
    QCOMPARE(after.size(), 3);
    QCOMPARE(after[1].id, QStringLiteral("p1"));
    QCOMPARE(after[1].content, QStringLiteral("Sending 6 of 10"));
    QVERIFY(after[1].metadata->contains("marker"));
    QCOMPARE(after[2].id, QStringLiteral("p2"));
    // Replacing "p1" and appending "p2" in one tick raises a single signal. The spy has been
    // counting since before the first tick, so this also confirms that the first tick raised none.
    QCOMPARE(changes.count(), 1);
    QVERIFY(chat.watch().isConversationPolling());

    // The completion line ends the poll and reloads the history.
    const QList<Message> done = {runsProgress("p1", "Broadcast Completed: 10 of 10")};
    *loader.history = done;
    *fetch.messages = done;
    env->clock().advance(5000ms);
    QVERIFY(!chat.watch().isConversationPolling());
    QCOMPARE(chat.pollStatusTextValue(), QString());
    // The first load came from initializeConversation; the second is the reload that the
    // completion line causes.
    QTRY_COMPARE(*loader.calls, 2);
}

// Without a fetcher of its own the poll asks the main API for the conversation, with no
// paging options; the record may come bare or wrapped, and a failed answer only ends that tick.
void ChatRunsTest::pollReadsTheConversationFromTheServer()
{
    const QString path = QStringLiteral("/conversations/c1");
    // Builds the server's record by joining text, with nothing escaped, so content must not hold
    // quotes or backslashes. wrapped puts the same record under "data".
    auto progress = [](const char* content, bool wrapped) {
        const QByteArray record = QByteArray(R"({"id":"c1","messages":[{"id":"p1","content":")") + content
                                + R"(","metadata":{"role":"assistant","broadcastProgress":true}}]})";
        return wrapped ? R"({"status":"success","data":)" + record + '}' : record;
    };
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsLoader loader;
    chat.setHistoryLoader(loader.loader());
    *loader.history = {runsProgress("p1", "Sending 1 of 10")};
    await(chat.initializeConversation(QStringLiteral("c1")));
    chat.watch().startAsyncPolling(J(R"({"conversationId":"c1","reason":"broadcast_pending"})"));

    env->server().enqueue(QStringLiteral("GET"), path, loopback::Reply::json(200, progress("Sending 3 of 10", false)));
    env->clock().advance(5000ms);
    // Advancing the clock sends the request, but the answer arrives later through the event loop,
    // so the content has to be waited for.
    QTRY_COMPARE(chat.messages().first().content, QStringLiteral("Sending 3 of 10"));
    QCOMPARE(env->server().requestsTo(QStringLiteral("GET"), path).last().query.toString(), QString());

    // The failed tick is over once the client has read its answer: a tick that comes while a
    // fetch is still on its way is skipped.
    env->server().enqueue(QStringLiteral("GET"), path, loopback::Reply::json(500, "{}"));
    // Made before the tick because it counts from here on: it reports 1 although the previous tick
    // already sent a request to the same path.
    SentRequests failedTick(env->server(), env->services().http());
    env->clock().advance(5000ms);
    QTRY_COMPARE(failedTick.count(), 1);
    QVERIFY(failedTick.settleAnswered());
    QVERIFY(chat.watch().isConversationPolling());
    QCOMPARE(chat.messages().first().content, QStringLiteral("Sending 3 of 10"));

    // This depends on settleAnswered above. If the failed fetch were still on its way, this tick
    // would be skipped, and the wait below would run out because nothing moves the clock again.
    env->server().enqueue(QStringLiteral("GET"), path, loopback::Reply::json(200, progress("Sending 5 of 10", true)));
    env->clock().advance(5000ms);
    QTRY_COMPARE(chat.messages().first().content, QStringLiteral("Sending 5 of 10"));
}

// The completion line is in the message list before the poll starts, and the fetch returns the
// same text, so there is nothing to merge. The first tick must still end the poll and reload,
// which means the end cannot depend on a merged change. A "Partial" result counts as an end as
// well.
void ChatRunsTest::completionLineInTheHistoryEndsThePollAtOnce()
{
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsFetcher fetch;
    RunsLoader loader;
    chat.watch().setConversationFetcher(fetch.fetcher());
    chat.setHistoryLoader(loader.loader());
    await(chat.initializeConversation(QStringLiteral("c1")));
    // Taken after the conversation was opened, so that the one extra load expected below is the
    // reload alone.
    const int loadsBefore = *loader.calls;
    const QList<Message> history{runsProgress("p1", "Broadcast Partial: 8 of 10 sent")};
    chat.setNormalizedMessages(history);
    *fetch.messages = history;
    chat.watch().startAsyncPolling(J(R"({"conversationId":"c1","reason":"broadcast_pending"})"));
    env->clock().advance(5000ms);
    QVERIFY(!chat.watch().isConversationPolling());
    QTRY_COMPARE(*loader.calls, loadsBefore + 1);
}

// The active run-status answer brings the chat into the streaming state without sending a message.
// During that state the poll still fetches and remembers the content but does not merge it.
// "Sending 4 of 10" therefore never shows, neither now nor after the stop, and the list goes
// straight from 1 to 5.
void ChatRunsTest::progressWhileStreamingIsSeenNotMerged()
{
    env->server().route(QStringLiteral("GET"), QStringLiteral("/conversation/c1/run-status"),
                        loopback::Reply::json(200, R"({"data":{"active":true}})"));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsFetcher fetch;
    RunsLoader loader;
    chat.watch().setConversationFetcher(fetch.fetcher());
    chat.setHistoryLoader(loader.loader());
    *loader.history = {runsProgress("p1", "Sending 1 of 10")};
    await(chat.initializeConversation(QStringLiteral("c1")));
    await(chat.watch().checkRunStatusAndRehydrate());
    QVERIFY(chat.isStreaming());
    chat.watch().startAsyncPolling(J(R"({"conversationId":"c1","reason":"broadcast_pending"})"));
    *fetch.messages = {runsProgress("p1", "Sending 4 of 10")};
    env->clock().advance(5000ms);
    QCOMPARE(*fetch.calls, 1);
    QCOMPARE(chat.messages().first().content, QStringLiteral("Sending 1 of 10"));

    // Once the reply is over, the content already seen is not merged late.
    chat.stopGeneration();
    QVERIFY(!chat.isStreaming());
    env->clock().advance(5000ms);
    // The second fetch shows that stopGeneration ended the reply but left the broadcast poll
    // running.
    QCOMPARE(*fetch.calls, 2);
    QCOMPARE(chat.messages().first().content, QStringLiteral("Sending 1 of 10"));
    *fetch.messages = {runsProgress("p1", "Sending 5 of 10")};
    env->clock().advance(5000ms);
    QCOMPARE(chat.messages().first().content, QStringLiteral("Sending 5 of 10"));
}

// Opening a conversation whose history holds unfinished progress starts the poll without a call to
// startAsyncPolling. Completed, failed and partial lines are all final and start none.
void ChatRunsTest::broadcastInProgressResumesThePoll_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("viaSource"); // "source": "broadcast_service" in place of the flag
    QTest::addColumn<bool>("polls");
    QTest::newRow("in progress") << "Sending 3 of 10" << false << true;
    QTest::newRow("in progress, by source") << "Sending 3 of 10" << true << true;
    QTest::newRow("completed") << "Broadcast Completed" << false << false;
    QTest::newRow("failed") << "Broadcast Failed" << false << false;
    QTest::newRow("partial") << "Broadcast Partial" << false << false;
}

void ChatRunsTest::broadcastInProgressResumesThePoll()
{
    QFETCH(QString, content);
    QFETCH(bool, viaSource);
    QFETCH(bool, polls);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsLoader loader;
    RunsFetcher fetch;
    chat.watch().setConversationFetcher(fetch.fetcher());
    Message progress = runsProgress("p1", content);
    // Replaces the whole metadata, so the broadcastProgress flag is gone and the source alone has
    // to identify the message as progress.
    if (viaSource) progress.metadata = Json{{"role", "assistant"}, {"source", "broadcast_service"}};
    *loader.history = {progress};
    chat.setHistoryLoader(loader.loader());
    await(chat.initializeConversation(QStringLiteral("c1")));
    QCOMPARE(chat.watch().isConversationPolling(), polls);
    if (polls) {
        QCOMPARE(chat.pollStatusTextValue(), QStringLiteral("Waiting for broadcast results..."));
        // A later load does not restart the poll that already follows the conversation.
        const qint64 started = chat.watch().pollStartedAtMs();
        // The clock moves before the second load so that a restarted poll would have a later start
        // time. Without this step both times would be equal and a restart would go unnoticed.
        env->clock().advance(1000ms);
        await(chat.loadMessages());
        QCOMPARE(chat.watch().pollStartedAtMs(), started);
    }
}

// A reply is picked up when a 200 answer has "active" set to true inside the "data" object. In the
// other rows the chat stays idle, with no placeholder and no poll.
void ChatRunsTest::runStatusOnOpen_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("rehydrates");
    QTest::newRow("active") << 200 << QByteArray(R"({"data":{"active":true}})") << true;
    QTest::newRow("not active") << 200 << QByteArray(R"({"data":{"active":false}})") << false;
    QTest::newRow("no active key") << 200 << QByteArray(R"({"data":{}})") << false;
    QTest::newRow("data not a map") << 200 << QByteArray(R"({"data":true})") << false;
    QTest::newRow("not JSON") << 200 << QByteArray("busy") << false;
    // The body is the same as in the "active" row, so here the status code alone decides.
    QTest::newRow("server error") << 500 << QByteArray(R"({"data":{"active":true}})") << false;
}

void ChatRunsTest::runStatusOnOpen()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, rehydrates);
    // The id goes into the path as one segment.
    env->server().route(QStringLiteral("GET"), QStringLiteral("/conversation/c/1/run-status"), loopback::Reply::json(status, body));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsLoader loader;
    chat.setHistoryLoader(loader.loader());
    await(chat.initializeConversation(QStringLiteral("c/1")));
    await(chat.watch().checkRunStatusAndRehydrate());
    QCOMPARE(env->server().count(QStringLiteral("GET"), QStringLiteral("/conversation/c/1/run-status")), 1);
    // The route is matched on the decoded path, where the id's slash looks like any other. The raw
    // target is what shows that it was sent as %2F and did not split the id into two segments.
    QCOMPARE(env->server().requests().last().target, QStringLiteral("/conversation/c%2F1/run-status"));
    QCOMPARE(env->server().requests().last().header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
    QCOMPARE(chat.isStreaming(), rehydrates);
    QCOMPARE(chat.watch().isRunStatusPolling(), rehydrates);
    QCOMPARE(chat.workflowStatusText(), rehydrates ? QStringLiteral("Thinking...") : QString());
    QCOMPARE(chat.messages().size(), rehydrates ? 1 : 0);
    if (rehydrates) {
        const Message placeholder = chat.messages().first();
        // The id ends with the time at which the placeholder was made. It can be computed here
        // because the test clock has not moved since.
        QCOMPARE(placeholder.id, QStringLiteral("temp-rehydrate-") + QString::number(env->clock().nowMs()));
        QCOMPARE(placeholder.status, Status::PENDING);
        QCOMPARE(placeholder.direction, MessageDirection::INBOUND);
        QCOMPARE(placeholder.role(), QStringLiteral("assistant"));
    }
}

// Follows one run through three answers: active starts the poll, a missing "active" leaves it
// going, and false ends it. A missing key thus changes nothing in either direction, since
// runStatusOnOpen shows that it does not start a poll either.
void ChatRunsTest::runStatusPollEndsWhenTheRunIsOver()
{
    const QString path = QStringLiteral("/conversation/c1/run-status");
    env->server().route(QStringLiteral("GET"), path, loopback::Reply::json(200, R"({"data":{"active":true}})"));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsLoader loader;
    chat.setHistoryLoader(loader.loader());
    await(chat.initializeConversation(QStringLiteral("c1")));
    await(chat.watch().checkRunStatusAndRehydrate());
    QVERIFY(chat.watch().isRunStatusPolling());
    const int loadsBefore = *loader.calls;

    // An answer without "active" keeps the poll going.
    env->server().route(QStringLiteral("GET"), path, loopback::Reply::json(200, R"({"data":{}})"));
    env->clock().advance(2500ms);
    QTRY_COMPARE(env->server().count(QStringLiteral("GET"), path), 2);
    // The count above rises when the request arrives, before its answer is handled. Without this
    // wait the next checks could pass even if the answer were about to end the poll.
    QVERIFY(settle());
    QVERIFY(chat.watch().isRunStatusPolling());
    QVERIFY(chat.isStreaming());

    *loader.history = {runsUserMessage("u1", "Hello"), runsProgress("a1", "All done")};
    env->server().route(QStringLiteral("GET"), path, loopback::Reply::json(200, R"({"data":{"active":false}})"));
    env->clock().advance(2500ms);
    QTRY_VERIFY(!chat.isStreaming());
    QVERIFY(!chat.watch().isRunStatusPolling());
    QCOMPARE(chat.workflowStatusText(), QString());
    QTRY_COMPARE(*loader.calls, loadsBefore + 1);
    // The reloaded history holds two messages, so a size of 2 shows that the placeholder of the
    // picked-up reply is gone.
    QCOMPARE(chat.messages().size(), 2);
    env->clock().advance(10000ms);
    QVERIFY(settle());
    // 10000 ms would be four more ticks of 2500 ms. The count stays at 3: the check on opening and
    // the two ticks.
    QCOMPARE(env->server().count(QStringLiteral("GET"), path), 3);
}

void ChatRunsTest::stopSettlesTheReply_data()
{
    QTest::addColumn<bool>("withText");
    QTest::newRow("reply with text") << true;
    QTest::newRow("reply without text") << false;
}

// Stopping keeps a reply that already has text, as an active message marked stoppedByUser, and
// removes a reply that is still empty, so that the user's message is left alone in the list. In
// both cases the server is told to stop.
void ChatRunsTest::stopSettlesTheReply()
{
    QFETCH(bool, withText);
    QList<QByteArray> pieces{runsSse(R"({"type":"meta","conversationId":"c1"})")};
    if (withText) pieces << runsSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"Half an answer"})");
    env->server().route(QStringLiteral("POST"), kRunsRespond, runsOpenReply(pieces));
    env->server().route(QStringLiteral("POST"), QStringLiteral("/conversation/stop"), loopback::Reply::json(200, "{}"));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QVERIFY(await(chat.sendMessage(QStringLiteral("Write a poem"))));
    // The stop request names the conversation, so the meta event that brings its id has to be read
    // before the test stops the reply.
    QTRY_COMPARE(chat.conversationIdText(), QStringLiteral("c1"));
    if (withText) QTRY_COMPARE(chat.messages().last().content, QStringLiteral("Half an answer"));

    chat.stopGeneration();
    QVERIFY(!chat.isStreaming() && !chat.isSending());
    QVERIFY(!chat.hasError());
    QCOMPARE(chat.workflowStatusText(), QString());
    const QList<Message> after = chat.messages();
    QCOMPARE(after.size(), withText ? 2 : 1);
    QCOMPARE(after.first().content, QStringLiteral("Write a poem"));
    if (withText) {
        QCOMPARE(after.last().status, Status::ACTIVE);
        QCOMPARE(after.last().metadata->value("stoppedByUser", false), true);
    }
    // The stop request reaches the server after stopGeneration has returned, so it is waited for,
    // whereas the local state above is checked at once.
    QTRY_COMPARE(env->server().count(QStringLiteral("POST"), QStringLiteral("/conversation/stop")), 1);
    const loopback::Request stop = env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/conversation/stop")).first();
    QCOMPARE(J(stop.body.constData()), J(R"({"conversationId":"c1"})"));
    QCOMPARE(stop.header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-1"));
    // The late piece of the closed stream changes nothing.
    QVERIFY(settle());
    QCOMPARE(chat.messages().size(), after.size());
    QVERIFY(!chat.canRetry());
}

void ChatRunsTest::stopWhileTheServerIsUnreachable()
{
    env->server().route(QStringLiteral("POST"), kRunsRespond,
                        runsOpenReply({runsSse(R"({"type":"meta","conversationId":"c1"})"),
                                       runsSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"Partly"})")}));
    loopback::Reply silent;
    // The server receives the stop request but does not answer it. If the local turn waited for
    // that answer, the chat would still be streaming at the check below.
    silent.neverRespond = true;
    env->server().route(QStringLiteral("POST"), QStringLiteral("/conversation/stop"), silent);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QVERIFY(await(chat.sendMessage(QStringLiteral("Go"))));
    QTRY_COMPARE(chat.messages().last().content, QStringLiteral("Partly"));
    chat.stopGeneration();
    // The local turn ends at once, before the stop request has any answer.
    QVERIFY(!chat.isStreaming());
    QVERIFY(!chat.hasError());
    QTRY_COMPARE(env->server().count(QStringLiteral("POST"), QStringLiteral("/conversation/stop")), 1);
    // A new turn can start while the stop request still waits.
    env->server().route(QStringLiteral("POST"), kRunsRespond,
                        loopback::Reply::stream({runsSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"Next"})"),
                                                 "data: [DONE]\n\n"}, 1));
    QVERIFY(await(chat.sendMessage(QStringLiteral("Again"))));
    QTRY_VERIFY(!chat.isStreaming());
    QCOMPARE(chat.messages().last().content, QStringLiteral("Next"));
}

void ChatRunsTest::stopBeforeTheStreamOpens()
{
    env->server().route(QStringLiteral("POST"), kRunsRespond, loopback::Reply::stream({runsSse("{}")}, 1));
    // While held, the server takes requests without answering them, which places the stop between
    // sending the message and the opening of its stream.
    env->server().setHeld(true);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    bool finished = false;
    // Starts as true so that the check below passes only when sendMessage has really returned
    // false.
    bool opened = true;
    // sendMessage runs detached because awaiting it here would block until the held server
    // answered. The pointers are passed as parameters, which are copied into the coroutine's
    // frame. Captures would belong to the temporary lambda and be gone after this statement, while
    // the coroutine is still suspended.
    detach([](ChatService* c, bool* done, bool* result) -> QCoro::Task<void> {
        const QString text = QStringLiteral("Never mind");
        *result = co_await c->sendMessage(text);
        *done = true;
    }(&chat, &finished, &opened), QStringLiteral("send"));
    QVERIFY(env->server().waitForRequests(1));
    QVERIFY(chat.isSending());
    chat.stopGeneration();
    QTRY_VERIFY(finished);
    QVERIFY(!opened);
    QVERIFY(!chat.isStreaming() && !chat.isSending());
    // A stop, not a failure: no error, nothing to retry, the user's message stays.
    QVERIFY(!chat.hasError());
    QVERIFY(!chat.canRetry());
    QCOMPARE(chat.messages().size(), 1);
    QCOMPARE(chat.messages().first().content, QStringLiteral("Never mind"));
    // No conversation yet: nothing to stop on the server.
    QCOMPARE(env->server().count(QStringLiteral("POST"), QStringLiteral("/conversation/stop")), 0);
    env->server().setHeld(false);
    env->server().releaseHeld();
}

void ChatRunsTest::retryResendsTheFailedTurnThenReloads()
{
    // The queued reply answers the first request and is then used up; the route below serves the
    // retry.
    env->server().enqueue(QStringLiteral("POST"), kRunsRespond, loopback::Reply::text(503, "busy"));
    env->server().route(QStringLiteral("POST"), kRunsRespond,
                        loopback::Reply::stream({runsSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"Here"})"),
                                                 "data: [DONE]\n\n"}, 1));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    RunsLoader loader;
    chat.setHistoryLoader(loader.loader());
    await(chat.initializeConversation(QStringLiteral("c1")));
    const int loadsBefore = *loader.calls;
    Attachment file;
    file.id = QStringLiteral("f1");
    file.fileName = QStringLiteral("brief.pdf");
    file.url = QStringLiteral("https://files.example/brief.pdf");
    file.uploadStatus = UploadStatus::success;
    // The attachment and the two extra ids go along so that comparing the two request bodies
    // covers more than the text.
    QVERIFY(!await(chat.sendMessage(QStringLiteral("Summarise"), {file}, std::nullopt, QStringLiteral("art-1"), QStringLiteral("fp-1"))));
    QVERIFY(chat.canRetry());

    await(chat.retry());
    QVERIFY(!chat.canRetry());
    QTRY_VERIFY(!chat.isStreaming());
    QVERIFY(!chat.hasError());
    const QList<loopback::Request> sent = env->server().requestsTo(QStringLiteral("POST"), kRunsRespond);
    QCOMPARE(sent.size(), 2);
    const Json first = J(sent[0].body.constData());
    const Json second = J(sent[1].body.constData());
    // retry is called without arguments, so the chat itself must have kept the whole failed turn
    // to send the same body again.
    QCOMPARE(second, first);
    QCOMPARE(second.value("command", std::string()), std::string("Summarise"));
    QCOMPARE(chat.messages().last().content, QStringLiteral("Here"));
    // Resending a failed turn does not load the history; the reply comes from the stream alone.
    QCOMPARE(*loader.calls, loadsBefore);

    // Nothing failed since: the history reloads.
    await(chat.retry());
    QCOMPARE(*loader.calls, loadsBefore + 1);
    // Still two requests: with no failed turn left, retry loads the history and sends nothing.
    QCOMPARE(env->server().requestsTo(QStringLiteral("POST"), kRunsRespond).size(), 2);
}

MORVANE_TEST(ChatRunsTest)
