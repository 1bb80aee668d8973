// The rule repository against the loopback server: what each call sends (exact bodies), how
// success, a reply without success and failures read, and the line each failure leaves.

#include "support/json_literal.h"
#include "support/refused_origin.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "repositories/decision_repository.h"

#include <QTest>

namespace {

// Shared by the whole process because a Qt message handler is a plain function with no object to
// hold state. RepoRig clears it on construction, so a test reads the lines of its own rig.
QStringList g_lines;
// The handler that was installed before the rig. collect() passes on what it does not keep, and
// the rig's destructor puts this handler back.
QtMessageHandler g_previous = nullptr;

// A line with the repository's prefix is kept and not forwarded, so expected failures stay out of
// the test output. Other messages go on to the previous handler, or are dropped if there was none.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("[DecisionRepository] "))) g_lines.append(message);
    else if (g_previous) g_previous(type, context, message);
}

// Its own environment and server, the shared client over it (or over a port nobody listens on),
// and the repository's console lines.
struct RepoRig {
    // As a member it is destroyed after the destructor body has run, so the message handler is
    // restored while the server and services still exist.
    TestEnv env;
    explicit RepoRig(bool refused = false)
    {
        // Comes before init() so that the client is set up against the overridden origin. The
        // server in env still runs but gets no traffic from this client.
        if (refused) EnvConfig::overrideBaseUrlsForTests(refusedOrigin());
        env.services().http().init();
        // The list outlives a rig, so lines from an earlier test or data row would otherwise be
        // counted here. Clearing comes just before collect() is installed, which keeps messages
        // from init() out as well.
        g_lines.clear();
        g_previous = qInstallMessageHandler(collect);
    }
    // Runs on an early return from a failed QCOMPARE and on an exception too. Rigs must not
    // overlap: a second one would store collect() itself in g_previous, and forwarding would then
    // call itself without end.
    ~RepoRig()
    {
        qInstallMessageHandler(g_previous);
    }
    // Also checks the count, so a repeated or extra request fails the test instead of going
    // unnoticed. It throws because QCOMPARE leaves a function with a bare return, which does not
    // fit one that returns a value.
    const loopback::Request& only()
    {
        if (env.server().requests().size() != 1) throw std::runtime_error("expected one request");
        return env.server().requests().first();
    }
};

// The slash in the id makes the update path hold a character that is also a path separator. The
// priority is the wire word URGENT, which the tests expect to read as CRITICAL.
const QByteArray kRule = R"({"id":"r/1","condition":"When","priority":"URGENT","actions":[]})";

// Wraps data in the reply envelope. The text is spliced in as it stands, so it must already be
// valid JSON: ok("[]") gives {"status":"success","data":[]}.
QByteArray ok(const QByteArray& data, const char* status = "success")
{
    return QByteArray(R"({"status":")") + status + R"(","data":)" + data + "}";
}

} // namespace


// Qt Test runs the private slots and feeds a slot from the one with the same name plus _data, one
// run per row. The test slots build their own RepoRig, so no server state passes between rows.
class DecisionRepositoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsPages()
    {
        RepoRig rig;
        // The route names the path without its query. The query is checked separately through the
        // recorded target.
        rig.env.server().route("GET", "/decisions",
                               loopback::Reply::json(200, ok(QByteArray(R"({"items":[)") + kRule
                                                             + R"(],"pagination":{"page":1,"limit":25,"total":1,"totalPages":1,"hasNext":false,"hasPrevious":false}})")));
        const auto page = await(DecisionRepository(rig.env.services().http(), rig.env.clock()).getDecisions({1, 25}, QStringLiteral("PAUSED")));
        QCOMPARE(rig.only().target, QStringLiteral("/decisions?page=1&limit=25&status=PAUSED"));
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.items.first().priority, DecisionPriority(DecisionPriority::CRITICAL));
        QCOMPARE(page.pagination.total, 1);
    }

    // A 200 reply whose status is not success does not raise. The caller gets an empty page
    // carrying the page and limit it asked for (2 and 25), zero totals and no neighbours, and no
    // line is logged.
    void pageWithoutSuccessEchoesTheAsk()
    {
        RepoRig rig;
        rig.env.server().route("GET", "/decisions", loopback::Reply::json(200, R"({"status":"error","message":"no"})"));
        const auto page = await(DecisionRepository(rig.env.services().http(), rig.env.clock()).getDecisions({2, 25}));
        // No status was passed, so the parameter is left out rather than sent empty.
        QCOMPARE(rig.only().target, QStringLiteral("/decisions?page=2&limit=25"));
        QVERIFY(page.items.isEmpty());
        QCOMPARE(page.pagination, (PaginationMeta{2, 25, 0, 0, false, false}));
        QVERIFY(g_lines.isEmpty());
    }

    // Unlike the calls for a single rule, the list call logs the failure and then lets the
    // exception reach the caller.
    void listFailurePassesOn()
    {
        RepoRig rig;
        rig.env.server().route("GET", "/decisions", loopback::Reply::json(500, R"({"message":"down"})"));
        bool raised = false;
        try {
            await(DecisionRepository(rig.env.services().http(), rig.env.clock()).getDecisions({1, 25}));
        } catch (const std::exception&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(g_lines.size(), 1);
        QVERIFY(g_lines.first().startsWith(QLatin1String("[DecisionRepository] Failed to fetch decisions: ")));
    }

    // The call column picks the branch in updates(), and body is the exact JSON that branch must
    // send.
    void updates_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("body");
        // CRITICAL goes out as URGENT, the reverse of how it is read.
        QTest::newRow("all fields, in order") << 0 << R"({"condition":"When it rains","boundTo":["pipeline:messaging"],"status":"PAUSED","priority":"URGENT"})";
        QTest::newRow("priority only") << 1 << R"({"priority":"HIGH"})";
        QTest::newRow("toggle") << 2 << R"({"status":"ARCHIVED"})";
        // The second action has no id, so the key is missing from its object instead of being
        // null.
        QTest::newRow("actions, a new one without id")
            << 3 << R"({"actions":[{"id":"a1","prose":"Reply","relevanceScore":7,"sortOrder":0},{"prose":"Flag","relevanceScore":5,"sortOrder":1}]})";
    }
    void updates()
    {
        QFETCH(int, call);
        QFETCH(QString, body);
        RepoRig rig;
        // Answers with status "ok", so the rows also show that this word counts as success.
        rig.env.server().route("PUT", "/decisions/r/1", loopback::Reply::json(200, ok(kRule, "ok")));
        DecisionRepository repo(rig.env.services().http(), rig.env.clock());
        const QString id = QStringLiteral("r/1");
        std::optional<Decision> result;
        switch (call) {
        case 0:
            result = await(repo.updateDecision(id, QStringLiteral("When it rains"), QStringList{"pipeline:messaging"},
                                               DecisionStatus::PAUSED, DecisionPriority::CRITICAL));
            break;
        case 1: result = await(repo.updateDecision(id, std::nullopt, std::nullopt, std::nullopt, DecisionPriority::HIGH)); break;
        case 2: result = await(repo.toggleDecisionStatus(id, DecisionStatus::ARCHIVED)); break;
        // Row 3. This call takes the actions first and the rule id second, the other way round
        // from the calls above.
        default:
            result = await(repo.updateDecisionActions({DecisionAction{QStringLiteral("a1"), QStringLiteral("Reply"), 7, 0},
                                                       DecisionAction{std::nullopt, QStringLiteral("Flag"), 5, 1}},
                                                      id));
        }
        QCOMPARE(rig.only().method, QStringLiteral("PUT"));
        // Compared as text, so key order counts and a field passed as nullopt must be absent. That
        // absence is what keeps a priority change from touching the condition or scope.
        QCOMPARE(QString::fromUtf8(rig.only().body), body);
        QVERIFY(result);
        QCOMPARE(result->id, QStringLiteral("r/1"));
    }

    // The logged column separates two kinds of failure: a reply that says it is not a success
    // stays silent, while an unreadable rule, an HTTP error or a refused connection leaves a line.
    void failuresGiveNothing_data()
    {
        QTest::addColumn<int>("status"); // -1: refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("logged");
        QTest::newRow("not success") << 200 << QByteArray(R"({"status":"error","data":{}})") << false;
        // The envelope reports success but condition is a number, so the failure comes from
        // reading the rule and not from the transport.
        QTest::newRow("unreadable rule") << 200 << ok(R"({"condition":42})") << true;
        QTest::newRow("500") << 500 << QByteArray("{}") << true;
        QTest::newRow("refused") << -1 << QByteArray() << true;
    }
    void failuresGiveNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, logged);
        RepoRig rig(status < 0);
        // A refused row needs no routes, since its client points at another origin.
        if (status > 0) {
            rig.env.server().route("GET", "/decisions/x", loopback::Reply::json(status, body));
            rig.env.server().route("PUT", "/decisions/x", loopback::Reply::json(status, body));
        }
        DecisionRepository repo(rig.env.services().http(), rig.env.clock());
        // Both calls must turn the failure into an empty optional. An exception from either would
        // leave the slot and fail the row.
        QVERIFY(!await(repo.getDecision(QStringLiteral("x"))));
        QVERIFY(!await(repo.updateDecision(QStringLiteral("x"), QStringLiteral("c"))));
        if (logged) {
            // One line per call, in call order: the fetch first, then the update.
            QCOMPARE(g_lines.size(), 2);
            QVERIFY(g_lines.at(0).startsWith(QLatin1String("[DecisionRepository] Failed to fetch decision x: ")));
            QVERIFY(g_lines.at(1).startsWith(QLatin1String("[DecisionRepository] Failed to update decision x: ")));
        } else {
            QVERIFY(g_lines.isEmpty());
        }
    }

    // The status in the body decides, not the HTTP code: 200 with an empty body still counts as
    // not deleted.
    void deletes_data()
    {
        QTest::addColumn<int>("status"); // -1: refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("ok") << 200 << QByteArray(R"({"status":"ok"})") << true;
        QTest::newRow("error") << 200 << QByteArray(R"({"status":"error"})") << false;
        QTest::newRow("empty body") << 200 << QByteArray() << false;
        QTest::newRow("refused") << -1 << QByteArray() << false;
    }
    void deletes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RepoRig rig(status < 0);
        if (status > 0) {
            // The id has a space, which cannot stand raw in an HTTP request line, so the client
            // has to encode it for this route to be reached.
            rig.env.server().route("DELETE", "/decisions/a b",
                                   body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body));
        }
        QTEST(await(DecisionRepository(rig.env.services().http(), rig.env.clock()).deleteDecision(QStringLiteral("a b"))), "deleted");
    }

    void executions_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        // Starts with two entries that cannot be read, a bare string and an object whose summary
        // is a list. They also make the leading comma in the loop valid. Of the 32 entries, 20
        // must come back; cutting to 20 before dropping the bad ones would leave 18.
        QByteArray thirty = "{\"items\":[\"skip\",{\"summary\":[]}";
        for (int i = 0; i < 30; ++i) thirty += R"(,{"type":"DRAFT","summary":"s"})";
        thirty += "]}";
        QTest::newRow("30 readable give 20, bad ones dropped") << thirty << 20;
        // The entries are looked for under "items", so a bare list gives none even though its
        // entry is readable.
        QTest::newRow("data a list") << QByteArray(R"([{"summary":"s"}])") << 0;
    }
    void executions()
    {
        QFETCH(QByteArray, data);
        RepoRig rig;
        rig.env.server().route("GET", "/decisions/r/executions", loopback::Reply::json(200, ok(data)));
        const QList<DecisionExecution> list = await(DecisionRepository(rig.env.services().http(), rig.env.clock()).getDecisionExecutions(QStringLiteral("r")));
        // The limit is sent, but this server ignores it and returns the full list, so the count
        // below shows that the client cuts the list itself.
        QCOMPARE(rig.only().target, QStringLiteral("/decisions/r/executions?limit=20"));
        QTEST(int(list.size()), "count");
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
MORVANE_TEST(DecisionRepositoryTest)
#include "decision_repository_tests.moc"
