// The analytics view model: the metric readers of a snapshot, the grouping into account rows and
// the totals, the account names, and a fetch that a newer one overtook.

#include "ads_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/ads/analytics/analytics_view_model.h"
#include "net/dio_client.h"

#include <QTest>

namespace {

// The figures are checked without a server: socialSnapshot() builds a record from JSON text, and
// the record's own readers or the view model's static functions turn it into numbers, rows and
// names, with kSocialNow passed in as the present time. The last test makes a view model over the
// rig's server instead, holds its first fetch and changes the range, so that two fetches are open
// at once and the older one's answer has to be ignored.
AccountAnalyticsRecord socialSnapshot(const char* platform, const char* account, const char* at, const char* metrics)
{
    AccountAnalyticsRecord r;
    r.platform = QString::fromLatin1(platform);
    r.accountId = QString::fromLatin1(account);
    r.capturedAt = QString::fromLatin1(at);
    r.metrics = J(metrics);
    return r;
}

const QDateTime kSocialNow = QDateTime::fromString(QStringLiteral("2025-03-05T12:00:00Z"), Qt::ISODate);

} // namespace

class AnalyticsViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each count is looked up under several names. "1,204" has a comma and isn't read as a number,
    // so the next name's 77 counts; 1204.7 is cut to 1204; null and a missing field give 0. The LL
    // suffix is needed because a row's values must have the exact type of their column.
    void metricReaders_data()
    {
        QTest::addColumn<QByteArray>("metrics");
        QTest::addColumn<qint64>("followers");
        QTest::addColumn<qint64>("posts");
        QTest::addColumn<qint64>("impressions");
        QTest::newRow("video channel") << QByteArray(R"({"subscriber_count":"900","video_count":12,"viewCount":40})") << 900LL << 12LL << 40LL;
        QTest::newRow("text with a comma") << QByteArray(R"({"followers_count":"1,204","followers":77})") << 77LL << 0LL << 0LL;
        QTest::newRow("real") << QByteArray(R"({"followers_count":1204.7,"impressions":"5"})") << 1204LL << 0LL << 5LL;
        QTest::newRow("nothing") << QByteArray(R"({"followers_count":null})") << 0LL << 0LL << 0LL;
    }
    void metricReaders()
    {
        QFETCH(QByteArray, metrics);
        QFETCH(qint64, followers);
        QFETCH(qint64, posts);
        QFETCH(qint64, impressions);
        const AccountAnalyticsRecord r = socialSnapshot("youtube", "y", "2025-03-01", metrics.constData());
        QCOMPARE(r.followers(), followers);
        QCOMPARE(r.postsCount(), posts);
        QCOMPARE(r.impressions(), impressions);
    }

    // A number in place of text, or text in place of the metrics object, throws a type error,
    // while null for a text field is accepted and becomes an empty string.
    void recordsAreStrict()
    {
        QVERIFY(adsThrowsTypeError([&] { AccountAnalyticsRecord::fromJson(J(R"({"platform":3})")); }));
        QVERIFY(adsThrowsTypeError([&] { AccountAnalyticsRecord::fromJson(J(R"({"metrics":"x"})")); }));
        QCOMPARE(AccountAnalyticsRecord::fromJson(J(R"({"accountId":null})")).accountId, QString());
    }

    void rowsAndTotals()
    {
        // The instagram snapshots are out of date order, and the newest and oldest have 0
        // followers, so neither the first nor the latest one gives the right row by itself.
        const QList<AccountAnalyticsRecord> records{
            socialSnapshot("instagram", "a", "2025-03-03T00:00:00Z", R"({"followers_count":0,"engagementRate":4.0})"),
            socialSnapshot("instagram", "a", "2025-03-01T00:00:00Z", R"({"followers_count":0,"engagementRate":2.0,"impressions":10})"),
            socialSnapshot("instagram", "a", "2025-03-02T00:00:00Z", R"({"followers_count":120,"engagementRate":0,"posts_count":3})"),
            socialSnapshot("twitter", "a", "2025-03-01T00:00:00Z", R"({"followers":500,"engagementRate":"1.5","impressions":7})"),
            socialSnapshot("twitter", "b", "bad time", R"({"followers":50})"),
        };
        const auto processed = AnalyticsViewModel::processSocialData(records, {{QStringLiteral("b"), QStringLiteral("Bee")}}, kSocialNow);
        QCOMPARE(processed.rows.size(), 3);
        // One account id on two platforms is two rows; rows by followers, most first.
        QCOMPARE(processed.rows[0].platform, QStringLiteral("twitter"));
        QCOMPARE(processed.rows[0].followers, 500);
        const PlatformMetricData& insta = processed.rows[1];
        // Snapshots with 0 followers are left out of the history, so one of three remains, and its
        // 120 is the row's count.
        QCOMPARE(insta.followerHistory.size(), 1);
        QCOMPARE(insta.followers, 120);
        QCOMPARE(insta.posts, 3);
        QCOMPARE(insta.impressions, 10);
        // (4.0 + 2.0) / 2: the rate of 0 isn't averaged in, or the result would be 2.0.
        QCOMPARE(insta.engagementRate, 3.0);
        QCOMPARE(insta.displayName(), QStringLiteral("a"));
        QCOMPARE(processed.rows[2].displayName(), QStringLiteral("Bee"));
        // The capture time "bad time" doesn't parse, so the passed-in time is used, in local time.
        QCOMPARE(processed.rows[2].followerHistory.first().date, kSocialNow.toLocalTime());
        // 500 + 120 + 50, one count per row.
        QCOMPARE(processed.summary.totalFollowers, 670);
        QCOMPARE(processed.summary.totalImpressions, 17);
        // Every positive rate of every snapshot counts: (4 + 2 + 1.5) / 3.
        QCOMPARE(processed.summary.avgEngagementRate, 2.5);
        // No records means no rates to average; the summary stays at its defaults.
        QCOMPARE(AnalyticsViewModel::processSocialData({}, {}, kSocialNow).summary, SocialMediaSummary{});
    }

    void accountNames_data()
    {
        QTest::addColumn<QByteArray>("metrics");
        QTest::addColumn<QString>("name");
        // The last part of the path is the name, even with a slash after it. A part of digits
        // only, a URL without a path and one that doesn't parse fall back to the account id.
        QTest::newRow("handle") << QByteArray(R"({"url":"https:\/\/x.com/demo_leader/"})") << QStringLiteral("demo_leader");
        QTest::newRow("digits") << QByteArray(R"({"url":"https:\/\/facebook.com/profile/12345"})") << QStringLiteral("acc-1");
        QTest::newRow("no path") << QByteArray(R"({"url":"https:\/\/x.com"})") << QStringLiteral("acc-1");
        QTest::newRow("does not parse") << QByteArray(R"({"url":"http:\/\/exa mple.com/handle"})") << QStringLiteral("acc-1");
        QTest::newRow("none") << QByteArray(R"({})") << QStringLiteral("acc-1");
    }
    void accountNames()
    {
        QFETCH(QByteArray, metrics);
        QFETCH(QString, name);
        // No known names are passed, so just the URL and the account id are left to choose from.
        QCOMPARE(AnalyticsViewModel::resolveAccountName(socialSnapshot("x", "acc-1", "", metrics.constData()), {}), name);
    }

    void aFetchOvertakenByARangeChangeChangesNothing()
    {
        AdsRig ads;
        ads.answer(QStringLiteral("GET /user/social-media-accounts"), R"({"status":"success","data":{"accounts":[]}})");
        ads.answer(QStringLiteral("GET /analytics"),
                   R"({"data":[{"platform":"instagram","accountId":"a","capturedAt":"2025-03-01T00:00:00Z","metrics":{"followers_count":10}}]})");
        AnalyticsViewModel vm(ads.rig.core().http(), ads.rig.clock());
        ads.server().setHeld(true);
        vm.loadTabIfNeeded();
        QVERIFY(ads.server().waitForRequests(2));
        QVERIFY(vm.isLoading());
        // Swapped only after both requests of the first fetch have arrived, so that the empty list
        // is meant for the year's fetch.
        ads.replies.clear();
        ads.answer(QStringLiteral("GET /user/social-media-accounts"), R"({"status":"success","data":{"accounts":[]}})");
        ads.answer(QStringLiteral("GET /analytics"), R"({"data":[]})");
        vm.setTimeRange(TimeRange::year);
        // 2 + 2: the range change sends a new fetch at once, without waiting for the held one.
        QVERIFY(ads.server().waitForRequests(4));
        ads.server().setHeld(false);
        ads.server().releaseHeld();
        QTRY_VERIFY(!vm.isLoading());
        QVERIFY(settle());
        // Only the year's answer counts: no snapshot in it.
        QVERIFY(vm.socialLoaded());
        QVERIFY(vm.platforms().isEmpty());
        const loopback::Request last = ads.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/analytics")).last();
        QCOMPARE(last.queryValue(QStringLiteral("startDate")), QStringLiteral("2024-03-06"));

        // A failed fetch keeps the figures and leaves the range unloaded.
        ads.answer(QStringLiteral("GET /analytics"), R"({"message":"down"})", 500);
        adsWait(vm.refresh());
        QCOMPARE(vm.errorText(), QStringLiteral("Failed to load social analytics"));
        QVERIFY(!vm.socialLoaded());
    }
};

MORVANE_TEST(AnalyticsViewModelTest)
#include "analytics_view_model_tests.moc"
