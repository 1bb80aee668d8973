// The ads view model over the loopback server: a load's rollups, totals and campaign rows, what a
// failed load keeps, loads asked for while one runs, the range and the two caches, the changes
// with their checks and the reload they wait for, and forgetting on sign-out and team switch.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "services/auth_service.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/dashboard_root.h"

#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {

// Each test builds its own rig, sets canned answers under method-and-path keys, drives the
// AdsViewModel and then checks both its figures and the requests that reached the server. To fix
// the order of events the server is held: requests still arrive and are counted, but their answers
// wait for releaseHeld(). adsWait() runs a task to its end, while adsNoteAnswer() lets a test look
// at a change that is still running. Zone and locale are set before the application exists, so
// that dates and text don't depend on the machine.
const bool adsZonePinned = morvane::test::registerBeforeApplication([] {
    qputenv("TZ", kAdsTestZone);
    // The C library may keep the zone it read earlier, so it has to read TZ again here.
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
});

// The accounts are built to catch a careless rollup. c1 carries its own account name and lock,
// which the account's must replace; c1 comes before c2 though c2 has more impressions; and act_2
// has an error, so its 9999 impressions would show in a total that counted it. The good account's
// 300 and 700 add up to the 1000 of its totalStats.
const char* kMetaStats = R"({"success":true,"data":[
  {"adAccountId":"act_1","displayName":"Main account","accountLocked":true,"accountLockReason":"Billing",
   "totalStats":{"impressions":1000,"clicks":10,"spend":50.5},
   "campaigns":[{"id":"c1","name":"Spring","adAccountName":"Other","accountLocked":false,"metrics":{"impressions":300}},
                {"id":"c2","name":"Summer","metrics":{"impressions":700}}]},
  {"adAccountId":"act_2","displayName":"Broken","error":"token expired","campaigns":[{"id":"c9","metrics":{"impressions":9999}}]}]})";
// An account with neither totalStats nor campaigns, unlike the empty list used for linkedin: the
// first gives a rollup of zeros, the second no rollup.
const char* kGoogleStats = R"({"success":true,"data":[{"adAccountId":"g1","displayName":"Google main"}]})";
// This one body answers the daily read of each platform, so a load ends with 3 × 1 = 3 daily rows;
// the second account's row is dropped for its error.
const char* kDaily = R"({"success":true,"data":[{"adAccountId":"a","daily":[{"date":"2025-03-01","impressions":5}]},{"error":"x","daily":[{"date":"2025-03-02"}]}]})";

struct AdsAnswered : AdsRig {
    AdsAnswered()
    {
        answer(QStringLiteral("POST /ads-analytics/stats meta"), kMetaStats);
        answer(QStringLiteral("POST /ads-analytics/stats google"), kGoogleStats);
        answer(QStringLiteral("POST /ads-analytics/stats linkedin"), R"({"success":true,"data":[]})");
        answer(QStringLiteral("POST /ads-analytics/daily"), kDaily);
    }
};

// Stores the result only once the change has ended, so an empty optional means it is still
// running. The optional is written through a pointer and must outlive the returned task.
QCoro::Task<void> adsNoteAnswer(QCoro::Task<MutationResult> change, std::optional<MutationResult>* answer)
{
    *answer = co_await std::move(change);
}

// Keeps the model's order, so a comparison also checks the sorting.
QStringList adsCampaignIds(const AdsViewModel& vm)
{
    QStringList ids;
    for (const AdCampaignMetrics& c : vm.campaigns()) ids << c.id;
    return ids;
}

} // namespace

class AdsViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makingItSendsNothing()
    {
        AdsAnswered ads;
        // Lets queued work run first, or a request sent a moment later would go unseen.
        QVERIFY(settle());
        QCOMPARE(ads.server().requests().size(), 0);
        QVERIFY(!ads.vm().hasLoaded());
    }

    void aLoadRollsUpThePlatforms()
    {
        AdsAnswered ads;
        QSignalSpy changes(&ads.vm(), &AdsViewModel::changed);
        adsWait(ads.vm().load());
        QVERIFY(ads.vm().hasLoaded());
        QVERIFY(!ads.vm().error());
        // The account with an error adds nothing; Google's account without figures a rollup of zeros.
        QCOMPARE(adsCampaignIds(ads.vm()), (QStringList{QStringLiteral("c2"), QStringLiteral("c1")}));
        const PlatformRollup meta = *ads.vm().rollupFor(AdsPlatform::meta);
        QCOMPARE(meta.impressions, 1000);
        QCOMPARE(meta.spend, 50.5);
        QCOMPARE(ads.vm().rollupFor(AdsPlatform::google)->impressions, 0);
        QVERIFY(ads.vm().rollupFor(AdsPlatform::linkedin).has_value() == false);
        QCOMPARE(ads.vm().totalImpressions(), 1000);
        // A fraction, not a percentage: 10 clicks / 1000 impressions = 0.01.
        QCOMPARE(ads.vm().ctr(), 0.01);
        for (const AdCampaignMetrics& c : ads.vm().campaigns()) {
            QCOMPARE(c.adAccountName, std::optional(QStringLiteral("Main account")));
            QCOMPARE(c.accountLocked, std::optional(true));
            QCOMPARE(c.adAccountId, std::optional(QStringLiteral("act_1")));
            QCOMPARE(c.platform, QStringLiteral("meta"));
        }
        // Daily rows of the accounts without an error, of every platform.
        QCOMPARE(ads.vm().daily().size(), 3);
        QCOMPARE(ads.vm().daily().first().platform, QStringLiteral("meta"));
        // The stats of the three platforms before any daily read.
        const auto& requests = ads.server().requests();
        QCOMPARE(requests.size(), 6);
        for (int i = 0; i < 3; ++i) QCOMPARE(requests[i].path, QStringLiteral("/ads-analytics/stats"));
        QCOMPARE(changes.size(), 2); // started, ended

        // An unforced load after a success sends nothing.
        adsWait(ads.vm().load());
        QCOMPARE(ads.statsReads(), 3);
    }

    // With no platform answering, the load ends after the stats: it sets an error, stays unloaded
    // and asks for no daily rows. The 500 answers take the place of the fixture's good ones under
    // the same keys.
    void everyStatsRequestFailing()
    {
        AdsAnswered ads;
        ads.answer(QStringLiteral("POST /ads-analytics/stats meta"), R"({"message":"down"})", 500);
        ads.answer(QStringLiteral("POST /ads-analytics/stats google"), R"({"message":"down"})", 500);
        ads.answer(QStringLiteral("POST /ads-analytics/stats linkedin"), R"({"message":"down"})", 500);
        adsWait(ads.vm().load());
        QCOMPARE(ads.vm().error(), std::optional(QStringLiteral("Could not load your ads right now")));
        QVERIFY(!ads.vm().hasLoaded());
        QVERIFY(ads.vm().campaigns().isEmpty());
        QCOMPARE(ads.server().count(QStringLiteral("POST"), QStringLiteral("/ads-analytics/daily")), 0);
    }

    void aFailedReloadKeepsTheRows()
    {
        AdsAnswered ads;
        adsWait(ads.vm().load());
        // The fixture's per-platform answers have to go, so that the single key without a platform
        // serves all three stats requests.
        ads.replies.clear();
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"message":"down"})", 503);
        adsWait(ads.vm().load(true));
        QCOMPARE(ads.vm().error(), std::optional(QStringLiteral("Could not load your ads right now")));
        QCOMPARE(ads.vm().campaigns().size(), 2);
        QVERIFY(ads.vm().hasLoaded());
        // One platform failing alone is no failed load: it adds nothing.
        ads.replies.clear();
        ads.answer(QStringLiteral("POST /ads-analytics/stats meta"), R"({"message":"down"})", 503);
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), kGoogleStats);
        ads.answer(QStringLiteral("POST /ads-analytics/daily"), R"({"success":true,"data":[]})");
        adsWait(ads.vm().load(true));
        QVERIFY(!ads.vm().error());
        // A load that partly succeeds replaces the old rows instead of merging with them: c1 and
        // c2 go, and so does meta's rollup, since the accounts that did answer have no campaigns.
        QVERIFY(ads.vm().campaigns().isEmpty());
        QVERIFY(!ads.vm().rollupFor(AdsPlatform::meta));
    }

    void aRangeTapDuringALoadRunsOnceItEnds()
    {
        AdsAnswered ads;
        ads.server().setHeld(true);
        auto first = ads.vm().load();
        QVERIFY(ads.server().waitForRequests(3));
        QVERIFY(ads.vm().isLoading());
        ads.vm().setRange(AdsTimeRange::last7Days);
        QVERIFY(settle());
        // Still the first load's three: a range set during a load starts no second one beside it.
        QCOMPARE(ads.statsReads(), 3);
        ads.server().setHeld(false);
        ads.server().releaseHeld();
        adsWait(std::move(first));
        // The first load's answers were for the old window: the new range's load runs next.
        QTRY_COMPARE(ads.statsReads(), 6);
        QTRY_VERIFY(!ads.vm().isLoading());
        // The last request is read because the first three were sent with the old range. Its dates
        // are seven days apart: in 2025, 27 February plus 7 days is 6 March.
        const loopback::Request last = ads.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/ads-analytics/stats")).last();
        QCOMPARE(QString::fromUtf8(last.body), QStringLiteral(R"({"startDate":"2025-02-27","endDate":"2025-03-06"})"));
        QVERIFY(ads.vm().hasLoaded());
        QCOMPARE(ads.vm().range(), AdsTimeRange::last7Days);

        // The current range again does nothing.
        ads.vm().setRange(AdsTimeRange::last7Days);
        QVERIFY(settle());
        QCOMPARE(ads.statsReads(), 6);
    }

    void theCaches()
    {
        AdsAnswered ads;
        adsWait(ads.vm().load());
        // Three cases in one answer: an error with an account name becomes "name: error", an error
        // with an empty name stands alone, and the third account's ad set is kept in spite of the
        // others' errors.
        ads.answer(QStringLiteral("GET /ads-management/adsets"),
                   R"({"success":true,"data":[{"displayName":"Main account","error":"token expired"},{"displayName":"","error":"token expired"},{"adSets":[{"id":"s1"}]}]})");
        adsWait(ads.vm().loadAdSetsFor(AdsPlatform::meta, QStringLiteral("42")));
        const AdSetsResult sets = *ads.vm().adSetsFor(AdsPlatform::meta, QStringLiteral("42"));
        QCOMPARE(sets.errors, (QStringList{QStringLiteral("Main account: token expired"), QStringLiteral("token expired")}));
        QCOMPARE(sets.adSets.size(), 1);

        ads.answer(QStringLiteral("GET /ads-management/ads"), R"({"message":"down"})", 500);
        // A failed fetch is stored as a result holding an error text, so adsFor() gives a value
        // here and not an empty optional.
        adsWait(ads.vm().loadAdsFor(AdsPlatform::meta, QStringLiteral("s1"), QStringLiteral("42")));
        QCOMPARE(ads.vm().adsFor(AdsPlatform::meta, QStringLiteral("s1"))->errors, QStringList{QStringLiteral("Could not load ads right now")});
        ads.answer(QStringLiteral("GET /ads-management/adsets"), R"({"message":"down"})", 500);
        adsWait(ads.vm().loadAdSetsFor(AdsPlatform::google, QStringLiteral("7")));
        QCOMPARE(ads.vm().adSetsFor(AdsPlatform::google, QStringLiteral("7"))->errors,
                 QStringList{QStringLiteral("Could not load audiences right now")});
        // A cached result, failed or not, is not fetched again for the same window.
        const int before = ads.server().count(QStringLiteral("GET"), QStringLiteral("/ads-management/adsets"));
        adsWait(ads.vm().loadAdSetsFor(AdsPlatform::google, QStringLiteral("7")));
        QCOMPARE(ads.server().count(QStringLiteral("GET"), QStringLiteral("/ads-management/adsets")), before);

        // Another range empties both caches, and a fetch on its way then stores nothing.
        ads.server().setHeld(true);
        auto pending = ads.vm().loadAdSetsFor(AdsPlatform::meta, QStringLiteral("43"));
        QVERIFY(ads.vm().isLoadingAdSets(AdsPlatform::meta, QStringLiteral("43")));
        ads.vm().setRange(AdsTimeRange::last90Days);
        QVERIFY(!ads.vm().adSetsFor(AdsPlatform::meta, QStringLiteral("42")));
        QVERIFY(!ads.vm().adsFor(AdsPlatform::meta, QStringLiteral("s1")));
        ads.server().setHeld(false);
        ads.server().releaseHeld();
        adsWait(std::move(pending));
        // The late answer belongs to the old window, so it is dropped; the loading mark is cleared
        // all the same, or this campaign would show as loading for good.
        QVERIFY(!ads.vm().adSetsFor(AdsPlatform::meta, QStringLiteral("43")));
        QVERIFY(!ads.vm().isLoadingAdSets(AdsPlatform::meta, QStringLiteral("43")));
        QTRY_VERIFY(!ads.vm().isLoading());
    }

    // The refused arguments are a budget of 0, one of -1, a schedule with both values absent,
    // dayparting without entries, an empty account id and a missing one. The view model turns them
    // down before sending, with the default MutationResult and no changed signal.
    void argumentChecksSendNothing()
    {
        AdsAnswered ads;
        AdsViewModel& vm = ads.vm();
        QSignalSpy changes(&vm, &AdsViewModel::changed);
        QCOMPARE(adsWait(vm.setCampaignBudget(QStringLiteral("act_1"), "c1", "meta", 0, "DAILY", std::nullopt)), MutationResult{});
        QCOMPARE(adsWait(vm.setCampaignBudget(QStringLiteral("act_1"), "c1", "meta", -1, "DAILY", std::nullopt)), MutationResult{});
        QCOMPARE(adsWait(vm.setCampaignSchedule(QStringLiteral("act_1"), "c1", "meta", std::nullopt, std::nullopt)), MutationResult{});
        QCOMPARE(adsWait(vm.setDayparting(QStringLiteral("act_1"), "c1", "meta", Json::array())), MutationResult{});
        QCOMPARE(adsWait(vm.setCampaignActive(false, QString(), "c1", "meta")), MutationResult{});
        QCOMPARE(adsWait(vm.deleteCampaign(std::nullopt, "c1", "meta")), MutationResult{});
        QVERIFY(settle());
        QCOMPARE(ads.server().requests().size(), 0);
        QCOMPARE(changes.size(), 0);
    }

    void aChangeAnswersAfterTheReload()
    {
        AdsAnswered ads;
        adsWait(ads.vm().load());
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":true})");
        ads.server().setHeld(true);
        std::optional<MutationResult> answer;
        auto noted = adsNoteAnswer(ads.vm().setCampaignActive(false, QStringLiteral("act_1"), "c1", "meta"), &answer);
        // The load's six requests plus the PUT.
        QVERIFY(ads.server().waitForRequests(7));
        QVERIFY(ads.vm().isActionInFlight(QStringLiteral("meta"), QStringLiteral("c1")));
        // A second change of the same campaign while the first runs is refused at once.
        QCOMPARE(adsWait(ads.vm().setCampaignActive(true, QStringLiteral("act_1"), "c1", "meta")), MutationResult{});
        // The server stays held, so this frees just the answers waiting now; the reload that
        // follows is stopped again at its stats.
        ads.server().releaseHeld(); // the PUT
        QTRY_COMPARE(ads.statsReads(), 6);
        QVERIFY(!answer);
        ads.server().releaseHeld(); // the stats
        QTRY_COMPARE(ads.server().count(QStringLiteral("POST"), QStringLiteral("/ads-analytics/daily")), 6);
        QVERIFY(settle());
        // The daily rows are part of the reload, so with the stats alone the change has no answer
        // yet.
        QVERIFY(!answer);
        ads.server().setHeld(false);
        ads.server().releaseHeld();
        adsWait(std::move(noted));
        QCOMPARE(*answer, (MutationResult{true, {}}));
        QVERIFY(!ads.vm().isLoading());
        QVERIFY(!ads.vm().isActionInFlight(QStringLiteral("meta"), QStringLiteral("c1")));
        QCOMPARE(ads.server().count(QStringLiteral("PUT"), QStringLiteral("/ads-management/campaigns/c1")), 1);
    }

    // A reload already running may have read the figures from before the change, so its end isn't
    // enough: the change waits for a further load. The stats reads go 3 for the first load, 6 with
    // the reload, 9 with the load after the change.
    void aChangeWaitsForALoadBegunAfterIt()
    {
        AdsAnswered ads;
        adsWait(ads.vm().load());
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":true})");
        ads.server().setHeld(true);
        ads.vm().reload(); // a reload running when the change succeeds
        QVERIFY(ads.server().waitForRequests(9));
        std::optional<MutationResult> answer;
        auto noted = adsNoteAnswer(ads.vm().setCampaignBudget(QStringLiteral("act_1"), "c1", "meta", 10, "DAILY", std::nullopt), &answer);
        // The tenth is the PUT, so the change is on its way while the reload still runs.
        QVERIFY(ads.server().waitForRequests(10));
        ads.server().releaseHeld(); // the reload's stats and the PUT
        QTRY_COMPARE(ads.server().count(QStringLiteral("POST"), QStringLiteral("/ads-analytics/daily")), 6);
        ads.server().releaseHeld(); // the reload's daily rows: it ends, but began before the change
        QTRY_COMPARE(ads.statsReads(), 9);
        QVERIFY(!answer);
        ads.server().setHeld(false);
        ads.server().releaseHeld();
        adsWait(std::move(noted));
        QCOMPARE(answer->ok, true);
        QCOMPARE(ads.statsReads(), 9);
    }

    void forgettingOnSignOutAndTeamSwitch_data()
    {
        // Qt Test runs the function of the same name without _data once per row, so both ways of
        // forgetting go through the same checks.
        QTest::addColumn<bool>("signOut");
        QTest::newRow("sign-out") << true;
        QTest::newRow("team switch") << false;
    }
    void forgettingOnSignOutAndTeamSwitch()
    {
        QFETCH(bool, signOut);
        AdsAnswered ads;
        adsWait(ads.vm().load());
        adsWait(ads.vm().loadAdSetsFor(AdsPlatform::meta, QStringLiteral("c1")));
        ads.server().setHeld(true);
        // Forced and held, so that its answers come only after the model has forgotten everything.
        auto late = ads.vm().load(true);
        QTRY_COMPARE(ads.statsReads(), 6);
        if (signOut)
            Q_EMIT ads.rig.core().auth().signedOut();
        else
            DashboardRoot::menuCounts(ads.rig.core()).resetForTeamSwitch();
        // Checked without waiting, as the forgetting happens within the signal or the call itself.
        QVERIFY(!ads.vm().hasLoaded());
        QVERIFY(ads.vm().campaigns().isEmpty());
        QVERIFY(ads.vm().rollups().isEmpty());
        QCOMPARE(ads.vm().totalImpressions(), 0);
        QVERIFY(!ads.vm().adSetsFor(AdsPlatform::meta, QStringLiteral("c1")));
        ads.server().setHeld(false);
        ads.server().releaseHeld();
        // The overtaken load's task still has to finish, though its result is discarded.
        adsWait(std::move(late));
        QVERIFY(settle());
        // The answers of the previous team's load changed nothing.
        QVERIFY(!ads.vm().hasLoaded());
        QVERIFY(ads.vm().campaigns().isEmpty());
    }
};

MORVANE_TEST(AdsViewModelTest)
#include "ads_view_model_tests.moc"
