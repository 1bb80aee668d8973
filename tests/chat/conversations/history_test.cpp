/*
 * These tests drive a ChatService against a served conversation whose length can change between
 * requests, as it does when turns arrive while a chat is open. ServedConversation answers the page
 * requests, ChatService merges the pages into its transcript model, and the tests read back ids,
 * row signals and request counts. Most of them set m_history first, because openChat() returns
 * only after the newest page is loaded, and alter it later to move the server ahead of the chat.
 * Messages are numbered from the oldest, m1, so the ids expected after a load follow from the
 * count and the page size of 50.
 */
#include "support/served_conversation.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The ids keep the transcript's order, so comparing two lists checks the order as well as which
// messages are held.
QStringList transcriptIds(const ChatService& chat)
{
    QStringList ids;
    for (const Message& m : chat.messages()) ids << m.id;
    return ids;
}
} // namespace

// The history of an open conversation: its newest page, older pages and the edit of a turn.
class ChatHistoryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    // Later replies follow changes made to its fields after serve(), which is how a test lets the
    // conversation grow under an open chat.
    ServedConversation m_history;

    // The loader is set before initializeConversation(), whose first load goes through it. The
    // chat comes back with the newest page in place, so m_history must describe the conversation
    // before this is called.
    std::unique_ptr<ChatService> openChat()
    {
        auto chat = std::make_unique<ChatService>(m_env->services().interruptDecisions(), m_env->clock(), m_env->services().http(), m_env->services().frameSource());
        chat->setHistoryLoader(ChatService::serverHistoryLoader());
        await(chat->initializeConversation(QStringLiteral("c1")));
        return chat;
    }
    // The turn names its conversation and completes without any text between, enough for tests
    // that look at what surrounds a turn and not at its reply.
    void serveTurn()
    {
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                              loopback::Reply::stream({"data: {\"type\":\"meta\",\"conversationId\":\"c1\"}\n\n",
                                                       "data: {\"type\":\"complete\"}\n\n"}));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        await(m_env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        // The expiry is 3,600,000 ms, one hour, ahead on the test's own clock. The few seconds
        // that a test advances this clock leave the token valid.
        await(m_env->credentials().write(QStringLiteral("token_expires_at"), QString::number(m_env->clock().nowMs() + 3600000)));
        // Qt Test uses one object for all tests and rows, so without this reset a count or a
        // truncation time would carry over into the next one.
        m_history = {};
        m_history.serve(m_env->server());
    }
    void cleanup()
    {
        m_env.reset();
    }

    // With 50 messages to a page, 120 are held as 50, 100 and 120, and only the last step has
    // nothing left behind it.
    void pages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("sendTotal");
        QTest::addColumn<QList<int>>("held");       // after the first load, then after each older page
        QTest::addColumn<QList<bool>>("hasMore");
        QTest::newRow("120 messages") << 120 << true << QList<int>{50, 100, 120} << QList<bool>{true, true, false};
        // The second page is full, so a short page cannot be the sign of the end. The total is:
        // 100 held of 100.
        QTest::newRow("exactly two pages") << 100 << true << QList<int>{50, 100} << QList<bool>{true, false};
        // Without a total the chat reports no more, even though the server has 70 older messages.
        QTest::newRow("no total: no more") << 120 << false << QList<int>{50} << QList<bool>{false};
    }
    void pages()
    {
        QFETCH(int, count);
        QFETCH(bool, sendTotal);
        QFETCH(QList<int>, held);
        QFETCH(QList<bool>, hasMore);
        m_history.count = count;
        m_history.sendTotal = sendTotal;
        auto chat = openChat();
        QCOMPARE(chat->conversationTitleText(), QStringLiteral("Budget review"));
        QCOMPARE(chat->transcriptModel()->count(), held.at(0));
        QCOMPARE(chat->hasMoreMessages(), hasMore.at(0));
        // Entry 0 describes the first load, so entry 1 belongs to page 2 and the page number is
        // step + 1.
        for (int step = 1; step < held.size(); ++step) {
            QVERIFY(await(chat->loadOlderMessages()));
            QCOMPARE(chat->transcriptModel()->count(), held.at(step));
            QCOMPARE(chat->hasMoreMessages(), hasMore.at(step));
            QCOMPARE(chat->currentPage(), step + 1);
        }
        // Oldest first, and nothing more to load at the end.
        QCOMPARE(transcriptIds(*chat).first(), QStringLiteral("m%1").arg(count - held.last() + 1));
        // The newest message is m120 or m100 in each row, while the oldest depends on what is
        // held: without a total, 50 of 120 start at m71.
        QCOMPARE(transcriptIds(*chat).last(), QStringLiteral("m%1").arg(count));
        // The count is taken first to show that a call with nothing left returns false without
        // asking the server.
        const int requests = int(m_env->server().requests().size());
        QVERIFY(!await(chat->loadOlderMessages()));
        QCOMPARE(int(m_env->server().requests().size()), requests);
    }

    // New turns since the first page shift the server's pages: the repeated messages of the
    // older page are not shown twice, and the older rows arrive as inserted rows.
    void olderPageAfterNewTurnsHasNoDuplicates()
    {
        // The first page holds m71 to m120. With 125 messages the second page has moved to m26 to
        // m75, so m71 to m75 come a second time: 45 of its 50 messages are new, which makes 95 in
        // all and puts m71 at row 45.
        m_history.count = 120;
        auto chat = openChat();
        m_history.count = 125;
        // The spies start after the first load, so they see only what the older page does to the
        // model.
        QSignalSpy resets(chat->transcriptModel(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(chat->transcriptModel(), &QAbstractItemModel::rowsInserted);
        QVERIFY(await(chat->loadOlderMessages()));
        const QStringList ids = transcriptIds(*chat);
        QCOMPARE(ids.size(), 95);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        QCOMPARE(ids.first(), QStringLiteral("m26"));
        QCOMPARE(ids.at(45), QStringLiteral("m71"));
        QCOMPARE(resets.size(), 0);
        // A single insertion covers the whole block. A reset in its place would make a view drop
        // its rows and lose its place.
        QCOMPARE(inserts.size(), 1);
        // The total follows the newer answer, although m121 to m125 are not held yet.
        QCOMPARE(chat->totalMessages(), 125);
    }

    void olderPageFailureKeepsTrying()
    {
        m_history.count = 120;
        auto chat = openChat();
        // The queued reply is used once and comes before the served history, so the first attempt
        // fails and the retry gets a real page.
        m_env->server().enqueue(QStringLiteral("GET"), QStringLiteral("/conversations/c1"), loopback::Reply::json(500, "{}"));
        QVERIFY(!await(chat->loadOlderMessages()));
        // The failure must not count as the end of the history, nor set the chat's error state.
        QVERIFY(chat->hasMoreMessages());
        QVERIFY(!chat->hasError());
        QVERIFY(await(chat->loadOlderMessages()));
        // 100 rows show that the retry asked for page 2 again. Had the failed attempt moved the
        // page on, page 3 would have added only m1 to m20 and left 70.
        QCOMPARE(chat->transcriptModel()->count(), 100);
    }

    // Reading back: a reload of the newest page while older pages are held merges into them.
    // The pages read stay, the new messages join at the end as added rows, and paging back
    // goes on from where it was.
    void newestPageMergesIntoOlderPages()
    {
        // Four pages of 260 messages hold m61 to m260.
        m_history.count = 260;
        auto chat = openChat();
        for (int page = 2; page <= 4; ++page) QVERIFY(await(chat->loadOlderMessages()));
        QCOMPARE(chat->transcriptModel()->count(), 200);
        // The newest page now runs from m213 to m262. It overlaps the held rows up to m260, so
        // just two messages are new.
        m_history.count = 262;
        QSignalSpy resets(chat->transcriptModel(), &QAbstractItemModel::modelReset);
        QSignalSpy removes(chat->transcriptModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserts(chat->transcriptModel(), &QAbstractItemModel::rowsInserted);
        await(chat->loadMessages());
        QVERIFY2(!chat->hasError(), qPrintable(chat->errorText()));
        QStringList expected;
        for (int n = 61; n <= 262; ++n) expected << ServedConversation::messageId(n);
        QCOMPARE(transcriptIds(*chat), expected);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removes.size(), 0);
        QCOMPARE(inserts.size(), 1);
        // The second argument of rowsInserted is the first new row: 200, directly after the rows
        // already held.
        QCOMPARE(inserts.at(0).at(1).toInt(), 200);
        // The reload fetched page 1, but the position for paging back must stay at 4, or the next
        // older page would be one already held.
        QCOMPARE(chat->currentPage(), 4);
        QVERIFY(chat->hasMoreMessages());
        QVERIFY(await(chat->loadOlderMessages()));
        // Page 5 of 262 messages is m13 to m62. Since m61 and m62 are already held, 48 rows join
        // the 202.
        QCOMPARE(transcriptIds(*chat).first(), QStringLiteral("m13"));
        QCOMPARE(chat->transcriptModel()->count(), 250);
    }

    // A reload that a turn overtook is dropped, and only it: what the turn, an older page and
    // the conversation poll store while it waits all stays.
    void staleLoadLosesNoOtherWrite()
    {
        using namespace std::chrono_literals;
        // The order of the steps matters: the load starts first and waits, the turn, the older
        // page and the poll then write to the transcript, and only after that does the clock
        // release the load.
        m_history.count = 120;
        auto chat = openChat();
        // From now on a load answers 5 s late on the test's clock.
        chat->setHistoryLoader([&clock = m_env->clock()](ChatService& service, ChatService::HistoryLoad load) {
            // The clock, the chat and the load are passed as parameters because a coroutine keeps
            // its parameters in its frame. Captures would live in the temporary lambda, which is
            // gone by the time the delay ends.
            return [](Clock& clock, QPointer<ChatService> self, ChatService::HistoryLoad load) -> QCoro::Task<void> {
                co_await clock.delay(5s);
                // The QPointer is null if the chat was destroyed during the delay.
                if (self) co_await ChatService::serverHistoryLoader()(*self, load);
            }(clock, &service, load);
        });
        // The task is kept so that it can be awaited near the end, once its delay has run out.
        QCoro::Task<void> heldLoad = chat->loadMessages();

        // A turn whose stream ends at once; its end starts the conversation poll.
        const QString respond = QStringLiteral("/conversation/respond");
        m_env->server().enqueue(
            QStringLiteral("POST"), respond,
            loopback::Reply::stream({"data: {\"type\":\"meta\",\"conversationId\":\"c1\"}\n\n",
                                     "data: {\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},\"text\":\"On its way.\"}\n\n",
                                     "data: {\"metadata\":{\"type\":\"complete\",\"poll\":{\"conversationId\":\"c1\","
                                     "\"interval\":1000,\"reason\":\"broadcast\"}}}\n\n"}));
        chat->send(QStringLiteral("Send the update"));
        // The 50 loaded rows plus the question and the reply make 52. The end of the stream and
        // the start of the poll arrive through the event loop, so all three conditions are waited
        // for together.
        QTRY_VERIFY(chat->transcriptModel()->count() == 52 && !chat->isStreaming() && chat->watch().isConversationPolling());
        // Both messages are copied, since rows move when the older page is put in front of them.
        // From here on they are found by id.
        const Message question = chat->transcriptModel()->at(50);
        const Message reply = chat->transcriptModel()->at(51);
        QCOMPARE(question.content, QStringLiteral("Send the update"));
        QCOMPARE(reply.content, QStringLiteral("On its way."));
        QCOMPARE(question.status, Status::ACTIVE);
        QCOMPARE(reply.status, Status::ACTIVE);

        // An older page.
        QVERIFY(await(chat->loadOlderMessages()));
        // Page 2 of 120 messages is m21 to m70, so m22 can only have come from the older page.
        QVERIFY(chat->transcriptModel()->indexOf(QStringLiteral("m22")) >= 0);

        // A poll tick with a new progress line.
        m_history.progressLines = {QStringLiteral("Sent to 3 of 10 contacts")};
        // The poll's interval is 1000 ms, so this makes one tick due. It also uses up one of the
        // five seconds that the held load waits.
        m_env->clock().advance(1s);
        QTRY_VERIFY(chat->transcriptModel()->indexOf(QStringLiteral("progress-1")) >= 0);

        // A later turn stopped before its reply opened leaves the finished reply as it was.
        m_env->server().enqueue(QStringLiteral("POST"), respond, [] {
            loopback::Reply silent;
            silent.neverRespond = true;
            return silent;
        }());
        chat->send(QStringLiteral("One more thing"));
        // The count includes the first turn. Stopping before the second request has arrived would
        // not test a turn that is waiting for its reply.
        QTRY_COMPARE(m_env->server().count(QStringLiteral("POST"), respond), 2);
        chat->stopGeneration();
        const Message* settled = chat->transcriptModel()->find(reply.id);
        QVERIFY(settled);
        QCOMPARE(settled->status, Status::ACTIVE);
        QVERIFY(!settled->metadata->contains("stoppedByUser"));

        // The held load answers at last and is dropped.
        const int fetches = m_env->server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c1"));
        // One second has passed already, so four more complete the delay of five.
        m_env->clock().advance(4s);
        await(std::move(heldLoad));
        // One further fetch proves that the load did reach the server. Without this check the test
        // would also pass if the load had never run.
        QCOMPARE(m_env->server().count(QStringLiteral("GET"), QStringLiteral("/conversations/c1")), fetches + 1);
        // One id stands for each writer: m22 for the older page, progress-1 for the poll, and the
        // question and reply for the turn.
        for (const QString& id : {QStringLiteral("m22"), QStringLiteral("progress-1"), question.id, reply.id})
            QVERIFY2(chat->transcriptModel()->indexOf(id) >= 0, qPrintable(id));
        QCOMPARE(chat->transcriptModel()->find(reply.id)->status, Status::ACTIVE);
        chat->dispose();
    }

    void firstLoadOnlyShowsLoading()
    {
        m_history.count = 3;
        // The chat is built here and not by openChat(), which returns after the first load, too
        // late to connect to the signals sent during it.
        auto chat = std::make_unique<ChatService>(m_env->services().interruptDecisions(), m_env->clock(), m_env->services().http(), m_env->services().frameSource());
        chat->setHistoryLoader(ChatService::serverHistoryLoader());
        QList<bool> seen;
        // The flag is sampled at every change signal, so a loading state that is over before the
        // await returns is still caught.
        connect(chat.get(), &ChatService::changed, this, [&] { seen << chat->isLoading(); });
        await(chat->initializeConversation(QStringLiteral("c1")));
        QVERIFY(seen.contains(true));
        QVERIFY(!chat->isLoading());
        seen.clear();
        // The extra message proves that the second load really brought something in, without the
        // loading state showing.
        m_history.count = 4;
        await(chat->loadMessages());
        QVERIFY(!seen.contains(true));
        QCOMPARE(chat->transcriptModel()->count(), 4);
    }

    // A 200 without a message list counts as an error. Taken as an empty conversation, it would
    // wipe the messages on screen.
    void loadErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("stale id") << 404 << QByteArray("{}") << "session_not_found";
        QTest::newRow("server failure") << 500 << QByteArray("{}") << "Failed to load messages";
        QTest::newRow("no message list") << 200 << QByteArray(R"({"id":"c1","title":"T"})") << "Conversation not found";
    }
    void loadErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_history.count = 2;
        auto chat = openChat();
        // The reply is queued after the chat is open, so the first load succeeds and there are
        // rows to lose.
        m_env->server().enqueue(QStringLiteral("GET"), QStringLiteral("/conversations/c1"), loopback::Reply::json(status, body));
        await(chat->loadMessages());
        QCOMPARE(chat->errorText(), error);
        // Whatever the error, the messages already held stay.
        QCOMPARE(transcriptIds(*chat), (QStringList{"m1", "m2"}));
    }

    void loadWhileStreaming_data()
    {
        QTest::addColumn<bool>("skipIfStreaming");
        QTest::newRow("skipIfStreaming keeps the turn") << true;
        QTest::newRow("otherwise the server's copy wins") << false;
    }
    void loadWhileStreaming()
    {
        QFETCH(bool, skipIfStreaming);
        m_history.count = 2;
        auto chat = openChat();
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                              loopback::Reply::stream({"data: {\"type\":\"meta\",\"conversationId\":\"c1\"}\n\n",
                                                       "data: {\"type\":\"complete\"}\n\n"}, 3000));
        chat->send(QStringLiteral("Next question"));
        QTRY_VERIFY(chat->isStreaming());
        // The held turn's rows (the question and the reply being written) are all there before
        // the reload; the stream's next event comes seconds later.
        QTRY_COMPARE(transcriptIds(*chat).size(), 4);
        // Four rows are the two served messages, the question and the unfinished reply.
        const QStringList during = transcriptIds(*chat);
        // The server still has only m1 and m2, so a reload that goes through replaces the
        // transcript with those two and removes the running turn's rows.
        await(chat->loadMessages(false, skipIfStreaming));
        QCOMPARE(transcriptIds(*chat), skipIfStreaming ? during : (QStringList{"m1", "m2"}));
        chat->dispose();
    }

    // The boundary is the time the server gives for the cut, and keptBeforeSend lists the messages
    // that must be left when the new turn goes out.
    void edit_data()
    {
        QTest::addColumn<QString>("messageId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boundary");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QStringList>("keptBeforeSend");
        QTest::newRow("second of five") << "m2" << " Edited question " << "2026-03-01T08:02:00Z" << true << QStringList{"m1"};
        // This id matches no message in the transcript, so its position cannot be looked up. The
        // boundary decides: 08:03 leaves m1 and m2.
        QTest::newRow("temporary id cuts by time")
            << "temp-user-77" << "Again" << "2026-03-01T08:03:00Z" << true << QStringList{"m1", "m2"};
        QTest::newRow("spaces do nothing") << "m2" << "   " << "2026-03-01T08:02:00Z" << false << QStringList{};
    }
    void edit()
    {
        QFETCH(QString, messageId);
        QFETCH(QString, text);
        QFETCH(QString, boundary);
        QFETCH(bool, sent);
        QFETCH(QStringList, keptBeforeSend);
        m_history.count = 5;
        m_history.truncatedAt = boundary;
        auto chat = openChat();
        serveTurn();
        QStringList atSend;
        // The transcript is recorded at the moment the turn reaches the server, which shows that
        // the cut was made before sending. Looking only at the end could not tell the order.
        connect(&m_env->server(), &loopback::Server::requestReceived, this, [&](const loopback::Request& r) {
            if (r.path == QLatin1String("/conversation/respond")) atSend = transcriptIds(*chat);
        });
        // The requests of the first load are dropped, so the first one recorded is the edit's own.
        m_env->server().clearRequests();
        QCOMPARE(await(chat->editAndResume(messageId, text)), sent);
        if (!sent) {
            // Text of nothing but spaces is turned away before the truncate call, so neither the
            // server's history nor the local one is cut.
            QVERIFY(m_env->server().requests().isEmpty());
            QCOMPARE(chat->transcriptModel()->count(), 5);
            return;
        }
        QCOMPARE(m_env->server().requests().first().path, QStringLiteral("/conversations/c1/messages/") + messageId + QStringLiteral("/truncate"));
        // Only the beginning is compared, because the new question may already be in the
        // transcript by then.
        QCOMPARE(atSend.mid(0, keptBeforeSend.size()), keptBeforeSend);
        // The edited text follows as the new turn, trimmed.
        const Message& turn = chat->transcriptModel()->at(int(keptBeforeSend.size()));
        QCOMPARE(turn.content, text.trimmed());
        QVERIFY(!chat->isSending());
    }

    // The local cut waits for the server's consent: after a refusal all five messages remain, the
    // server's words become the error text, and no turn is sent in place of the edit.
    void editRefusedByTheServer()
    {
        m_history.count = 5;
        auto chat = openChat();
        m_env->server().enqueue(QStringLiteral("POST"), QStringLiteral("/conversations/c1/messages/m3/truncate"),
                                loopback::Reply::json(400, R"({"error":"This message can no longer be edited"})"));
        QVERIFY(!await(chat->editAndResume(QStringLiteral("m3"), QStringLiteral("New words"))));
        QCOMPARE(chat->errorText(), QStringLiteral("This message can no longer be edited"));
        QCOMPARE(chat->transcriptModel()->count(), 5);
        // A refusal must release the sending state too, or the chat would still count as busy
        // afterwards.
        QVERIFY(!chat->isSending());
        QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/conversation/respond")), 0);
    }
};

MORVANE_TEST(ChatHistoryTest)
#include "history_test.moc"
