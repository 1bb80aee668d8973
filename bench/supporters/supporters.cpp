// The leader's supporters with N supporters (1,000 unless given) on a loopback server: the list
// scrolled to its end (a further page asked for each time the last one lands), with the requests
// counted against the pages and the most asked at once; then one search keystroke over all the
// loaded supporters (wall and this thread's CPU time, median and worst).
// Run by hand: build/bench/bench_supporters [supporters]
// Targets: requests equal to pages, never two at once; a keystroke under 2 ms at 1,000.

#include "app/app_services.h"
#include "config/env_config.h"
#include "features/supporters/my_supporters_controller.h"
#include "features/supporters/supporter_repository.h"
#include "net/dio_client.h"
#include "support/loopback_server.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "../bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using Json = nlohmann::ordered_json;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int total = std::max(1, benchSizeArg(argc, argv, 1, 1000));
    loopback::Server server;
    server.listen(0);
    // Asked and not yet taken by the page: more than one means two requests were on their way at once.
    int answered = 0, mostAtOnce = 0, asked = 0;
    server.setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.path == QLatin1String("/supporters/tags")) return loopback::Reply::json(200, R"({"status":"success","data":{"tags":["volunteer","donor"]}})");
        if (r.path != QLatin1String("/supporters")) return std::nullopt;
        ++asked;
        mostAtOnce = std::max(mostAtOnce, asked - answered);
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        Json items = Json::array();
        for (int i = (page - 1) * 20; i < std::min(total, page * 20); ++i) {
            items.push_back(Json{{"id", "rel-" + std::to_string(i)}, {"supporterId", "sup-" + std::to_string(i)}, {"status", "CONFIRMED"},
                                 {"supportLevel", i % 3 ? "REGULAR" : "SENSITIVE"}, {"createdAt", "2026-03-01T09:00:00Z"}, {"updatedAt", "2026-03-01T09:00:00Z"},
                                 {"supporter", Json{{"id", "sup-" + std::to_string(i)}, {"name", "Supporter " + std::to_string(i)},
                                                    {"email", std::string("s").append(std::to_string(i)).append("@example.org")}}},
                                 {"tags", Json::array({"volunteer"})}});
        }
        const bool more = page * 20 < total;
        return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"},
                                                                         {"data", Json{{"items", items}, {"pagination", Json{{"page", page}, {"limit", 20}, {"total", total}, {"totalPages", (total + 19) / 20}, {"hasNext", more}}}}}}.dump()));
    });
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    AppServices services;
    services.http().init();
    SupporterRepository repository(services.http(), [] { return QDateTime::currentDateTimeUtc(); });
    MySupportersController page({repository, services.toasts(), true});
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QObject::connect(&page, &MySupportersController::settled, &loop, [&] {
        answered = asked;
        if (page.hasMore()) page.scrolled(0);
        else loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    const int pages = (total + 19) / 20;
    std::printf("scrolled %d supporters to the end in %.1f ms: %d requests for %d pages, at most %d at once (target: equal, 1)\n",
                int(page.loaded().size()), double(wall.nsecsElapsed()) / 1e6, asked, pages, mostAtOnce);

    std::vector<double> walls, cpus;
    const QStringList keys{QStringLiteral("s"), QStringLiteral("su"), QStringLiteral("sup"), QStringLiteral("9"), QStringLiteral("99"), QString()};
    for (int round = 0; round < 20; ++round) {
        for (const QString& key : keys) {
            const double cpu0 = benchThreadCpuMs();
            QElapsedTimer t;
            t.start();
            page.setSearchText(key + QString::number(round % 2));
            walls.push_back(double(t.nsecsElapsed()) / 1e6);
            cpus.push_back(benchThreadCpuMs() - cpu0);
        }
    }
    std::printf("search keystroke over %d loaded: median %.3f ms, worst %.3f ms wall; median %.3f ms CPU (target: under 2 ms)\n",
                int(page.loaded().size()), benchMedian(walls), *std::max_element(walls.begin(), walls.end()), benchMedian(cpus));
    std::printf("cards created against those shown: not measured here (the list view builds its cards lazily)\n");
    return 0;
}
