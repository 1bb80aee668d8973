// The goals page against a loopback server holding 3 × 500 strategies (three goal ids each) and
// the goals: the parse of the three strategy lists and their join to the goals (target under
// 50 ms), one search keystroke over 500 loaded goals (target under 5 ms), and the time from
// opening the page to the first goal card with its strategies joined.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_goals_page

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/goals/goals_page_controller.h"
#include "storage/preference_store.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "../bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kStrategiesPerStatus = 500;
constexpr int kPageGoals = 25;
constexpr int kSearchGoals = 500;

QByteArray strategiesBody(const char* status)
{
    Json list = Json::array();
    for (int i = 0; i < kStrategiesPerStatus; ++i) {
        Json s = {{"id", std::string(status) + "-" + std::to_string(i)},
                  {"name", benchNumbered("Play ", i)},
                  {"narrative", "Talk to the people who matter most, every week, and write down what they say."},
                  {"status", status},
                  {"goalIds", Json::array({benchNumbered("g", i % kPageGoals), benchNumbered("g", (i + 7) % kSearchGoals),
                                           benchNumbered("g", (i + 13) % kSearchGoals)})},
                  {"subjectIds", Json::array({"subject-1"})},
                  {"proposedAt", "2026-01-01T00:00:00Z"},
                  {"lastReviewedAt", "2026-03-01T00:00:00Z"},
                  {"lastReviewVerdict", "ON_TRACK"}};
        if (std::string(status) != "PENDING") s["activatedAt"] = "2026-01-02T00:00:00Z";
        list.push_back(std::move(s));
    }
    return QByteArray::fromStdString(Json{{"status", "success"}, {"data", list}}.dump());
}

QByteArray goalsPage(int page, int limit, int total)
{
    Json items = Json::array();
    static const char* names[] = {"Grow revenue", "Win the ward", "More five-star reviews", "Lower food waste"};
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i) {
        items.push_back({{"id", benchNumbered("g", i)},
                         {"name", std::string(names[i % 4]) + " " + std::to_string(i)},
                         {"status", i % 3 ? "active" : "off_pace"},
                         {"targetKind", "qualitative"},
                         {"targetDescription", "A full room at every open evening"}});
    }
    const int pages = (total + limit - 1) / limit;
    return QByteArray::fromStdString(
        Json{{"status", "success"},
             {"data", {{"items", items}, {"pagination", {{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", pages},
                                                         {"hasNext", page < pages}, {"hasPrevious", page > 1}}}}}}
            .dump());
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    }
    return true;
}

QList<Strategy> parsed(const QByteArray& body)
{
    QList<Strategy> out;
    const Json doc = json::parse(body).value_or(Json());
    for (const Json& item : doc["data"]) out.append(Strategy::fromJson(item));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;

    const QByteArray active = strategiesBody("ACTIVE");
    const QByteArray paused = strategiesBody("PAUSED");
    const QByteArray pending = strategiesBody("PENDING");

    // The parse and the join as the page runs them once the three replies are in.
    std::vector<double> joins;
    std::vector<double> documents; // the JSON text to documents alone
    std::vector<double> joinsAlone; // the join of records already read
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer t;
        t.start();
        const GoalsPageController::StrategyJoin join = GoalsPageController::joinByGoal(parsed(active), parsed(paused), parsed(pending));
        joins.push_back(double(t.nsecsElapsed()) / 1e6);
        if (join.strategies.isEmpty()) return 1;
        t.restart();
        for (const QByteArray* body : {&active, &paused, &pending}) {
            if (!json::parse(*body)) return 1;
        }
        documents.push_back(double(t.nsecsElapsed()) / 1e6);
        const QList<Strategy> a = parsed(active), b = parsed(paused), c = parsed(pending);
        t.restart();
        if (GoalsPageController::joinByGoal(a, b, c).strategies.isEmpty()) return 1;
        joinsAlone.push_back(double(t.nsecsElapsed()) / 1e6);
    }

    loopback::Server server;
    if (!server.listen(0)) return 1;
    int totalGoals = kPageGoals;
    server.setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.path == QLatin1String("/goals"))
            return loopback::Reply::json(200, goalsPage(r.queryValue("page").toInt(), r.queryValue("limit").toInt(), totalGoals));
        if (r.path != QLatin1String("/strategies")) return std::nullopt;
        const QString status = r.queryValue(QStringLiteral("status"));
        return loopback::Reply::json(200, status == QLatin1String("ACTIVE") ? active : status == QLatin1String("PAUSED") ? paused : pending);
    });
    EnvConfig::overrideBaseUrlsForTests(server.origin());

    std::vector<double> opens;
    std::vector<double> keystrokes;
    {
        AppServices::Seams seams;
        seams.logFolder = dir.path();
        seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
        AppServices root(seams);
        root.http().init();

        // Opening the page: the first card is there with its strategies once page 1 and the join are in.
        for (int run = 0; run < 5; ++run) {
            GoalsPageController page(root);
            bool joined = false;
            QObject::connect(&page, &GoalsPageController::strategiesChanged, [&joined] { joined = true; });
            QElapsedTimer t;
            t.start();
            page.start();
            if (!waitUntil([&] { return joined && page.list()->count() > 0; })) return 2;
            opens.push_back(double(t.nsecsElapsed()) / 1e6);
        }

        // A search over 500 loaded goals, one key at a time.
        totalGoals = kSearchGoals;
        GoalsPageController page(root);
        page.start();
        while (page.list()->count() < kSearchGoals) {
            if (!waitUntil([&] { return page.list()->state() == PagedListModel::State::loaded && !page.list()->loadingMore(); }))
                return 3;
            if (page.list()->noMorePages()) break;
            page.list()->loadNextPage();
        }
        if (!waitUntil([&] { return page.loadedGoals().size() == kSearchGoals; })) return 4;
        const QString typed = QStringLiteral("win the ward 4");
        for (int k = 1; k <= typed.size(); ++k) {
            QElapsedTimer t;
            t.start();
            page.setSearchText(typed.left(k));
            keystrokes.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("search keystroke over %d loaded goals: median %.3f ms, worst %.3f ms, %d shown at the end (target < 5 ms)\n",
                    kSearchGoals, benchMedian(keystrokes), *std::max_element(keystrokes.begin(), keystrokes.end()),
                    page.shownCount());
    }
    std::printf("parse and join of 3 x %d strategies with 3 goal ids each: median %.2f ms, worst %.2f ms (target < 50 ms)\n",
                kStrategiesPerStatus, benchMedian(joins), *std::max_element(joins.begin(), joins.end()));
    std::printf("  of which the JSON documents: median %.2f ms; the join of read records: median %.2f ms\n", benchMedian(documents),
                benchMedian(joinsAlone));
    std::printf("page open to the first goal card with its strategies (%d goals): median %.1f ms, worst %.1f ms\n", kPageGoals,
                benchMedian(opens), *std::max_element(opens.begin(), opens.end()));
    return 0;
}
