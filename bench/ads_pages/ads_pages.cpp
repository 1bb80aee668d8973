// The ads page under load, run by hand: 5,000 campaigns over three platforms served by the
// loopback server;
//  1. from the view model's notice of new figures to the page's sorted rows, synthesis and table
//     model (target under 30 ms, median of 10 forced reloads, sorted by spend);
//  2. a notice that changes no figures (a campaign's change going in flight) recomputing none of
//     them (the table model is not reset, its rows stay the same shared list);
//  3. the "ads.list" snapshot of the 5,000 campaigns built on request (target under 20 ms, median
//     of 10).
// Figures mean something only from an optimised build. It borrows the tests' rig, so it is built
// with the tests:
//   build/bench/bench_ads_pages [campaigns]

#include "bench_stats.h"

#include "support/feature_rig.h"

#include "features/ads/ads_feature.h"
#include "features/ads/ads_view_model.h"
#include "features/ads/pages/ads_page_controller.h"
#include "utils/async.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

QByteArray adsBenchStats(const char* platform, int campaigns)
{
    Json accounts = Json::array();
    for (int a = 0; a < 10; ++a) {
        Json rows = Json::array();
        const int count = campaigns / 10 + (a < campaigns % 10 ? 1 : 0);
        for (int c = 0; c < count; ++c) {
            const int n = a * 1000 + c;
            rows.push_back(Json{{"id", benchNumbered(platform, n)},
                                {"name", benchNumbered("Campaign ", (n * 7919) % 5000)},
                                {"status", c % 3 ? "ACTIVE" : "PAUSED"},
                                {"createdAt", "2025-03-05T10:00:00Z"},
                                {"metrics", {{"impressions", (n * 104729) % 90000}, {"clicks", (n * 31) % 900}, {"spend", (n * 17) % 700},
                                             {"ctr", (n % 40) / 10.0}, {"currency", "USD"}}}});
        }
        accounts.push_back(Json{{"adAccountId", benchNumbered("act_", a)}, {"displayName", benchNumbered("Account ", a)}, {"campaigns", rows}});
    }
    return QByteArray::fromStdString(Json{{"success", true}, {"data", accounts}}.dump());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int total = benchSizeArg(argc, argv, 1, 5000);
    FeatureRig<AdsFeature> rig;
    const int perPlatform = total / 3;
    const QByteArray meta = adsBenchStats("m", perPlatform);
    const QByteArray google = adsBenchStats("g", perPlatform);
    const QByteArray linkedin = adsBenchStats("l", total - 2 * perPlatform);
    rig.server().setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.path == QLatin1String("/ads-analytics/stats")) {
            const QString platform = r.queryValue(QStringLiteral("platform"));
            return loopback::Reply::json(200, platform == QLatin1String("meta") ? meta : platform == QLatin1String("google") ? google : linkedin);
        }
        if (r.path == QLatin1String("/ads-analytics/daily")) return loopback::Reply::json(200, R"({"success":true,"data":[]})");
        // A change takes a while, so that it is still in flight when the page is asked.
        if (r.method == QLatin1String("PATCH") || r.method == QLatin1String("POST"))
            return loopback::Reply::json(200, R"({"success":true,"data":[]})").withDelay(200);
        return loopback::Reply::json(200, R"({"success":true,"data":[]})");
    });

    AdsViewModel& vm = rig.feature().ads();
    // Connected before the page's own handler, so the time runs from the notice to the page's
    // answer to it.
    QElapsedTimer sinceNotice;
    int noticedRevision = -1;
    // From a reload to the notice of its figures: the three replies read (their JSON parsed and
    // turned into campaigns) and rolled up, beside the loopback server's own work.
    QElapsedTimer sinceReload;
    std::vector<double> reads;
    QObject::connect(&vm, &AdsViewModel::changed, &vm, [&] {
        if (sinceReload.isValid() && vm.dataRevision() != noticedRevision) {
            reads.push_back(double(sinceReload.nsecsElapsed()) / 1e6);
            sinceReload.invalidate();
        }
        noticedRevision = vm.dataRevision();
        sinceNotice.start();
    });
    AdsPageController* page = rig.open<AdsPageController>(QStringLiteral("/ads"));
    if (!page) return 1;
    std::vector<double> rebuilds;
    int measuredRevision = -1;
    QObject::connect(page, &AdsPageController::changed, page, [&] {
        if (noticedRevision == measuredRevision || !sinceNotice.isValid()) return;
        measuredRevision = noticedRevision;
        rebuilds.push_back(double(sinceNotice.nsecsElapsed()) / 1e6);
    });
    page->start();
    if (!QTest::qWaitFor([page] { return page->view() == PageView::State::Ready; }, 60000)) return 1;
    page->sortBy(5); // spend, descending
    rebuilds.clear();
    // Only notices of new figures count (a reload's first notice, of its start, has none).
    measuredRevision = vm.dataRevision();
    for (int run = 0; run < 10; ++run) {
        const int before = vm.dataRevision();
        sinceReload.start();
        page->reload();
        if (!QTest::qWaitFor([&] { return vm.dataRevision() != before && !vm.isLoading(); }, 60000)) return 1;
    }
    std::printf("%lld campaigns: notice to sorted rows, synthesis and table model: median %.2f ms, worst %.2f ms over %zu reloads "
                "(target under 30 ms)\n",
                static_cast<long long>(vm.campaigns().size()), benchMedian(rebuilds), *std::max_element(rebuilds.begin(), rebuilds.end()),
                rebuilds.size());
    std::printf("a reload to the notice of its figures (replies read, loopback included): median %.2f ms, worst %.2f ms\n",
                benchMedian(reads), *std::max_element(reads.begin(), reads.end()));

    // What a view that draws every row reads of the table: every role of every row.
    QElapsedTimer readAll;
    readAll.start();
    qsizetype cells = 0;
    const QList<int> roles = page->table()->roleNames().keys();
    for (int row = 0; row < page->table()->rowCount(); ++row)
        for (int role : roles) cells += page->table()->data(page->table()->index(row), role).isValid() ? 1 : 0;
    std::printf("every role of the %d rows read: %.2f ms (%lld values)\n", page->table()->rowCount(),
                double(readAll.nsecsElapsed()) / 1e6, static_cast<long long>(cells));

    // A change going in flight notifies without new figures: nothing is computed again.
    const QVariantList rowsBefore = page->rows();
    int tableResets = 0;
    QObject::connect(page->table(), &QAbstractItemModel::modelReset, page, [&tableResets] { ++tableResets; });
    const AdCampaignMetrics& first = vm.campaigns().first();
    QElapsedTimer inFlight;
    inFlight.start();
    auto pausing = [&vm](AdCampaignMetrics row) -> QCoro::Task<void> {
        auto change = vm.setCampaignActive(false, row.adAccountId, row.id, row.platform);
        co_await change;
    };
    detach(pausing(first), QStringLiteral("[bench] pause"));
    const double inFlightMs = double(inFlight.nsecsElapsed()) / 1e6;
    const bool kept = page->rows().isSharedWith(rowsBefore) && tableResets == 0 && vm.isActionInFlight(first.platform, first.id);
    std::printf("a change in flight: %s, %.2f ms from the call to the page's answer\n",
                kept ? "rows, synthesis and table model not recomputed" : "RECOMPUTED (or not in flight)", inFlightMs);

    std::vector<double> snapshots;
    qsizetype items = 0;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<ScreenSnapshot> snapshot = page->buildSnapshot();
        snapshots.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!snapshot) return 1;
        items = qsizetype(snapshot->toJson().dump().size());
    }
    std::printf("ads.list snapshot of %lld campaigns: median %.2f ms, worst %.2f ms, %lld bytes (target under 20 ms)\n",
                static_cast<long long>(vm.campaigns().size()), benchMedian(snapshots), *std::max_element(snapshots.begin(), snapshots.end()),
                static_cast<long long>(items));
    return kept ? 0 : 2;
}
