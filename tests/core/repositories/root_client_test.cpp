// A client made over one root's HTTP client sends through that root, also while a newer root is
// alive: what one root asks never leaves through another's client (its credentials, its
// delegation headers, its interceptor). Each row makes one client over the outer root with an
// inner root alive, and the request must go through the outer root's transport only. And what a
// call reads of its clock it reads when made, not when its reply comes.

#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "net/http_transport.h"
#include "utils/clock.h"
#include "repositories/decision_repository.h"
#include "repositories/subject_repository.h"
#include "services/audit_service.h"
#include "services/competitor_service.h"
#include "services/connections/oauth_connection_service.h"
#include "services/conversation_artifact_service.h"
#include "services/goal_service.h"
#include "services/memory_api.h"
#include "services/messaging_services.h"
#include "services/projects/projects_service.h"
#include "services/record_fetch.h"
#include "services/reports_service.h"
#include "services/strategy_service.h"
#include "services/task_service.h"
#include "services/team_service.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// The network, with the path of every request that went through it.
class RootCountingTransport final : public HttpTransport {
public:
    TransportReply* send(const TransportRequest& request) override
    {
        paths << request.url.path();
        return m_network.send(request);
    }
    QStringList paths;

private:
    NetworkTransport m_network;
};

struct CountedRoot {
    std::shared_ptr<RootCountingTransport> transport = std::make_shared<RootCountingTransport>();
    TestEnv env{seams()};
    AppServices::Seams seams() const
    {
        AppServices::Seams s;
        s.transport = transport;
        return s;
    }
};

// One call of a client made over the root's client and clock; its answer and failure do not
// matter here, only which root it went through.
using RootCall = std::function<QCoro::Task<void>(AppServices& root)>;

template<class T>
QCoro::Task<void> endedAnyhow(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// A clock that tells whether it was read after its root had gone (the test says when).
class WatchedClock final : public Clock {
public:
    QDateTime now() const override
    {
        if (ended) ++readsAfterEnd;
        return QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
    }
    bool ended = false;
    mutable int readsAfterEnd = 0;

protected:
    QCoro::Task<void> wait(std::chrono::milliseconds, const QObject*) override { co_return; }
};

// One call of a service made over a client and a clock.
using ClockCall = std::function<QCoro::Task<void>(DioClient& http, const Clock& clock)>;

} // namespace

Q_DECLARE_METATYPE(RootCall)
Q_DECLARE_METATYPE(ClockCall)

class RootClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aClientSendsThroughItsOwnRoot_data()
    {
        QTest::addColumn<RootCall>("call");
        QTest::addColumn<QString>("path");
        QTest::newRow("goals") << RootCall([](AppServices& r) { return endedAnyhow(GoalService(r.http(), r.clock()).listGoals()); }) << "/goals";
        QTest::newRow("strategies") << RootCall([](AppServices& r) { return endedAnyhow(StrategyService(r.http()).listStrategies({})); })
                                    << "/strategies";
        QTest::newRow("decisions") << RootCall([](AppServices& r) { return endedAnyhow(DecisionRepository(r.http(), r.clock()).getDecision(QStringLiteral("d1"))); })
                                   << "/decisions/d1";
        QTest::newRow("subjects") << RootCall([](AppServices& r) { return endedAnyhow(SubjectRepository(r.http()).stopWatching(QStringLiteral("s1"))); })
                                  << "/subjects/s1";
        QTest::newRow("audits") << RootCall([](AppServices& r) { return endedAnyhow(AuditService(r.http()).getPdfUrl(QStringLiteral("a1"))); })
                                << "/sm-audit/reports/a1/pdf";
        QTest::newRow("competitors") << RootCall([](AppServices& r) { return endedAnyhow(CompetitorService(r.http()).removeCompetitor(QStringLiteral("c1"))); })
                                     << "/competitors/c1";
        QTest::newRow("tasks") << RootCall([](AppServices& r) { return endedAnyhow(TaskService::getTaskById(r.http(), QStringLiteral("t1"), r.clock().now())); })
                               << "/tasks/t1";
        QTest::newRow("team") << RootCall([](AppServices& r) { return endedAnyhow(TeamService::getTeamMemberDetails(r.http(), QStringLiteral("u1"))); })
                              << "/teams/members/u1";
        QTest::newRow("projects") << RootCall([](AppServices& r) { return endedAnyhow(ProjectsService::getProject(r.http(), QStringLiteral("p1"))); })
                                  << "/projects/p1";
        QTest::newRow("reports") << RootCall([](AppServices& r) { return endedAnyhow(ReportsService(r.http(), r.clock()).getReport(QStringLiteral("r1"))); })
                                 << "/reports/r1";
        QTest::newRow("activity report") << RootCall([](AppServices& r) { return endedAnyhow(MemoryApi(r.http()).getActivityReport(QStringLiteral("yesterday"))); })
                                         << "/memory/activity-report";
        QTest::newRow("conversation files")
            << RootCall([](AppServices& r) { return endedAnyhow(ConversationArtifactService::list(r.http(), QStringLiteral("c1"))); })
            << "/conversations/c1/artifacts";
        QTest::newRow("messages") << RootCall([](AppServices& r) { return endedAnyhow(WhatsAppMessagingService::getMessages(r.http(), QStringLiteral("t1"))); })
                                  << "/whatsapp/messaging/conversations/t1/messages";
        QTest::newRow("records") << RootCall([](AppServices& r) { return endedAnyhow(record_fetch::get(r.http(), QStringLiteral("/documents/d1"))); })
                                 << "/documents/d1";
        QTest::newRow("oauth connections") << RootCall([](AppServices& r) { return endedAnyhow(OAuthConnectionService::fetchConnections(OAuthRoot::of(r))); })
                                           << "/oauth/connections";
    }
    void aClientSendsThroughItsOwnRoot()
    {
        QFETCH(RootCall, call);
        QFETCH(QString, path);
        CountedRoot outer;
        CountedRoot inner;
        // Any answer will do.
        for (CountedRoot* root : {&outer, &inner}) {
            root->env.services().http().init();
            root->env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success"})"); });
        }

        await(call(outer.env.services()));

        QCOMPARE(outer.transport->paths, QStringList{path});
        QVERIFY2(inner.transport->paths.isEmpty(), qPrintable(inner.transport->paths.join(QLatin1Char(' '))));
    }

    // A page's load may still wait for its reply when the page and its root are gone (the request
    // keeps its engine), so what a call reads of its clock it reads when it is made.
    void aCallReadsItsClockWhenMade_data()
    {
        QTest::addColumn<ClockCall>("call");
        QTest::newRow("goals") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(GoalService(h, c).listGoals()); });
        QTest::newRow("goals page") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(GoalService(h, c).listGoalsPaginated({1, 25})); });
        QTest::newRow("goal") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(GoalService(h, c).getGoal(QStringLiteral("g1"))); });
        QTest::newRow("goal update")
            << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(GoalService(h, c).updateGoal(QStringLiteral("g1"), Json::object())); });
        QTest::newRow("rules page") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(DecisionRepository(h, c).getDecisions({1, 25})); });
        QTest::newRow("rule") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(DecisionRepository(h, c).getDecision(QStringLiteral("d1"))); });
        QTest::newRow("rule or none") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(DecisionRepository(h, c).fetchDecision(QStringLiteral("d1"))); });
        QTest::newRow("rule update")
            << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(DecisionRepository(h, c).updateDecision(QStringLiteral("d1"), QStringLiteral("When"))); });
        QTest::newRow("rule options")
            << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(DecisionRepository(h, c).updateDecisionActions({}, QStringLiteral("d1"))); });
        QTest::newRow("rule firings")
            << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(DecisionRepository(h, c).getDecisionExecutions(QStringLiteral("d1"))); });
        QTest::newRow("report") << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(ReportsService(h, c).getReport(QStringLiteral("r1"))); });
        QTest::newRow("special reports")
            << ClockCall([](DioClient& h, const Clock& c) { return endedAnyhow(ReportsService(h, c).listSpecial(std::nullopt)); });
    }
    void aCallReadsItsClockWhenMade()
    {
        QFETCH(ClockCall, call);
        TestEnv env;
        env.services().http().init();
        env.server().setFallback([](const loopback::Request&) {
            return loopback::Reply::json(200, R"({"status":"success","data":{"id":"x","items":[],"reports":[]}})");
        });
        env.server().setHeld(true);
        WatchedClock clock;

        QCoro::Task<void> task = call(env.services().http(), clock);
        QTRY_COMPARE(env.server().heldCount(), 1);
        clock.ended = true; // as if its root had gone while the reply was on its way
        env.server().releaseHeld();
        await(std::move(task));

        QCOMPARE(clock.readsAfterEnd, 0);
    }
};

MORVANE_TEST(RootClientTest)
#include "root_client_test.moc"
