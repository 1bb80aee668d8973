// The step-list onboarding's provider on the fake clock against the loopback server: the poll's
// rhythm and its end, the load's bound, the busy flag, the platform choice and the prefill.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/onboarding/step_list/onboarding_provider.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using namespace std::chrono_literals;
using namespace step_list;

namespace {
// Exercises OnboardingProvider directly, without a page or router, and checks its helper functions
// with plain values. Tests that load first call serve() to set the routes, then make() to build
// the provider, then initialize(), which reads configuration and status and starts the polling.
// From there the fake clock decides when a poll is due, while the requests themselves run over the
// loopback server. That is why checks after a clock step either wait with QTRY or call settle() to
// show that nothing more happens.
const QByteArray kConfig = R"({"steps":[{"id":"introduction","order":1,"title":"Intro","requiresUserInput":true},
    {"id":"research","order":2,"title":"Research","canSkip":true}]})";
// Research is in progress here, which is what keeps the provider polling in the tests that load
// this status.
const QByteArray kInProgress = R"({"overallStatus":"IN_PROGRESS","currentStepId":"research",
    "stepStatuses":{"introduction":"COMPLETED","research":"IN_PROGRESS"}})";
// The default profile fetcher: it finishes at once with no profile, so these tests cause no
// profile request.
QCoro::Task<std::optional<Json>> noProfile() { co_return std::nullopt; }
} // namespace

class StepListProviderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<OnboardingProvider> m_provider;

    loopback::Server& server() { return m_env->server(); }
    int statusReads() const { return m_env->server().count(QStringLiteral("GET"), QStringLiteral("/onboarding")); }
    // Builds the provider anew and keeps it in m_provider; the returned reference is valid until
    // cleanup() or the next make().
    OnboardingProvider& make(OnboardingProvider::ProfileFetcher profile = &noProfile)
    {
        m_provider = std::make_unique<OnboardingProvider>(m_env->services().http(), m_env->clock(), m_env->services().auth(), std::move(profile));
        return *m_provider;
    }
    void serve(const QByteArray& status)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/config"), Reply::json(200, kConfig));
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"), Reply::json(200, status));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    // The provider was handed the environment's HTTP service, clock and auth, so it has to go
    // before the environment does.
    void cleanup()
    {
        m_provider.reset();
        m_env.reset();
    }

    void pollDelays()
    {
        QList<qint64> at;
        qint64 t = 0;
        // Sums the delays into points in time, in seconds. The expected list means one delay of
        // 20, three of 15, five of 10 and then 5: for example 20 + 15 + 15 + 15 = 65 for the
        // fourth poll.
        for (int count = 0; count < 11; ++count) at << (t += step_list_provider::pollDelay(count).count() / 1000);
        QCOMPARE(at, QList<qint64>({20, 35, 50, 65, 75, 85, 95, 105, 115, 120, 125}));
    }

    // While a step stays in progress the poll goes on at its rhythm; a completed state ends it,
    // even with a step still in progress, and the summary is fetched.
    void pollsUntilComplete()
    {
        serve(kInProgress);
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/summary"), Reply::json(200, "{}"));
        OnboardingProvider& p = make();
        await(p.initialize());
        QCOMPARE(statusReads(), 1);
        QVERIFY(p.isPolling());
        qint64 now = 0;
        int reads = 1;
        for (const qint64 at : {20, 35, 50, 65, 75, 85, 95, 105, 115, 120, 125}) {
            // Stops one second before the poll is due and shows that no read was made; the next
            // second then triggers it. For the poll at 35 that is 35 - 20 - 1 = 14 s, then 1 s.
            m_env->clock().advance(std::chrono::seconds(at - now - 1));
            QVERIFY(settle());
            QCOMPARE(statusReads(), reads);
            m_env->clock().advance(1s);
            ++reads;
            QTRY_COMPARE(statusReads(), reads);
            // The next timer is armed after the reply has been handled. Moving the clock before
            // that would make the delay count from a later moment and upset the times checked in
            // the next round.
            QTRY_VERIFY(p.isPolling());
            now = at;
        }
        QCOMPARE(p.pollCount(), 11);
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"),
                       Reply::json(200, R"({"overallStatus":"COMPLETED","stepStatuses":{"research":"IN_PROGRESS"}})"));
        // The next delay is again 5 s, so this brings the twelfth poll, the one that reads the
        // completed state.
        m_env->clock().advance(5s);
        QTRY_COMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/onboarding/summary")), 1);
        QVERIFY(!p.isPolling());
        m_env->clock().advance(60s);
        QVERIFY(settle());
        // One read from the load, eleven from the loop and the one that saw completion make 13.
        // The 60 s that just passed added none.
        QCOMPARE(statusReads(), reads + 1);
    }

    void failedRefreshKeepsStatusAndPolls()
    {
        serve(kInProgress);
        OnboardingProvider& p = make();
        await(p.initialize());
        // The load has succeeded by now, so just the poll meets the error. The status from the
        // load must outlive it.
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"), Reply::json(500, R"({"message":"down"})"));
        m_env->clock().advance(20s);
        QTRY_COMPARE(statusReads(), 2);
        // Being armed again after the failure is what lets a passing server error heal by itself
        // at a later poll.
        QTRY_VERIFY(p.isPolling());
        QCOMPARE(p.status()->currentStepId.value(), QStringLiteral("research"));
        QVERIFY(p.hasInProgressStep());
    }

    // A poll overtaken by a restart or by disposal arms nothing.
    void overtakenPollArmsNothing()
    {
        serve(kInProgress);
        OnboardingProvider& p = make();
        await(p.initialize());
        // While held, the server takes in requests but keeps back the replies. The poll is thus
        // still in flight when the provider is disposed.
        server().setHeld(true);
        m_env->clock().advance(20s);
        QTRY_COMPARE(statusReads(), 2);
        p.dispose();
        server().setHeld(false);
        server().releaseHeld();
        QVERIFY(settle());
        QVERIFY(!p.isPolling());
        // Far longer than the 20 s first delay, so a timer armed by the late reply would show up
        // as a third read.
        m_env->clock().advance(120s);
        QVERIFY(settle());
        QCOMPARE(statusReads(), 2);
    }

    void busyFlag()
    {
        serve(kInProgress);
        // The delayed reply keeps the submit open long enough for the second action to meet the
        // busy flag.
        server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/kick-off"), Reply::json(200, "{}").withDelay(300));
        OnboardingProvider& p = make();
        await(p.initialize());
        // Started but not awaited yet. The check that follows needs the flag to be set before the
        // coroutine first suspends, because no event loop runs in between.
        auto submit = p.submitStep(QStringLiteral("introduction"), json::parse(QByteArray(R"({"input":"x"})")).value());
        QVERIFY(p.isSubmitting());
        // An action during another one is turned away with false. It leaves no error behind and
        // sends no request, as the count of retry requests confirms below.
        QVERIFY(!await(p.retryStep(QStringLiteral("research"))));
        QVERIFY(!p.error());
        QVERIFY(await(std::move(submit)));
        QCOMPARE(server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/steps/research/retry")), 0);
        QVERIFY(!p.isSubmitting());
    }

    void actionFailures_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("submit") << "submit" << "Failed to submit step: ";
        QTest::newRow("retry") << "retry" << "Failed to retry step: ";
        QTest::newRow("skip") << "skip" << "Failed to skip step: ";
        QTest::newRow("complete") << "complete" << "Failed to complete onboarding: ";
    }
    void actionFailures()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        serve(kInProgress);
        // Answers whatever has no route of its own. Configuration and status are routed by
        // serve(), so the load succeeds and the action alone fails.
        server().setFallback([](const loopback::Request&) { return std::optional<Reply>(Reply::json(500, R"({"message":"down"})")); });
        OnboardingProvider& p = make();
        await(p.initialize());
        // Starts as true so that an action name matching none of the branches fails the check
        // below instead of passing unnoticed.
        bool ok = true;
        if (action == QLatin1String("submit")) ok = await(p.submitStep(QStringLiteral("introduction"), Json::object()));
        if (action == QLatin1String("retry")) ok = await(p.retryStep(QStringLiteral("research")));
        if (action == QLatin1String("skip")) ok = await(p.skipStep(QStringLiteral("research")));
        if (action == QLatin1String("complete")) ok = await(p.completeOnboarding());
        QVERIFY(!ok);
        QVERIFY2(p.error().value_or(QString()).startsWith(prefix), qPrintable(p.error().value_or(QString())));
        // A failed action has to give the busy flag back, or later actions would be turned away.
        QVERIFY(!p.isSubmitting());
    }

    void initializeOnceAndBounded()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/config"), Reply::json(200, kConfig));
        server().setHeld(true);
        OnboardingProvider& p = make();
        // Kept as a task and awaited further down, since its replies are held and it can end
        // through the clock alone.
        auto first = p.initialize();
        QVERIFY(p.isLoading());
        await(p.initialize()); // a second call while loading does nothing
        // Both requests reach the server while no reply has gone out, so neither load waits for
        // the other. A second initialize() that did work would push the count past two.
        QVERIFY(server().waitForRequests(2));
        QVERIFY(settle());
        QCOMPARE(server().requests().size(), 2);
        m_env->clock().advance(15s);
        await(std::move(first));
        QCOMPARE(p.error().value_or(QString()), QStringLiteral("Failed to load onboarding: Onboarding did not respond within 15s"));
        QVERIFY(!p.isLoading());
        QVERIFY(!p.config());
        // Lets the late replies through after the load has already given up.
        server().setHeld(false);
        server().releaseHeld();
        QVERIFY(settle());
        QVERIFY(!p.config()); // what came after the bound is dropped
    }

    void platforms()
    {
        // No load is needed for the choice. The provider starts with no platform, a toggle appends
        // or removes one, and the order of choosing is kept.
        OnboardingProvider& p = make();
        QSignalSpy notified(&p, &OnboardingProvider::changed);
        p.togglePlatform(QStringLiteral("twitter"));
        QCOMPARE(p.onboardingPlatforms(), QStringList({"twitter"}));
        QCOMPARE(notified.size(), 1);
        p.togglePlatform(QStringLiteral("linkedin"));
        QCOMPARE(p.onboardingPlatforms(), QStringList({"twitter", "linkedin"}));
        p.togglePlatform(QStringLiteral("twitter"));
        QCOMPARE(p.onboardingPlatforms(), QStringList({"linkedin"}));
    }

    void prefill_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("prefill");
        // An introduction that already begins with the name and separator is taken as it is, so
        // the name does not appear twice. This row also has the profile inside a data object; the
        // others have it bare.
        QTest::newRow("name and intro with prefix") << R"({"data":{"name":"Asha","introduction":"Asha - I bake"}})" << "Asha - I bake";
        QTest::newRow("name and intro") << R"({"name":" Asha ","introduction":"I bake"})" << "Asha - I bake";
        QTest::newRow("name alone") << R"({"name":"Asha"})" << "Asha - ";
        QTest::newRow("intro alone") << R"({"introduction":"I bake"})" << "I bake";
        // A name of blanks counts as no name. The marker stands for an empty optional, which keeps
        // it apart from an empty text.
        QTest::newRow("neither") << R"({"name":"  "})" << "<none>";
    }
    void prefill()
    {
        QFETCH(QString, profile);
        QFETCH(QString, prefill);
        const auto result = step_list_provider::introductionPrefill(json::parse(profile.toUtf8()));
        QCOMPARE(result.value_or(QStringLiteral("<none>")), prefill);
    }

    void progressCountsConfiguredSteps()
    {
        const OnboardingConfig config = OnboardingConfig::fromJson(
            json::parse(QByteArray(R"({"steps":[{"id":"a"},{"id":"b"},{"id":"c"},{"id":"d"},{"id":"e"}]})")).value());
        // Four steps are completed and c is skipped, which makes 5 of 5. The entry x is not in the
        // configuration; counting it on top of these would give 6 / 5 = 1.2.
        const OnboardingStatus status = OnboardingStatus::fromJson(json::parse(QByteArray(
            R"({"stepStatuses":{"a":"COMPLETED","b":"COMPLETED","c":"SKIPPED","d":"COMPLETED","e":"COMPLETED","x":"COMPLETED"}})")).value());
        QCOMPARE(step_list_provider::progressOf(config, status), 1.0);
        // Before a status has been loaded the progress is zero.
        QCOMPARE(step_list_provider::progressOf(config, std::nullopt), 0.0);
    }
};

MORVANE_TEST(StepListProviderTest)

#include "provider_tests.moc"
