// The ads data under load, run by hand: 5,000 campaigns over three platforms through the stats
// roll-up and a sort on each column's key (target under 20 ms), and 50,000 social snapshots
// through the analytics grouping (target under 100 ms).

#include "features/ads/ads_view_model.h"
#include "features/ads/analytics/analytics_view_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimeZone>

#include <algorithm>

// The input is built before the clock starts, so each printed time covers only the view model's
// work and, in the first part, the sorts. Every value comes from a loop counter, so each run
// measures the same data.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    // One answer per supported platform, each with 10 accounts of 167 campaigns: 1,670 rows a
    // platform, 5,010 over three. Account and campaign ids repeat from one platform to the next.
    QList<AdsViewModel::PlatformAnswer<AdsAccountStatsResult>> answers;
    for (AdsPlatform p : supportedAdsPlatforms()) {
        QList<AdsAccountStatsResult> accounts;
        for (int a = 0; a < 10; ++a) {
            AdsAccountStatsResult account;
            account.adAccountId = QStringLiteral("act_%1").arg(a);
            account.displayName = QStringLiteral("Account %1").arg(a);
            account.totalStats = AdMetrics{};
            for (int c = 0; c < 167; ++c) {
                AdCampaignMetrics row;
                row.id = QStringLiteral("c%1-%2").arg(a).arg(c);
                // The multiplier scatters the names so the sort has real work: c = 0, 1, 2 give 0,
                // 2919, 838.
                row.name = QStringLiteral("Campaign %1").arg((c * 7919) % 5000);
                row.metrics.impressions = (c * 104729) % 90000;
                row.metrics.spend = (c * 31) % 700;
                row.metrics.ctr = (c % 40) / 10.0;
                // The day is padded to two digits (c = 30 gives "03"), which lets the sort below
                // compare these dates as plain text.
                row.createdAt = QStringLiteral("2025-03-%1T10:00:00Z").arg(1 + c % 28, 2, 10, QLatin1Char('0'));
                account.campaigns.append(row);
            }
            accounts.append(account);
        }
        answers.append({p, accounts});
    }
    QElapsedTimer timer;
    timer.start();
    AdsViewModel::StatsOutcome outcome = AdsViewModel::processStats(answers);
    // This copy shares its data until the first sort writes to it, so the detaching copy is timed
    // too.
    QList<AdCampaignMetrics> rows = outcome.campaigns;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.name.toLower() < b.name.toLower(); });
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.metrics.spend > b.metrics.spend; });
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.metrics.ctr > b.metrics.ctr; });
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
    out << "stats roll-up and four sorts of " << outcome.campaigns.size() << " campaigns: " << timer.nsecsElapsed() / 1000000.0
        << " ms (target under 20 ms)\n";

    QList<AccountAnalyticsRecord> records;
    for (int i = 0; i < 50000; ++i) {
        AccountAnalyticsRecord r;
        r.platform = i % 2 ? QStringLiteral("instagram") : QStringLiteral("twitter");
        r.accountId = QStringLiteral("acc-%1").arg(i % 50);
        // Fifty accounts share each day: i = 125 is acc-25 on day 2 with 1,002 followers. As 50 is
        // even, an account keeps one platform throughout.
        r.capturedAt = QDateTime::fromSecsSinceEpoch(1700000000 + (i / 50) * 86400, QTimeZone::utc()).toString(Qt::ISODate);
        r.metrics = Json{{"followers_count", 1000 + i / 50}, {"posts_count", 10}, {"impressions", 300}, {"engagementRate", 2.5}};
        records.append(r);
    }
    // Restarting here leaves the making of the records out of the second figure.
    timer.restart();
    const auto processed = AnalyticsViewModel::processSocialData(records, {}, QDateTime::currentDateTime());
    out << "social grouping of " << records.size() << " snapshots into " << processed.rows.size() << " rows: "
        << timer.nsecsElapsed() / 1000000.0 << " ms (target under 100 ms)\n";
    return 0;
}
