// The ads and social analytics of the local backend, as a user trying them by hand: the demo
// campaigns loaded and rolled up, a pause and a budget that the next read shows, the refusals
// with their sentences, and a year of the demo accounts' social figures.

#include "ads_rig.h"

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/ads/analytics/analytics_view_model.h"
#include "net/dio_client.h"

#include <QTest>

// Runs the view models against a local backend that is started for each test, so requests, parsing
// and state are tried together. A test starts the backend, points the environment's HTTP client at
// it, and only then builds a view model on that same client and clock. The environment is declared
// first and so destroyed last, after the view model that uses its services. In the ads test the
// changes build on one loaded list, so their order matters.
class AdsLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void campaignsLoadRollUpAndChange()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        AdsViewModel vm(env.services().http(), env.clock());
        adsWait(vm.load());
        QVERIFY(!vm.error());
        QCOMPARE(vm.rollups().size(), 3);
        // The account with an error adds nothing; Google's spend stays in rupees, added as is.
        QVERIFY(vm.rollupFor(AdsPlatform::meta)->impressions > 0);
        QCOMPARE(vm.rollupFor(AdsPlatform::google)->spend, 41250.0);
        QVERIFY(vm.campaigns().size() >= 10);
        QCOMPARE(vm.campaigns().first().id, QStringLiteral("g-search"));
        QVERIFY(!vm.daily().isEmpty());
        // The lambdas look campaigns up by id, since their place in the list follows the figures
        // and may move.
        const auto locked = std::find_if(vm.campaigns().begin(), vm.campaigns().end(), [](const AdCampaignMetrics& c) { return c.id == "l-leads"; });
        QCOMPARE(locked->accountLocked, std::optional(true));

        // The extra brackets keep the comma inside the braces from splitting the macro's
        // arguments. Success is ok with no reason attached.
        QCOMPARE(adsWait(vm.setCampaignActive(false, QStringLiteral("act_1001"), "m-spring", "meta")), (MutationResult{true, {}}));
        // The row is searched for afresh after the change, not reached through an older iterator,
        // and the test itself calls no second load.
        const auto spring = std::find_if(vm.campaigns().begin(), vm.campaigns().end(), [](const AdCampaignMetrics& c) { return c.id == "m-spring"; });
        QCOMPARE(spring->status, std::optional(CampaignStatus::paused));

        const MutationResult refused = adsWait(vm.setCampaignBudget(QStringLiteral("act_1003"), "m-closed", "meta", 20, "DAILY", QStringLiteral("usd")));
        QVERIFY(!refused.ok);
        // The optional is tested before it is dereferenced, so a refusal without a sentence fails
        // the check instead of reading an empty value.
        QVERIFY(refused.reason && refused.reason->startsWith(QStringLiteral("Meta isn't accepting edits")));
        // The window runs from minute 540 to 600, one hour. This campaign's account is also the
        // locked one from above, yet the reason expected is LinkedIn's lack of time windows, not
        // the lock.
        const MutationResult windows = adsWait(vm.setDayparting(QStringLiteral("li-501"), "l-leads", "linkedin",
                                                                J(R"([{"days":[1],"startMinute":540,"endMinute":600}])")));
        QCOMPARE(windows.reason, std::optional(QStringLiteral("Dayparting: LinkedIn doesn't natively support time-of-day windows")));

        adsWait(vm.loadAdSetsFor(AdsPlatform::google, QStringLiteral("g-search")));
        QCOMPARE(vm.adSetsFor(AdsPlatform::google, QStringLiteral("g-search"))->errors.size(), 2);
        // Ads are loaded with their campaign's id but read back by platform and ad set alone.
        adsWait(vm.loadAdsFor(AdsPlatform::meta, QStringLiteral("as-1"), QStringLiteral("m-spring")));
        QCOMPARE(vm.adsFor(AdsPlatform::meta, QStringLiteral("as-1"))->ads.size(), 3);

        // Deleting comes last, so the checks before it see the full list.
        QCOMPARE(adsWait(vm.deleteCampaign(QStringLiteral("act_1001"), "m-retarget", "meta")).ok, true);
        QVERIFY(std::none_of(vm.campaigns().begin(), vm.campaigns().end(), [](const AdCampaignMetrics& c) { return c.id == "m-retarget"; }));
    }

    void aYearOfSocialFigures()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());
        // The clock is moved to the real time before the view model receives it, so that the year
        // is reckoned from the present day.
        env.clock().set(QDateTime::currentDateTimeUtc());
        AnalyticsViewModel vm(env.services().http(), env.clock());
        vm.setTimeRange(TimeRange::year);
        // No load is called here: the view model reads by itself, and a year of figures gets 15
        // seconds instead of the macro's usual 5.
        QTRY_VERIFY_WITH_TIMEOUT(vm.socialLoaded(), 15000);
        QCOMPARE(vm.platforms().size(), 10);
        // The bound of 360 leaves a few days of slack below a full year.
        QVERIFY(vm.platforms().first().followerHistory.size() >= 360);
        QVERIFY(vm.socialSummary()->totalFollowers > 0);
        QStringList names;
        for (const PlatformMetricData& row : vm.platforms()) names << row.displayName();
        QVERIFY(names.contains(QStringLiteral("demo-leader"))); // from the profile address
        QVERIFY(names.contains(QStringLiteral("Demo Leader TV")));
    }
};

MORVANE_TEST(AdsLocalBackendTest)
#include "ads_local_backend_tests.moc"
