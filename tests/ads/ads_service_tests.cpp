// The analytics service against the loopback server: what each read and change sends (exact
// path, query and body), what counts as an answer, and how a refused change is reported.

#include "ads_rig.h"

#include "support/test_main.h"

#include "features/ads/analytics/analytics_service.h"
#include "net/dio_client.h"

#include <QTest>

// Drives AnalyticsService over HTTP against the loopback server in AdsRig. Each test builds its
// own rig first, because the service takes its HTTP client from it, then files canned replies
// under "METHOD path" keys, waits for the task with adsWait and reads back what the server
// recorded. The request log is new in each test, so the last entry is the call just made. A reply
// has to be filed before the call that needs it, as the rig's fallback has nothing to give for an
// unknown key.
class AdsServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsSendTheLocalDays()
    {
        AdsRig ads;
        AnalyticsService service(ads.rig.core().http());
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[{"adAccountId":"a1"}]})");
        // The clock stands at 2025-03-05T23:30Z, which is 00:30 on 6 March in Berlin. Seven days
        // back, across a February of 28 days, is 27 February. Days taken in UTC would be one
        // earlier at both ends.
        const QDateTime now = ads.rig.clock().now();
        const auto accounts = adsWait(service.getAdsStats(QStringLiteral("meta"), now.addDays(-7), now));
        QCOMPARE(accounts.size(), 1);
        const loopback::Request request = ads.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/ads-analytics/stats")).last();
        QCOMPARE(request.queryValue(QStringLiteral("platform")), QStringLiteral("meta"));
        // 23:30 UTC is already the next day in the pinned zone.
        QCOMPARE(QString::fromUtf8(request.body), QStringLiteral(R"({"startDate":"2025-02-27","endDate":"2025-03-06"})"));

        ads.answer(QStringLiteral("GET /ads-management/ads"), R"({"success":true,"data":[]})");
        // The empty third argument is the campaign id. It has to be left out of the query
        // altogether: a parameter sent with an empty value would still be found by hasQueryItem.
        // The space in "s 1" checks that the id survives being encoded into the query.
        adsWait(service.listAdsForAudience(QStringLiteral("google"), QStringLiteral("s 1"), QString(), now, now));
        const loopback::Request ads1 = ads.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/ads-management/ads")).last();
        QCOMPARE(ads1.queryValue(QStringLiteral("adSetId")), QStringLiteral("s 1"));
        QVERIFY(!ads1.query.hasQueryItem(QStringLiteral("campaignId")));
    }

    // Only the JSON value true counts as success; the text "true" does not. A reply that falls
    // short gives an empty list, even when it carries accounts, and no exception.
    void onlyASuccessCounts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("not a success") << QByteArray(R"({"success":false,"data":[{"adAccountId":"a"}]})") << 0;
        QTest::newRow("success as text") << QByteArray(R"({"success":"true","data":[{"adAccountId":"a"}]})") << 0;
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << 0;
        QTest::newRow("one account") << QByteArray(R"({"success":true,"data":[{"adAccountId":"a"}]})") << 1;
    }
    void onlyASuccessCounts()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        AdsRig ads;
        AnalyticsService service(ads.rig.core().http());
        // Every row is served with HTTP 200, so the differing counts come from the body alone.
        ads.replies.insert(QStringLiteral("POST /ads-analytics/daily"), loopback::Reply::json(200, body));
        const QDateTime now = ads.rig.clock().now();
        QCOMPARE(adsWait(service.getAdsDailyBreakdown(QStringLiteral("meta"), now, now)).size(), count);
    }

    // Unlike a reply without success, one that claims success but holds the wrong kind of value is
    // an error. The TypeError arises inside the service's task and comes out where the task is
    // awaited, so adsWait has to run inside the lambda.
    void malformedRepliesFail()
    {
        AdsRig ads;
        AnalyticsService service(ads.rig.core().http());
        const QDateTime now = ads.rig.clock().now();
        ads.answer(QStringLiteral("POST /ads-analytics/stats"), R"({"success":true,"data":[{"campaigns":[{"metrics":3}]}]})");
        QVERIFY(adsThrowsTypeError([&] { adsWait(service.getAdsStats(QStringLiteral("meta"), now, now)); }));
        // Filing a reply under a key already in use replaces the earlier one, which lets one rig
        // serve several cases in turn.
        ads.answer(QStringLiteral("GET /analytics"), R"({"data":[{"platform":"x","metrics":[]}]})");
        QVERIFY(adsThrowsTypeError([&] { adsWait(service.getAccountAnalytics(now, now)); }));
        // This reply has no success flag and its row still counts, so this read is not held to the
        // rule that the ads reads follow.
        ads.answer(QStringLiteral("GET /analytics"), R"({"data":[{"platform":"x","capturedAt":"2025-03-01"}]})");
        QCOMPARE(adsWait(service.getAccountAnalytics(now, now)).size(), 1);
        const loopback::Request request = ads.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/analytics")).last();
        QCOMPARE(request.queryValue(QStringLiteral("analyticsType")), QStringLiteral("ACCOUNT"));
        // The outer list is filtered: the 1 is skipped and the object stays. The count is of
        // accounts, so an account with no ad sets still counts as one.
        ads.answer(QStringLiteral("GET /ads-management/adsets"), R"({"success":true,"data":[1,{"adSets":[]}]})");
        QCOMPARE(adsWait(service.listAdSetsForCampaign(QStringLiteral("meta"), QStringLiteral("c"), now, now)).size(), 1);
    }

    void connectedAccounts()
    {
        AdsRig ads;
        AnalyticsService service(ads.rig.core().http());
        // Three accounts cover the rules. "INSTAGRAM" comes back in lower case, and "active" and
        // "ACTIVE" both count as active. The twitter account has no status and is left out of both
        // results. The youtube account counts as a platform, but its empty display name keeps it
        // out of the names.
        ads.answer(QStringLiteral("GET /user/social-media-accounts"),
                   R"({"status":"success","data":{"accounts":[
                       {"platform":"INSTAGRAM","accountStatus":"active","platformUserId":"ig1","displayName":"Shop"},
                       {"platform":"twitter","platformUserId":"tw1","displayName":"No status"},
                       {"platform":"youtube","accountStatus":"ACTIVE","platformUserId":"yt1","displayName":""}]}})");
        const SocialAccountsResult result = adsWait(service.getConnectedAccounts());
        QCOMPARE(result.platforms, (QSet<QString>{QStringLiteral("instagram"), QStringLiteral("youtube")}));
        QCOMPARE(result.accountNames, (QHash<QString, QString>{{QStringLiteral("ig1"), QStringLiteral("Shop")}}));
        QCOMPARE(ads.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/user/social-media-accounts")).last().queryValue(
                     QStringLiteral("category")),
                 QStringLiteral("SOCIAL"));
        // Accounts of the wrong kind read as none here, where the ads lists would throw.
        ads.answer(QStringLiteral("GET /user/social-media-accounts"), R"({"status":"success","data":{"accounts":7}})");
        QVERIFY(adsWait(service.getConnectedPlatforms()).isEmpty());
        // A server error does not reach the caller as an exception either; the result is simply
        // empty.
        ads.answer(QStringLiteral("GET /user/social-media-accounts"), R"({"message":"down"})", 500);
        QVERIFY(adsWait(service.getConnectedAccounts()).accountNames.isEmpty());
    }

    // Bodies are compared as text, so the order of the keys and the form of the numbers are fixed
    // along with the values. Each change is awaited before the log is read, since lastBody looks
    // at whatever request came in last.
    void changesSendTheirBodies()
    {
        AdsRig ads;
        AnalyticsService service(ads.rig.core().http());
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c%2F1"), R"({"success":true})");
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":true})");
        ads.answer(QStringLiteral("PUT /ads-management/audiences/c1/dayparting"), R"({"success":true})");
        ads.answer(QStringLiteral("DELETE /ads-management/campaigns/c1"), R"({"success":true})");
        auto lastBody = [&] { return QString::fromUtf8(ads.server().requests().last().body); };

        // The service tidies what it is given: "daily" goes out as "DAILY", "usd" as "USD" and the
        // whole number 50 as 50.0.
        QCOMPARE(adsWait(service.setCampaignBudget("act_1", "c1", QStringLiteral("usd"), "meta", "daily", 50)), (MutationResult{true, {}}));
        QCOMPARE(lastBody(),
                 QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":50.0,"type":"DAILY","currency":"USD"}})"));
        // The four-letter "usdt" is not sent on: the currency key disappears, just as it does for
        // std::nullopt in the next call, and the budget change still goes through.
        adsWait(service.setCampaignBudget("act_1", "c1", QStringLiteral("usdt"), "meta", "LIFETIME", 12.5));
        QCOMPARE(lastBody(), QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":12.5,"type":"LIFETIME"}})"));
        adsWait(service.setCampaignBudget("act_1", "c1", std::nullopt, "meta", "DAILY", 1));
        QCOMPARE(lastBody(), QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","budget":{"amount":1.0,"type":"DAILY"}})"));
        // The slash in the id must be escaped, or the path would gain a segment and name another
        // resource. The leading false is what becomes "PAUSED".
        adsWait(service.setCampaignStatus(false, "act_1", "c/1", "google"));
        QCOMPARE(ads.server().requests().last().target, QStringLiteral("/ads-management/campaigns/c%2F1"));
        QCOMPARE(lastBody(), QStringLiteral(R"({"platform":"google","adAccountId":"act_1","status":"PAUSED"})"));
        // Only the date that was given appears in the schedule; the argument left as std::nullopt
        // adds no key, not even a null one.
        adsWait(service.setCampaignSchedule("act_1", "c1", QDate(2025, 3, 7), "meta", std::nullopt));
        QCOMPARE(lastBody(), QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","schedule":{"endDate":"2025-03-07"}})"));
        // The windows pass through unchanged, while the service adds the "USER" timezone itself.
        // This change goes to the audiences path, not to campaigns.
        adsWait(service.setDayparting("act_1", "c1", "meta", J(R"([{"days":[1,5],"startMinute":540,"endMinute":1020}])")));
        QCOMPARE(lastBody(), QStringLiteral(R"({"platform":"meta","adAccountId":"act_1","dayparting":{"timezone":"USER","windows":[{"days":[1,5],"startMinute":540,"endMinute":1020}]}})"));
        // A removal names its account and platform in the query, where the other changes carry
        // them in the body.
        adsWait(service.deleteCampaign("act 1", "c1", "linkedin"));
        const loopback::Request removal = ads.server().requests().last();
        QCOMPARE(removal.method, QStringLiteral("DELETE"));
        QCOMPARE(removal.queryValue(QStringLiteral("adAccountId")), QStringLiteral("act 1"));
        QCOMPARE(removal.queryValue(QStringLiteral("platform")), QStringLiteral("linkedin"));

        // Nothing to change: no request at all.
        const int sent = int(ads.server().requests().size());
        // With no date or no windows the service returns the default MutationResult, the same
        // value an unexplained refusal gives. The request count was taken just before, so it shows
        // that nothing was sent.
        QCOMPARE(adsWait(service.setCampaignSchedule("act_1", "c1", std::nullopt, "meta", std::nullopt)), MutationResult{});
        QCOMPARE(adsWait(service.setDayparting("act_1", "c1", "meta", Json::array())), MutationResult{});
        QCOMPARE(int(ads.server().requests().size()), sent);
    }

    // Covers a refusal with a known wording, one with an unknown wording, and one that arrives as
    // an ordinary reply. None of them throws; the caller learns about it from the MutationResult.
    void refusedChanges()
    {
        AdsRig ads;
        AnalyticsService service(ads.rig.core().http());
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), "{\"message\":\"Ad account can't be edited because it is disabled\"}", 400);
        const MutationResult known = adsWait(service.setCampaignStatus(true, "act_1", "c1", "meta"));
        QVERIFY(!known.ok);
        // The reason is optional, so it is tested before it is dereferenced. Its opening words
        // show that the platform reached the translator.
        QVERIFY(known.reason && known.reason->startsWith(QStringLiteral("Meta isn't accepting edits")));
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"message":"Something odd"})", 400);
        // No sentence fits this text, so there is no reason, and the server's raw message is not
        // passed on in its place.
        QCOMPARE(adsWait(service.setCampaignStatus(true, "act_1", "c1", "meta")), MutationResult{});
        // Filed with the default status 200: a reply that says success is false is a refusal even
        // though the HTTP call went well.
        ads.answer(QStringLiteral("PUT /ads-management/campaigns/c1"), R"({"success":false})");
        QCOMPARE(adsWait(service.setCampaignStatus(true, "act_1", "c1", "meta")), MutationResult{});
    }
};

MORVANE_TEST(AdsServiceTest)
#include "ads_service_tests.moc"
