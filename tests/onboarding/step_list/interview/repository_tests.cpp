// The step-list onboarding's client against the loopback server: what each operation sends, how
// replies are unwrapped, and how failures are logged and passed on.

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "services/auth_service.h"
#include "net/http_types.h"
#include "features/onboarding/step_list/onboarding_repository.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using loopback::Reply;
using namespace step_list;

// Each test and data row gets a new environment and a repository built over that environment's
// HTTP client. Calls are awaited to their end, and only then is the server's request log compared
// with what should have been sent.
class OnboardingRepositoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Optional, so that init can build it once the client exists and cleanup can destroy it before
    // the environment that owns that client.
    std::optional<OnboardingRepository> m_repository;

    loopback::Server& server() { return m_env->server(); }
    void route(const char* method, const char* path, Reply reply)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), std::move(reply));
    }
    QString lastBody(const char* method, const char* path)
    {
        const auto sent = server().requestsTo(QString::fromLatin1(method), QString::fromLatin1(path));
        return sent.isEmpty() ? QStringLiteral("<none>") : QString::fromUtf8(sent.last().body);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_repository.emplace(m_env->services().http());
    }
    void cleanup()
    {
        m_repository.reset();
        m_env.reset();
    }

    void payloads_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("config");
        // One body serves both endpoints: the status reader takes the state and its one step, the
        // config reader takes version 3 and its one step, and each ignores the other's keys.
        const QByteArray bare = R"({"overallStatus":"IN_PROGRESS","stepStatuses":{"a":"IN_PROGRESS"},"version":"3","steps":[{"id":"a"}]})";
        QTest::newRow("bare") << bare << "OnboardingState.inProgress 1" << "3 1";
        QTest::newRow("wrapped") << QByteArray(R"({"status":"success","data":)" + bare + "}")
                                 << "OnboardingState.inProgress 1" << "3 1";
        // A successful reply that is not a map, or has no body at all, gives the defaults instead
        // of an error: notStarted without steps, and version 1.0.0 without steps.
        QTest::newRow("array") << QByteArray("[1,2]") << "OnboardingState.notStarted 0" << "1.0.0 0";
        QTest::newRow("empty") << QByteArray() << "OnboardingState.notStarted 0" << "1.0.0 0";
    }
    void payloads()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        QFETCH(QString, config);
        const Reply reply = body.isEmpty() ? Reply::empty(200) : Reply::json(200, body);
        route("GET", "/onboarding", reply);
        route("GET", "/onboarding/config", reply);
        const OnboardingStatus s = await(m_repository->getStatus());
        QCOMPARE(s.overallStatus.toString() + QLatin1Char(' ') + QString::number(s.stepStatuses.size()), status);
        const OnboardingConfig c = await(m_repository->getConfig());
        QCOMPARE(c.version + QLatin1Char(' ') + QString::number(c.steps.size()), config);
    }

    void requests()
    {
        route("PUT", "/onboarding/kick-off", Reply::json(200, R"({"whatever":1})"));
        // The step name goes in front of the caller's own keys. The reply has no known field, and
        // the call must still succeed.
        await(m_repository->kickOff(QStringLiteral("introduction"),
                                   json::parse(QByteArray(R"({"introduction":"Asha - I bake","onboardingPlatforms":["twitter"]})")).value()));
        QCOMPARE(lastBody("PUT", "/onboarding/kick-off"),
                 QStringLiteral(R"({"step":"introduction","introduction":"Asha - I bake","onboardingPlatforms":["twitter"]})"));

        route("POST", "/onboarding/qa/answer", Reply::json(200, R"({"data":{"ok":true}})"));
        // The reply, unwrapped from "data", has no qaHistoryLength, so the length is 0. The
        // missing raw content is left out of the body altogether, not sent as null.
        const int length = await(m_repository->submitQAAnswer(Json("Just me"), QStringLiteral("answer"), std::nullopt,
                                                             QStringLiteral("research"), QStringLiteral("team")));
        QCOMPARE(length, 0);
        QCOMPARE(lastBody("POST", "/onboarding/qa/answer"),
                 QStringLiteral(R"({"stepId":"research","substepId":"team","answer":"Just me","mode":"answer"})"));
        // Routing the same path again changes its reply. This one is not wrapped and carries a
        // length, and this time rawContent is passed and must be the last key of the body.
        route("POST", "/onboarding/qa/answer", Reply::json(200, R"({"qaHistoryLength":4})"));
        QCOMPARE(await(m_repository->submitQAAnswer(Json("more"), QStringLiteral("tell-me"), QStringLiteral("more"),
                                                   QStringLiteral("r"), QStringLiteral("s"))),
                 4);
        QCOMPARE(lastBody("POST", "/onboarding/qa/answer"),
                 QStringLiteral(R"({"stepId":"r","substepId":"s","answer":"more","mode":"tell-me","rawContent":"more"})"));

        route("GET", "/onboarding/qa/next", Reply::json(200, R"({"data":{"question":"Q?","answerType":"oauth"}})"));
        // The space and the "&" have to be encoded. A raw "&" would end the parameter, and the
        // server would read substepId as "a b" followed by a separate "c".
        const QANextResponse next = await(m_repository->getQANext(QStringLiteral("research"), QStringLiteral("a b&c")));
        QCOMPARE(next.question.value(), QStringLiteral("Q?"));
        const loopback::Request asked = server().requestsTo(QStringLiteral("GET"), QStringLiteral("/onboarding/qa/next")).last();
        QCOMPARE(asked.queryValue(QStringLiteral("stepId")), QStringLiteral("research"));
        QCOMPARE(asked.queryValue(QStringLiteral("substepId")), QStringLiteral("a b&c"));

        route("POST", "/onboarding/reset", Reply::json(200, R"({"data":{"overallStatus":"NOT_STARTED"}})"));
        QCOMPARE(await(m_repository->reset()).overallStatus, OnboardingState::notStarted);
        QCOMPARE(lastBody("POST", "/onboarding/reset"), QString());
    }

    // An id holding "/" or "?" stays one path segment.
    void stepPaths_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << "news_feeds" << "/onboarding/steps/news_feeds/skip";
        // The "/" is sent as %2F and the "?" as %3F. Unencoded, the first would add a path segment
        // and the second would start a query, cutting "/skip" off the path.
        QTest::newRow("slash and query") << "a/b?c" << "/onboarding/steps/a%2Fb%3Fc/skip";
    }
    void stepPaths()
    {
        QFETCH(QString, id);
        QFETCH(QString, target);
        // Answers whatever path is asked for, so a wrongly built one shows up in the target
        // comparisons below and not as a failed call.
        server().setFallback([](const loopback::Request&) {
            return std::optional<Reply>(Reply::json(200, R"({"overallStatus":"IN_PROGRESS"})"));
        });
        QCOMPARE(await(m_repository->skipStep(id)).overallStatus, OnboardingState::inProgress);
        await(m_repository->retryStep(id));
        // Exactly two requests: neither skipping nor retrying fetches the status again by itself.
        QCOMPARE(server().requests().size(), 2);
        QCOMPARE(server().requests().at(0).method, QStringLiteral("PUT"));
        QCOMPARE(server().requests().at(0).target, target);
        QCOMPARE(server().requests().at(1).method, QStringLiteral("POST"));
        // The expected retry path is the row's skip path with its last segment changed, for
        // example /onboarding/steps/news_feeds/retry.
        QCOMPARE(server().requests().at(1).target, QString(target).replace(QStringLiteral("/skip"), QStringLiteral("/retry")));
    }

    void completionSurvivesAFailedRefresh()
    {
        route("PUT", "/onboarding/complete", Reply::json(200, R"({"data":{"overallStatus":"COMPLETED"}})"));
        // The user lookup is made to fail while the completion itself succeeds. The caller must
        // still get the completed status from the PUT reply, with nothing thrown.
        route("GET", "/auth/me", Reply::json(500, R"({"message":"down"})"));
        const OnboardingStatus s = await(m_repository->completeOnboarding(QStringLiteral("user_skipped"), &m_env->services().auth()));
        QCOMPARE(s.overallStatus, OnboardingState::completed);
        QCOMPARE(lastBody("PUT", "/onboarding/complete"), QStringLiteral(R"({"reason":"user_skipped"})"));
    }

    // The repository keeps the client it was made over: a root made after it (the one a lookup
    // of the live root would find) does not get its requests.
    void sendsThroughTheClientItWasMadeOver()
    {
        TestEnv newer;
        newer.services().http().init();
        // Both servers give the same good reply, so the call would succeed through either client.
        // Only the request counts, 1 here and 0 on the newer server, tell which one was used.
        const Reply status = Reply::json(200, R"({"overallStatus":"IN_PROGRESS"})");
        route("GET", "/onboarding", status);
        newer.server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"), status);
        QCOMPARE(await(m_repository->getStatus()).overallStatus, OnboardingState::inProgress);
        QCOMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/onboarding")), 1);
        QCOMPARE(newer.server().count(QStringLiteral("GET"), QStringLiteral("/onboarding")), 0);
    }

    void failuresAreLoggedAndThrown()
    {
        route("PUT", "/onboarding/steps/x/skip", Reply::json(500, R"({"message":"down"})"));
        // Has to be set before the call that logs. QTest also fails the test if the announced
        // message never comes, so this line is what proves the logging. Only the start of the
        // message is fixed; the error text after it may vary.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[OnboardingRepository\\] Error skipping step: ")));
        QVERIFY_THROWS_EXCEPTION(HttpFailure, await(m_repository->skipStep(QStringLiteral("x"))));
        // A reply of the wrong shape fails the read as a whole.
        route("GET", "/onboarding/summary", Reply::json(200, R"({"data":{"totalCount":"3"}})"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[OnboardingRepository\\] Error fetching summary: ")));
        // The HTTP status is 200, but totalCount is text. The error keeps its own type, so callers
        // can tell a malformed reply from the HttpFailure of a refused request.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, await(m_repository->getSummary()));
    }
};

MORVANE_TEST(OnboardingRepositoryTest)

#include "repository_tests.moc"
