// What the analytics page costs for a large account list: a year of daily snapshots for 20
// accounts (7,300 records) as the "/analytics" reply's bytes, read, rolled up by the view model
// and worked into the follower chart's lines, labels and the account strips' groups.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_analytics_page
// Target: under 50 ms from the reply to the chart's series and labels.

#include "features/ads/analytics/analytics_view_model.h"
#include "features/social/analytics/analytics_page_controller.h"
#include "features/social/analytics/follower_chart_rules.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>

#include "../bench_stats.h"

#include <cstdio>
#include <vector>

namespace {

// Builds the whole reply as bytes, account by account and oldest day first, so that parsing can be
// timed as well.
QByteArray analyticsBenchReply(int accounts, int days)
{
    static const char* const platforms[] = {"instagram", "twitter", "facebook", "linkedin", "youtube", "meta", "LinkedinCommunity"};
    Json data = Json::array();
    // A fixed UTC start keeps the data the same on any machine; 365 days from it end on 31
    // December 2025 at 06:00.
    const QDateTime first(QDate(2025, 1, 1), QTime(6, 0), QTimeZone::utc());
    for (int a = 0; a < accounts; ++a) {
        for (int d = 0; d < days; ++d) {
            const std::string at = first.addDays(d).toString(Qt::ISODate).toStdString();
            // The running number a * days + d keeps ids unique across accounts.
            data.push_back(Json{{"id", benchNumbered("snap-", a * days + d)},
                                {"platform", platforms[a % 7]},
                                {"analyticsType", "ACCOUNT"},
                                {"accountId", benchNumbered("acc-", a)},
                                {"capturedAt", at},
                                {"metrics", Json{{"followers_count", 1000 + a * 500 + d * (a + 1)},
                                                 {"posts_count", 100 + d / 3},
                                                 {"impressions", 3000 + (d % 17) * 150},
                                                 {"engagementRate", 1.5 + (d % 9) * 0.25}}},
                                {"status", "COMPLETED"},
                                {"createdAt", at}});
        }
    }
    return QByteArray::fromStdString(Json{{"status", "success"}, {"data", data}}.dump());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int accounts = benchSizeArg(argc, argv, 1, 20);
    const int days = 365;
    const QByteArray reply = analyticsBenchReply(accounts, days);
    // Fixed at 18 hours after the last snapshot, so the roll-up sees the same "now" whatever the
    // day of the run. It goes with the start date and the 365 days; change them together.
    const QDateTime now(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    std::vector<double> runs, cpu, parseRuns, readRuns, rollRuns, chartRuns;
    qsizetype lines = 0, labels = 0, groups = 0, records = 0;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer t;
        // The clock runs on through all stages and is never restarted, so a stage's time is the
        // reading at its end less the stages before it: readings of 12, 20 and 25 ms give 12, 8
        // and 5.
        t.start();
        const double cpuStart = benchThreadCpuMs();
        const std::optional<Json> body = json::parse(reply);
        parseRuns.push_back(t.nsecsElapsed() / 1e6);
        QList<AccountAnalyticsRecord> read;
        for (const Json& item : body->at("data")) read << AccountAnalyticsRecord::fromJson(item);
        readRuns.push_back(t.nsecsElapsed() / 1e6 - parseRuns.back());
        const AnalyticsViewModel::Processed processed = AnalyticsViewModel::processSocialData(read, {}, now);
        rollRuns.push_back(t.nsecsElapsed() / 1e6 - parseRuns.back() - readRuns.back());
        // Read afresh so that the bookkeeping above isn't charged to the chart.
        const double beforeChart = t.nsecsElapsed() / 1e6;
        const QList<FollowerRow> rows = AnalyticsPageController::followerRows(processed.rows);
        const follower_chart::Chart chart = follower_chart::build(rows);
        const QList<follower_chart::Group> strips = follower_chart::groups(rows);
        // The total is taken while the parsed body and the lists still exist, so freeing them
        // isn't counted.
        runs.push_back(t.nsecsElapsed() / 1e6);
        chartRuns.push_back(runs.back() - beforeChart);
        // CPU time of this thread alone; a wall time well above it means the thread was waiting or
        // had been preempted.
        cpu.push_back(benchThreadCpuMs() - cpuStart);
        // Each run overwrites these counts, which are the same every time because the input is.
        records = read.size();
        lines = chart.lines.size();
        labels = chart.labels.size();
        groups = strips.size();
    }
    std::printf("%lld records of %d accounts (%lld KB) to %lld lines, %lld labels, %lld strips: %.2f ms (thread CPU %.2f ms; target < 50)\n",
                static_cast<long long>(records), accounts, static_cast<long long>(reply.size() / 1024), static_cast<long long>(lines),
                static_cast<long long>(labels), static_cast<long long>(groups), benchMedian(runs), benchMedian(cpu));
    // Each stage has its own median over the 20 runs, so the four need not add up to the total
    // above.
    std::printf("  reply parsed %.2f ms, records read %.2f ms, rolled up %.2f ms, chart and strips %.2f ms\n", benchMedian(parseRuns),
                benchMedian(readRuns), benchMedian(rollRuns), benchMedian(chartRuns));
    return 0;
}
