// The goal, strategy and setup-session clients against the loopback server: what each sends,
// which reply shapes it takes, and how each failure ends (re-raised, none or false), with its
// one console line.

#include "net/dio_client.h"
#include "services/authoring_service.h"
#include "services/goal_service.h"
#include "services/setup_session_service.h"
#include "services/strategy_service.h"
#include "support/json_literal.h"
#include "support/sent_requests.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"
#include "features/goals/strategies/restrategize_flow.h"

#include <QLoggingCategory>
#include <QTest>
#include <QUrlQuery>

namespace {

// Qt's message handler is a plain function pointer and can't carry state, so the current list is
// reached through this pointer. It is null while nobody is collecting.
QStringList* g_lines = nullptr;
void captureLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // Messages that arrive while no list is set are dropped. This also covers the moment in the
    // constructor when the handler is installed but the list isn't set yet.
    if (g_lines) g_lines->append(message);
}

// The console lines written while it lives.
class ConsoleLines {
public:
    // Debug output is switched on for the program's own categories so that lines logged at that
    // level are captured too. Use one collector at a time: a second would take over the shared
    // pointer and clear it when it ends.
    ConsoleLines()
        : m_previous(qInstallMessageHandler(captureLine))
    {
        g_lines = &m_lines;
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
    }
    ~ConsoleLines()
    {
        // The old handler goes back before the pointer is cleared, so later messages reach it and
        // not a list that is about to be destroyed. The filter rules are set to empty, not to what
        // they were before.
        qInstallMessageHandler(m_previous);
        g_lines = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QStringList m_lines;
    QtMessageHandler m_previous;
};

// Runs the task to its end and gives the error text, or nullopt if it succeeded; the task's result
// is thrown away. SetupSessionException has its own handler ahead of the general one because the
// tests compare its toString() text, which includes the status code.
template<typename T>
std::optional<QString> failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const SetupSessionException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

// The id is pasted in without escaping, so pass plain letters and digits. "x" gives a goal with id
// "x" and the name "Goal x".
QByteArray goalBody(const char* id) { return QByteArray(R"({"id":")") + id + R"(","name":"Goal )" + id + R"("})"; }

} // namespace

// Each server test sets a canned reply, runs one client call to its end, and then checks the
// result and often the last request the server received. Setting the same method and path again
// replaces the earlier reply, which lets one test walk through success and failure in turn.
// Failures end in different ways depending on the call: lists, updates and transitions raise,
// single reads give nothing, and deletes give false.
class GoalServicesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->services().toasts().attachLayer();
    }
    void cleanup()
    {
        m_env.reset();
    }

    void listShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
        // The trailing 3 is not a goal and must be skipped without failing the list.
        const QByteArray items = "[" + goalBody("a") + "," + goalBody("b") + ",3]";
        QTest::newRow("data list") << QByteArray("{\"data\":" + items + "}") << two;
        QTest::newRow("data items") << QByteArray("{\"data\":{\"items\":" + items + "}}") << two;
        // A null items key doesn't end the search; the goals key is tried next.
        QTest::newRow("data goals") << QByteArray("{\"data\":{\"items\":null,\"goals\":" + items + "}}") << two;
        // With text in data, or with no data wrapper at all, the result is an empty list and not
        // an error.
        QTest::newRow("data text") << QByteArray(R"({"data":"goals"})") << QStringList();
        QTest::newRow("bare list") << items << QStringList();
    }
    void listShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        server().route(QStringLiteral("GET"), QStringLiteral("/goals"), loopback::Reply::json(200, body));
        // The service is a temporary, which is fine because await finishes inside the same
        // statement. A task kept for later would need a service that outlives it, as in the last
        // test.
        const QList<Goal> goals = await(GoalService(m_env->services().http(), m_env->clock()).listGoals());
        QStringList got;
        for (const Goal& g : goals) got << g.id;
        QCOMPARE(got, ids);
        // With no limit given, the parameter is left out of the request.
        QVERIFY(!server().requests().last().query.hasQueryItem(QStringLiteral("take")));
    }

    void listFailuresAreRaised()
    {
        ConsoleLines lines;
        // Here items is present but is a number, and that raises, unlike plain text in data, which
        // gives an empty list.
        server().route(QStringLiteral("GET"), QStringLiteral("/goals"), loopback::Reply::json(200, R"({"data":{"items":3}})"));
        QVERIFY(failureOf(GoalService(m_env->services().http(), m_env->clock()).listGoals(50)));
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("take")), QStringLiteral("50"));
        QVERIFY2(lines.all().contains(QStringLiteral("[GoalService] listGoals failed: ")), qPrintable(lines.all()));

        // One goal with a wrongly typed name fails the whole list, because the reader's type error
        // is passed on. Only items that aren't objects are skipped.
        server().route(QStringLiteral("GET"), QStringLiteral("/goals"), loopback::Reply::json(200, R"({"data":[{"name":42}]})"));
        QVERIFY(failureOf(GoalService(m_env->services().http(), m_env->clock()).listGoals()));

        server().route(QStringLiteral("GET"), QStringLiteral("/goals"),
                       loopback::Reply::json(200, R"({"data":{"items":[{"id":"p1"}],"pagination":{"page":2,"limit":25,"total":30}}})"));
        const PaginatedResponse<Goal> page = await(GoalService(m_env->services().http(), m_env->clock()).listGoalsPaginated(PaginationParams{2, 25}));
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.pagination.total, 30);
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("limit")), QStringLiteral("25"));
    }

    void singleGoal()
    {
        // Counting starts before the call, and settle() comes before the count is read, so a late
        // request would still be noticed. A blank id must end without reaching the server.
        SentRequests sent(server(), m_env->services().http());
        QCOMPARE(await(GoalService(m_env->services().http(), m_env->clock()).getGoal(QStringLiteral("   "))), std::nullopt);
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);

        // The fallback answers whatever path arrives, so the test can look at how the id was
        // encoded. Unescaped, the slash in "a/b?c" would add a path segment and the question mark
        // would start the query.
        server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{\"data\":" + goalBody("x") + "}"); });
        const std::optional<Goal> goal = await(GoalService(m_env->services().http(), m_env->clock()).getGoal(QStringLiteral("a/b?c")));
        QVERIFY(goal);
        QCOMPARE(goal->name, QStringLiteral("Goal x"));
        QCOMPARE(server().requests().last().target, QStringLiteral("/goals/a%2Fb%3Fc"));

        // The catch-all reply is removed so that the replies below come from their own routes.
        server().setFallback({});
        ConsoleLines lines;
        server().route(QStringLiteral("GET"), QStringLiteral("/goals/bad"), loopback::Reply::json(500, "{}"));
        // A failed single read is logged and gives nothing, so the caller can't tell a server
        // error from a goal that isn't there.
        QCOMPARE(await(GoalService(m_env->services().http(), m_env->clock()).getGoal(QStringLiteral("bad"))), std::nullopt);
        QVERIFY2(lines.all().contains(QStringLiteral("[GoalService] getGoal(bad) failed: ")), qPrintable(lines.all()));

        server().route(QStringLiteral("PATCH"), QStringLiteral("/goals/g1"), loopback::Reply::json(200, "{\"data\":" + goalBody("g1") + "}"));
        const std::optional<Goal> updated = await(GoalService(m_env->services().http(), m_env->clock()).updateGoal(QStringLiteral("g1"), J(R"({"category":"x"})")));
        QVERIFY(updated);
        // The changes are sent exactly as given, with no other fields of the goal added.
        QCOMPARE(server().requests().last().body, QByteArray(R"({"category":"x"})"));
        server().route(QStringLiteral("PATCH"), QStringLiteral("/goals/g1"), loopback::Reply::json(422, "{}"));
        // Unlike the read, a failed update is raised, so the user's change can't be lost silently.
        QVERIFY(failureOf(GoalService(m_env->services().http(), m_env->clock()).updateGoal(QStringLiteral("g1"), J("{}"))));
    }

    void deleteGoal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        // Either form of confirmation in the body counts as deleted.
        QTest::newRow("success true") << 200 << QByteArray(R"({"success":true})") << true;
        QTest::newRow("status ok") << 200 << QByteArray(R"({"status":"ok"})") << true;
        QTest::newRow("status error") << 200 << QByteArray(R"({"status":"error"})") << false;
        // The HTTP status wins: a body that says "success" doesn't make up for a 500.
        QTest::newRow("server error") << 500 << QByteArray(R"({"status":"success"})") << false;
    }
    void deleteGoal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        server().route(QStringLiteral("DELETE"), QStringLiteral("/goals/g1"), loopback::Reply::json(status, body));
        QCOMPARE(await(GoalService(m_env->services().http(), m_env->clock()).deleteGoal(QStringLiteral("g1"))), deleted);
    }

    void library()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/goals/library"),
                       loopback::Reply::json(200, R"({"status":"success","data":{"items":[{"tag":"t1","title":"A"},4]}})"));
        QList<GoalLibraryEntry> entries = await(GoalService(m_env->services().http(), m_env->clock()).listGoalLibrary());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().tag, QStringLiteral("t1"));

        // The envelope's status is checked before its items, so an error reply that still carries
        // an entry gives an empty list.
        server().route(QStringLiteral("GET"), QStringLiteral("/goals/library"),
                       loopback::Reply::json(200, R"({"status":"error","data":{"items":[{"tag":"t1"}]}})"));
        QVERIFY(await(GoalService(m_env->services().http(), m_env->clock()).listGoalLibrary()).isEmpty());

        ConsoleLines lines;
        server().route(QStringLiteral("GET"), QStringLiteral("/goals/library"), loopback::Reply::json(500, "{}"));
        // An HTTP failure is raised, unlike the error envelope above. It is logged but shows no
        // toast, so telling the user is left to the caller.
        QVERIFY(failureOf(GoalService(m_env->services().http(), m_env->clock()).listGoalLibrary()));
        QVERIFY2(lines.all().contains(QStringLiteral("[GoalService] listGoalLibrary failed: ")), qPrintable(lines.all()));
        QCOMPARE(toastLines(m_env->services().toasts()), QStringList());
    }

    void strategyReads()
    {
        SentRequests sent(server(), m_env->services().http());
        QCOMPARE(await(StrategyService(m_env->services().http()).getStrategy(QStringLiteral("  "))), std::nullopt);
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);

        server().route(QStringLiteral("GET"), QStringLiteral("/strategies/s1"),
                       loopback::Reply::json(200, R"({"data":{"id":"s1","status":"active"}})"));
        const std::optional<Strategy> s = await(StrategyService(m_env->services().http()).getStrategy(QStringLiteral("s1")));
        QVERIFY(s);
        QCOMPARE(s->status, StrategyStatus::active);
        // A single read asks for the linked records, which is what fills the strategy's reference
        // lists.
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("expand")), QStringLiteral("goals,subjects,playbooks"));

        server().route(QStringLiteral("GET"), QStringLiteral("/strategies/gone"), loopback::Reply::json(404, "{}"));
        // Not found gives nothing, with no exception to handle.
        QCOMPARE(await(StrategyService(m_env->services().http()).getStrategy(QStringLiteral("gone"))), std::nullopt);
        server().route(QStringLiteral("GET"), QStringLiteral("/strategies"),
                       loopback::Reply::json(200, R"({"data":{"strategies":[{"id":"a"},{"id":"b"}]}})"));
        const QList<Strategy> all = await(StrategyService(m_env->services().http()).listStrategies(QString()));
        QCOMPARE(all.size(), 2);
        // Comparing the whole target shows that an empty status adds no parameter and that the
        // plain list asks for up to 500 records.
        QCOMPARE(server().requests().last().target, QStringLiteral("/strategies?limit=500"));
        (void)await(StrategyService(m_env->services().http()).listStrategies(QStringLiteral("ACTIVE")));
        QCOMPARE(server().requests().last().queryValue(QStringLiteral("status")), QStringLiteral("ACTIVE"));

        server().route(QStringLiteral("GET"), QStringLiteral("/strategies"), loopback::Reply::json(200, R"({"data":{"items":[{"id":"a"}]}})"));
        (void)await(StrategyService(m_env->services().http()).listStrategiesPaginated(PaginationParams{1, 20}));
        QUrlQuery query = server().requests().last().query;
        // Filters that weren't given are absent from the query, not sent as empty values.
        QVERIFY(!query.hasQueryItem(QStringLiteral("status")) && !query.hasQueryItem(QStringLiteral("goalId")));
        (void)await(StrategyService(m_env->services().http()).listStrategiesPaginated(PaginationParams{1, 20}, QStringLiteral("PAUSED"), QStringLiteral("g1")));
        query = server().requests().last().query;
        QCOMPARE(query.queryItemValue(QStringLiteral("status")), QStringLiteral("PAUSED"));
        QCOMPARE(query.queryItemValue(QStringLiteral("goalId")), QStringLiteral("g1"));

        ConsoleLines lines;
        // As with goals, items of the wrong type raise an error and are not read as an empty list.
        server().route(QStringLiteral("GET"), QStringLiteral("/strategies"), loopback::Reply::json(200, R"({"data":{"items":"x"}})"));
        QVERIFY(failureOf(StrategyService(m_env->services().http()).listStrategies(QString())));
        QVERIFY(lines.all().contains(QStringLiteral("[StrategyService] listStrategies failed: ")));
    }

    void strategyTransitions()
    {
        server().route(QStringLiteral("POST"), QStringLiteral("/strategies/s1/mark-achieved"),
                       loopback::Reply::json(200, R"({"data":{"id":"s1","status":"ACHIEVED"}})"));
        const std::optional<Strategy> done = await(StrategyService(m_env->services().http()).markAchieved(QStringLiteral("s1")));
        QCOMPARE(done->status, StrategyStatus::achieved);
        // The action is carried by the path alone, so the POST has no body.
        QVERIFY(server().requests().last().body.isEmpty());

        server().route(QStringLiteral("POST"), QStringLiteral("/strategies/s1/pause"), loopback::Reply::json(200, R"({"status":"success"})"));
        // A successful reply without a record gives nothing and is not a failure. Callers must
        // check the result before using it, even when no exception was raised.
        QCOMPARE(await(StrategyService(m_env->services().http()).pauseStrategy(QStringLiteral("s1"))), std::nullopt);

        ConsoleLines lines;
        server().route(QStringLiteral("POST"), QStringLiteral("/strategies/s1/resume"), loopback::Reply::json(500, "{}"));
        // The failure is raised again after it is logged, and the log line names the strategy.
        QVERIFY(failureOf(StrategyService(m_env->services().http()).resumeStrategy(QStringLiteral("s1"))));
        QVERIFY2(lines.all().contains(QStringLiteral("[StrategyService] resume(s1) failed: ")), qPrintable(lines.all()));

        // An empty 204 reply counts as deleted. A refusal such as the 409 below comes back as
        // false, not as an exception like the transitions.
        server().route(QStringLiteral("DELETE"), QStringLiteral("/strategies/s1"), loopback::Reply::empty(204));
        QVERIFY(await(StrategyService(m_env->services().http()).deleteStrategy(QStringLiteral("s1"))));
        server().route(QStringLiteral("DELETE"), QStringLiteral("/strategies/s1"), loopback::Reply::json(409, R"({"status":"error"})"));
        QVERIFY(!await(StrategyService(m_env->services().http()).deleteStrategy(QStringLiteral("s1"))));
    }

    void sessions()
    {
        server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"),
                       loopback::Reply::json(200, R"({"status":"success","data":{"conversationId":"c1","draftEntityId":"d"}})"));
        const SetupSessionHandle handle
            = await(SetupSessionService(m_env->services().http()).openSession(Json::object(), SetupKind::strategy, SetupOriginHint::newSession));
        QCOMPARE(handle.conversationId, QStringLiteral("c1"));
        // An empty context is left out of the body, and the newSession hint is written as "new".
        QCOMPARE(server().requests().last().body, QByteArray(R"({"kind":"strategy","originHint":"new"})"));

        // This client takes the hint as text and fills in the strategy kind itself. The context
        // appears in the body because it isn't empty.
        QCOMPARE(await(AuthoringService(m_env->services().http()).openSession(J(R"({"goalId":"g1"})"), QStringLiteral("dashboard-typed"))),
                 QStringLiteral("c1"));
        QCOMPARE(server().requests().last().body,
                 QByteArray(R"({"kind":"strategy","originHint":"dashboard-typed","context":{"goalId":"g1"}})"));

        server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"), loopback::Reply::json(200, R"({"status":"success"})"));
        // The server said 200 but sent no conversation id, so there is nothing to open. The
        // exception carries the 200, while the plain server error below has no code and a message
        // meant for the user.
        QCOMPARE(failureOf(AuthoringService(m_env->services().http()).openSession(Json::object(), QStringLiteral("new"))),
                 std::optional<QString>(QStringLiteral("SetupSessionException(200): Empty response from setup session open")));
        server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"), loopback::Reply::json(500, "{}"));
        QCOMPARE(failureOf(AuthoringService(m_env->services().http()).openSession(Json::object(), QStringLiteral("new"))),
                 std::optional<QString>(QStringLiteral("SetupSessionException(null): Couldn't open setup session — try again?")));

        SentRequests sent(server(), m_env->services().http());
        // Hints are matched with exact case: "restrategize" works but "Restrategize" is refused.
        // The check happens before sending, so the server sees no request.
        QCOMPARE(failureOf(AuthoringService(m_env->services().http()).openSession(Json::object(), QStringLiteral("Restrategize"))),
                 std::optional<QString>(QStringLiteral("SetupSessionException(null): Unknown origin hint: Restrategize")));
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);
    }

    void restrategizePrompt_data()
    {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("trimmed label") << std::optional<QString>(QStringLiteral("  Grow revenue ")) << "I want to restrategize my plan for: Grow revenue.";
        // A label of blanks is treated like no label, so the prompt never ends in an empty name.
        QTest::newRow("blank label") << std::optional<QString>(QStringLiteral("   ")) << "I want to restrategize this strategy.";
        QTest::newRow("no label") << std::optional<QString>() << "I want to restrategize this strategy.";
    }
    void restrategizePrompt()
    {
        QFETCH(std::optional<QString>, label);
        QFETCH(QString, prompt);
        QCOMPARE(RestrategizeFlow::buildInitialPrompt(label), prompt);
    }

    void restrategizeNavigates()
    {
        // The slash in the id and the &, # and + in the label would each change the meaning of a
        // URL if left as they are. The test reads the pushed address back as a URL to prove that
        // both arrive whole.
        server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"),
                       loopback::Reply::json(200, R"({"data":{"conversationId":"c/1"}})"));
        QStringList pushed;
        QObject caller;
        const RestrategizeFlow flow(m_env->services().http(), &m_env->services().toasts(), [&pushed](const QString& at) { pushed << at; });
        const std::optional<QString> id = await(flow.start(&caller, QStringLiteral("g1"), QStringLiteral("s9"),
                                                           QStringLiteral("R&D #1 + more")));
        // The caller gets the id as the server sent it; the encoding is applied only to the
        // address.
        QCOMPARE(id, std::optional<QString>(QStringLiteral("c/1")));
        // The existing strategy is named in the context because one was passed in.
        QCOMPARE(server().requests().last().body,
                 QByteArray(R"({"kind":"strategy","originHint":"restrategize","context":{"goalId":"g1","existingStrategyId":"s9"}})"));
        QCOMPARE(pushed.size(), 1);
        const QUrl url(pushed.first());
        QCOMPARE(url.path(QUrl::FullyEncoded), QStringLiteral("/conversation/c%2F1"));
        // Left raw, the & would end the parameter after "R" and the # would start a fragment.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
                 QStringLiteral("I want to restrategize my plan for: R&D #1 + more."));
    }

    // The caller leaves while the session is being opened.
    void restrategizeAfterTheCallerClosed()
    {
        QStringList pushed;
        // The flow is a named variable because its task is still running across several
        // statements; a temporary would be gone before the reply arrives.
        const RestrategizeFlow flow(m_env->services().http(), &m_env->services().toasts(), [&pushed](const QString& at) { pushed << at; });
        server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"), loopback::Reply::json(200, R"({"data":{"conversationId":"c1"}})"));
        for (const int status : {200, 500}) {
            if (status == 500) server().route(QStringLiteral("POST"), QStringLiteral("/setup/sessions"), loopback::Reply::json(500, "{}"));
            // Replies are held back before the flow starts, so the answer can't arrive while the
            // caller still exists.
            server().setHeld(true);
            auto caller = std::make_unique<QObject>();
            auto task = flow.start(caller.get(), QStringLiteral("g1"));
            // The server's count runs on across both rounds, so the second one waits for two
            // requests. Waiting here makes sure the request is already under way when the caller
            // is destroyed.
            QVERIFY(server().waitForRequests(status == 200 ? 1 : 2));
            caller.reset();
            server().setHeld(false);
            server().releaseHeld();
            // Both rounds give nothing, even the one where the session was opened, because there
            // is no caller left to navigate for.
            QCOMPARE(await(std::move(task)), std::nullopt);
        }
        QCOMPARE(pushed, QStringList());
        // The single toast comes from the round with the 500. A failure is still reported after
        // the caller has gone, while a late success stays silent.
        QCOMPARE(toastLines(m_env->services().toasts()), QStringList({QStringLiteral("error|Couldn't start a Restrategize session — try again in a moment.|")}));
    }

private:
    // Valid only between init and cleanup, since the server belongs to the environment made for
    // each test.
    loopback::Server& server() { return m_env->server(); }
    std::unique_ptr<TestEnv> m_env;
};

MORVANE_TEST(GoalServicesTests)
#include "goal_services_tests.moc"
