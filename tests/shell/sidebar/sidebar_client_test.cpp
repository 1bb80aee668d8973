/*
 * Runs the conversation source against a loopback server and checks both the request it sends and
 * the result it makes of the reply. A test first sets the server's answer, then waits for the
 * source's coroutine, and last inspects the newest recorded request.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/shell/conversation_service_list_source.h"

#include <QTest>

// What the sidebar's conversation source sends through the conversation service and how it
// reads the answers.
class SidebarClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, so requests recorded for one row cannot be taken for those of the
    // next. The HTTP client is initialised before a source is built on it.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    void cleanup()
    {
        m_env.reset();
    }

    void listQuery()
    {
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/conversations"),
                              loopback::Reply::json(200, R"({"status":"success","data":{"items":[{"id":"a","title":"A"}],)"
                                                         R"("pagination":{"page":2,"limit":25,"total":26,"totalPages":2,"hasNext":false}}})"));
        ConversationServiceListSource source(m_env->services().http());
        // waitFor() runs an event loop until the coroutine ends, so the test can use the page as a
        // plain value.
        const PaginatedResponse<Conversation> page = QCoro::waitFor(
            source.getConversations({2, 25}, QStringLiteral("NEW_TWEET,NEW_NEWS"), QStringLiteral("budget & vote")));
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.items.at(0).title, QStringLiteral("A"));
        QVERIFY(!page.pagination.hasNext);
        const loopback::Request sent = m_env->server().requests().last();
        QCOMPARE(sent.queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(sent.queryValue(QStringLiteral("limit")), QStringLiteral("25"));
        QCOMPARE(sent.queryValue(QStringLiteral("source")), QStringLiteral("NEW_TWEET,NEW_NEWS"));
        // The ampersand has to be escaped in the URL; sent raw, it would end the search value
        // after "budget ".
        QCOMPARE(sent.queryValue(QStringLiteral("search")), QStringLiteral("budget & vote"));
    }

    void deletion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void deletion()
    {
        QFETCH(int, status);
        QFETCH(bool, deleted);
        // The replies have no body, so the result has to come from the status alone; 404 and 500
        // must give false.
        m_env->server().setFallback([status](const loopback::Request&) { return loopback::Reply::empty(status); });
        ConversationServiceListSource source(m_env->services().http());
        QCOMPARE(QCoro::waitFor(source.deleteConversation(QStringLiteral("a/b c"))), deleted);
        const loopback::Request sent = m_env->server().requests().last();
        QCOMPARE(sent.method, QStringLiteral("DELETE"));
        // The id must stay a single path segment: its slash becomes %2F and its space %20.
        QCOMPARE(sent.target, QStringLiteral("/conversations/a%2Fb%20c"));
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

MORVANE_TEST(SidebarClientTest)
#include "sidebar_client_test.moc"
