// The watch feed's records at volume: 3,000 updates with 5 KB development cards read, written
// and prepared as feed rows; then 50 feed pages of about 150 KB stored through the data cache and
// the preference store opened again with them in it.
// Run by hand: build/bench/bench_watch_feed [updates]
// Targets: the 3,000 read, written and prepared under 200 ms; a page stored under 20 ms; the
// store opened under 50 ms.

#include "app/app_services.h"
#include "features/watch_feed/feed/update_rows_model.h"
#include "features/watch_feed/records/social_update.h"
#include "storage/data_cache.h"
#include "storage/preference_store.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "../bench_stats.h"

#include <cstdio>

namespace {

Json benchUpdate(int i)
{
    Json card = Json::object();
    card["principalSummary"] = std::string(2000, 'p');
    card["smartBrevitySummary"] = std::string(2000, 's');
    card["suggestedPrompts"] = Json::array({std::string(300, 'a'), std::string(300, 'b')});
    card["keyMoments"] = Json::array({Json{{"startSeconds", 75}, {"title", std::string(200, 't')}}});
    Json item = Json::object();
    item["id"] = benchNumbered("u", i);
    item["title"] = benchNumbered("Update ", i);
    item["story"] = std::string(600, 'x');
    item["publishedAt"] = "2025-03-04T09:05:00Z";
    item["platform"] = "newspaper";
    item["relevanceScore"] = 7.2;
    item["developmentCard"] = card;
    return item;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = benchSizeArg(argc, argv, 1, 3000);
    QTemporaryDir dir;
    // The root over a store in the temporary folder (the data cache below writes to it).
    const QString ini = dir.path() + QStringLiteral("/prefs.ini");
    AppServices::Seams seams;
    seams.preferences = std::make_shared<PreferenceStore>(ini);
    AppServices services(std::move(seams));
    const Clock& clock = services.clock();

    std::vector<Json> input;
    input.reserve(count);
    for (int i = 0; i < count; ++i) input.push_back(benchUpdate(i));
    QElapsedTimer timer;
    timer.start();
    QList<SocialUpdate> updates;
    for (const Json& j : input) updates.append(SocialUpdate::fromJson(j, clock));
    const double readMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    std::size_t written = 0;
    for (const SocialUpdate& u : updates) written += json::dump(u.toJson()).size();
    const double writeMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    UpdateRowsModel rows;
    rows.append(updates);
    const double rowsMs = timer.nsecsElapsed() / 1e6;
    std::printf("%d updates: read %.1f ms, written %.1f ms (%zu bytes), prepared as rows %.1f ms; total %.1f ms (target < 200)\n",
                count, readMs, writeMs, written, rowsMs, readMs + writeMs + rowsMs);

    // 50 pages of about 150 KB each through the data cache of a store in the temporary folder.
    std::vector<double> pageMs;
    for (int p = 0; p < 50; ++p) {
        Json page = Json::array();
        for (int i = 0; i < 30; ++i) page.push_back(updates.at((p * 30 + i) % updates.size()).toJson());
        QElapsedTimer t;
        t.start();
        auto task = DataCache::getOrFetch(services.sharedPreferences(), services.clock().now(), QStringLiteral("content_all_%1_30").arg(p), 300,
                                          [page]() -> QCoro::Task<Json> { co_return page; }, true);
        while (!task.isReady()) QCoreApplication::processEvents();
        pageMs.push_back(t.nsecsElapsed() / 1e6);
    }
    services.preferences().sync();
    std::printf("a page stored: median %.2f ms, worst %.2f ms (target < 20)\n", benchMedian(pageMs),
                *std::max_element(pageMs.begin(), pageMs.end()));
    timer.restart();
    PreferenceStore reopened(ini);
    const qsizetype keys = reopened.keys().size();
    std::printf("store with %lld keys opened in %.1f ms (target < 50)\n", static_cast<long long>(keys), timer.nsecsElapsed() / 1e6);
    return 0;
}
