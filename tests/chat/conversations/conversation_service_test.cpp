/*
 * Each test scripts a reply on the loopback server, awaits one static call of a record service
 * through the environment's HTTP client, then compares either the parsed result or the request the
 * server recorded. The services hold nothing for the tests; what the slots share is m_env, rebuilt
 * for every data row, so routes and recorded requests start empty each time. The data tables pair
 * an answer with the outcome a caller should see: a value, an empty value, false or a typed
 * exception. Which of these a failure becomes differs from call to call, and that difference is
 * much of what is pinned down here.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/auth_service.h"
#include "services/conversation_artifact_service.h"
#include "services/conversation_service.h"

#include <QScopeGuard>
#include <QTest>

// Declared before the data tables use it: an optimised build instantiates the type's id at
// its first use and refuses a declaration after it.
Q_DECLARE_METATYPE(ConversationFetchOptions)

// What the conversation record services send and how they read the server's answers.
class ConversationServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    // The reference belongs to m_env, so it is valid only between init() and cleanup().
    loopback::Server& server() { return m_env->server(); }
    DioClient& http() { return m_env->services().http(); }

private Q_SLOTS:
    // Qt Test runs this before every data row, not once per test function, so a route set by one
    // row cannot answer the next.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    void cleanup()
    {
        m_env.reset();
    }

    // The older list form carries no pagination, so its numbers come from the list itself: three
    // items give a total of 3 on one page. A success envelope without data reads as an empty page
    // with zero totals and is not an error.
    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("hasNext");
        QTest::newRow("older plain list of three") << QByteArray(R"([{"id":"a"},{"id":"b"},{"id":"c"}])") << 3 << 3 << 1 << false;
        QTest::newRow("success envelope without data") << QByteArray(R"({"status":"success"})") << 0 << 0 << 0 << false;
        // The body holds one item but says 41, so the total must be taken from the pagination and
        // not counted from the items. With a limit of 20, 41 messages need three pages: 20, 20 and
        // 1.
        QTest::newRow("paged envelope")
            << QByteArray(R"({"status":"success","data":{"items":[{"id":"a"}],"pagination":{"page":1,"limit":20,"total":41,"totalPages":3,"hasNext":true}}})")
            << 1 << 41 << 3 << true;
    }
    void listAnswers()
    {
        QFETCH(QByteArray, body);
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(200, body));
        QFETCH(int, items);
        QFETCH(int, total);
        QFETCH(int, totalPages);
        QFETCH(bool, hasNext);
        // The braces are the page and its limit.
        const PaginatedResponse<Conversation> page = await(ConversationService::getConversations(http(), {1, 20}));
        QCOMPARE(page.items.size(), items);
        QCOMPARE(page.pagination.total, total);
        QCOMPARE(page.pagination.totalPages, totalPages);
        QCOMPARE(page.pagination.hasNext, hasNext);
        // The page is 1 in all three rows, including the two whose bodies name no page.
        QCOMPARE(page.pagination.page, 1);
    }

    // The dash marks a parameter that must be absent from the query, which an empty string could
    // not tell apart from one sent without a value.
    void listQuery_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("sentSearch"); // "-": not sent
        QTest::addColumn<QString>("sentSource");
        QTest::newRow("spaces send no search") << "   " << "" << "-" << "-";
        // The ampersand has to be escaped on its way out: sent raw, it would end the search value
        // after "budget " and start another parameter.
        QTest::newRow("trimmed search and a source") << "  budget & vote " << "NEW_TWEET" << "budget & vote" << "NEW_TWEET";
    }
    void listQuery()
    {
        QFETCH(QString, search);
        QFETCH(QString, source);
        QFETCH(QString, sentSearch);
        QFETCH(QString, sentSource);
        // An empty list is answer enough, since only the request is checked here.
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(200, "[]"));
        // The table column cannot hold a missing value, so an empty source stands for "no source
        // given".
        const std::optional<QString> src = source.isEmpty() ? std::nullopt : std::optional<QString>(source);
        await(ConversationService::getConversations(http(), {3, 20}, search, src));
        const loopback::Request sent = server().requests().last();
        QCOMPARE(sent.queryValue(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(sent.queryValue(QStringLiteral("limit")), QStringLiteral("20"));
        // Presence is asked before the value, so that a parameter sent empty does not pass for one
        // left out.
        QCOMPARE(sent.query.hasQueryItem(QStringLiteral("search")) ? sent.queryValue(QStringLiteral("search")) : QStringLiteral("-"), sentSearch);
        QCOMPARE(sent.query.hasQueryItem(QStringLiteral("source")) ? sent.queryValue(QStringLiteral("source")) : QStringLiteral("-"), sentSource);
    }

    // The body is valid JSON, yet the 500 must reach the caller as an exception. Read as an empty
    // page, it would look like a user without conversations.
    void listFailurePassesOn()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations"), loopback::Reply::json(500, "{}"));
        QVERIFY_THROWS_EXCEPTION(HttpFailure, await(ConversationService::getConversations(http(), {1, 20})));
    }

    // Four endings are folded into one text column: a conversation, no conversation, a stale id
    // and a failed request. Callers need the last two apart, because a 404 says the id is gone
    // while a 500 says nothing about it.
    void oneConversation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // the title, "null", "notFound" or "failed"
        QTest::newRow("direct") << 200 << QByteArray(R"({"id":"c1","title":"Direct","messages":[]})") << "Direct";
        QTest::newRow("wrapped") << 200 << QByteArray(R"({"status":"success","data":{"id":"c1","title":"Wrapped"}})") << "Wrapped";
        // A 200 that holds neither a conversation nor a data object gives an empty optional and
        // does not throw.
        QTest::newRow("status only") << 200 << QByteArray(R"({"status":"ok"})") << "null";
        QTest::newRow("404 is a stale id") << 404 << QByteArray(R"({"error":"not found"})") << "notFound";
        QTest::newRow("500 is a failure, not an absence") << 500 << QByteArray(R"({"error":"boom"})") << "failed";
    }
    void oneConversation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1"), loopback::Reply::json(status, body));
        QString got;
        // Each way out of this block writes its own word to got, so the single comparison at the
        // end also catches a row that ended in the wrong way.
        try {
            const std::optional<Conversation> c = await(ConversationService::getConversationById(http(), QStringLiteral("c1")));
            got = c ? c->title : QStringLiteral("null");
        } catch (const ConversationNotFoundException& e) {
            QCOMPARE(e.conversationId, QStringLiteral("c1"));
            QCOMPARE(e.toString(), QStringLiteral("ConversationNotFoundException(c1)"));
            got = QStringLiteral("notFound");
        } catch (const HttpFailure& failure) {
            QCOMPARE(failure.statusCode(), 500);
            got = QStringLiteral("failed");
        }
        QCOMPARE(got, outcome);
    }

    // The id contains a slash, which must travel as %2F: unescaped, "a/b" would become two path
    // segments and address something else. The whole raw target is compared, so the parameter
    // names, their order and the 1 for a true flag are fixed too.
    void oneConversationQuery_data()
    {
        QTest::addColumn<ConversationFetchOptions>("options");
        QTest::addColumn<QString>("target");
        // Default options leave out even the question mark.
        QTest::newRow("nothing asked: no query") << ConversationFetchOptions{} << "/conversations/a%2Fb";
        QTest::newRow("a page with artifacts")
            << ConversationFetchOptions{2, 50, true, true} << "/conversations/a%2Fb?page=2&limit=50&includeArtifacts=1";
    }
    void oneConversationQuery()
    {
        QFETCH(ConversationFetchOptions, options);
        QFETCH(QString, target);
        // The fallback answers any path, so a badly built target shows up in the comparison below
        // and not as an unmatched route.
        server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"id":"x"})"); });
        await(ConversationService::getConversationById(http(), QStringLiteral("a/b"), options));
        QCOMPARE(server().requests().last().target, target);
    }

    // Deleting reports through its return value: 404 and 500 both read as false, with no exception
    // for the caller to catch.
    void deletes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204 without a body") << 204 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void deletes()
    {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        // A 204 has no body, so that row needs the empty reply; the others send an empty object.
        server().route(QStringLiteral("DELETE"), QStringLiteral("/conversations/c1"),
                       status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, "{}"));
        QCOMPARE(await(ConversationService::deleteConversation(http(), QStringLiteral("c1"))), deleted);
    }

    // A failure text comes from one of three places: the server's own words in "error" or
    // "message", a fixed sentence for a 200 of the wrong shape, or a general one when the server
    // gives no usable text.
    void truncate_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: success
        QTest::newRow("top level")
            << 200 << QByteArray(R"({"truncatedCount":3,"boundaryCreatedAt":"2026-03-01T10:00:00Z"})") << "";
        // A count of 0 is a valid answer, so the field's presence decides and not whether it is
        // above zero.
        QTest::newRow("inside data")
            << 200 << QByteArray(R"({"status":"success","data":{"truncatedCount":0,"boundaryCreatedAt":"2026-03-01T10:00:00Z"}})") << "";
        QTest::newRow("no truncatedCount")
            << 200 << QByteArray(R"({"boundaryCreatedAt":"2026-03-01T10:00:00Z"})") << "Unexpected response shape from truncate endpoint";
        QTest::newRow("boundary not a time")
            << 200 << QByteArray(R"({"truncatedCount":1,"boundaryCreatedAt":"soon"})") << "Unexpected response shape from truncate endpoint";
        QTest::newRow("400 with a text error") << 400 << QByteArray(R"({"error":"Message is not yours"})") << "Message is not yours";
        QTest::newRow("409 with a message") << 409 << QByteArray(R"({"message":"A turn is running"})") << "A turn is running";
        // Here "error" is an object and not text, so it cannot be shown and the general sentence
        // takes its place.
        QTest::newRow("500 without words")
            << 500 << QByteArray(R"({"error":{"code":7}})") << "Failed to edit this message. Please try again.";
    }
    void truncate()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        // The route is given with the plain space in the id, while the raw target checked at the
        // end carries it as %20.
        server().route(QStringLiteral("POST"), QStringLiteral("/conversations/c1/messages/m 1/truncate"),
                       loopback::Reply::json(status, body));
        try {
            const TruncateResult cut = await(ConversationService::truncateMessages(http(), QStringLiteral("c1"), QStringLiteral("m 1")));
            // Reaching this line in a row that names a failure means the call accepted an answer
            // it had to refuse.
            QVERIFY2(failure.isEmpty(), "expected a failure");
            QCOMPARE(cut.boundaryCreatedAt, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
        } catch (const TruncateFailedException& e) {
            // Success rows expect an empty text, so an exception with a message fails them here.
            QCOMPARE(e.message, failure);
        }
        // The request is fully described by its path; the POST carries no body.
        QVERIFY(server().requests().last().body.isEmpty());
        QCOMPARE(server().requests().last().target, QStringLiteral("/conversations/c1/messages/m%201/truncate"));
    }

    // Unlike the conversation list, this call never passes a failure on in these rows: a 500, a
    // 404 and a list of the wrong type all give no artifacts.
    void artifacts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("top level") << 200 << QByteArray(R"({"artifacts":[{"artifactId":"a1","fileName":"One.md"}]})") << QStringList{"a1"};
        // The bad element sits in the middle to show that reading goes on after it: a2 is still
        // returned.
        QTest::newRow("inside data, a text element skipped")
            << 200 << QByteArray(R"({"data":{"artifacts":[{"artifactId":"a1"},"junk",{"artifactId":"a2"}]}})") << QStringList{"a1", "a2"};
        QTest::newRow("no list") << 200 << QByteArray(R"({"data":{"artifacts":"none"}})") << QStringList{};
        QTest::newRow("failure is empty") << 500 << QByteArray(R"({"error":"x"})") << QStringList{};
        QTest::newRow("unknown conversation is empty") << 404 << QByteArray(R"({"error":"Conversation not found"})") << QStringList{};
    }
    void artifacts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1/artifacts"), loopback::Reply::json(status, body));
        // A failed list is logged and read as empty; the user is not told of it (with a frame
        // that would show the client's error toasts).
        m_env->services().auth().attachToClient(m_env->services().toasts(), m_env->services().rootValues());
        QObject frame;
        m_env->services().setApplicationContext(&frame);
        // QCOMPARE returns from the function when it fails, so the reset is tied to the scope. The
        // guard is declared after frame and therefore runs before frame is destroyed, which keeps
        // the context from pointing at a dead object.
        const auto unmount = qScopeGuard([this] { m_env->services().setApplicationContext(nullptr); });
        m_env->services().toasts().attachLayer();
        QStringList got;
        for (const BoundArtifact& a : await(ConversationArtifactService::list(m_env->services().http(), QStringLiteral("c1")))) got << a.artifactId;
        QCOMPARE(got, ids);
        // Zero is expected in the 500 and 404 rows as well, where an error toast could otherwise
        // appear.
        QCOMPARE(m_env->services().toasts().count(), 0);
    }
};

MORVANE_TEST(ConversationServiceTest)
#include "conversation_service_test.moc"
