// What the briefing costs at every build of the dashboard: the briefing model made from 60 cards
// with analyses, queues and suggestions (each card's metadata read for the first time, and again
// once its reads are kept), and the visible items of a 100-item action queue.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_briefing
// Targets: the briefing from 60 cards under 1 ms; the visible items of 100 under 0.5 ms.

#include "app/app_services.h"
#include "utils/json.h"
#include "features/home/briefing/dashboard_briefing_model.h"
#include "features/home/tiles/action_queue_card_model.h"

#include <nlohmann/json.hpp>

#include <QElapsedTimer>

#include "../bench_stats.h"
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kCards = 60;
constexpr int kRuns = 200;
const char* kModules[] = {"inbox_queue", "tasks", "competitors", "news_watch", "calendar_queue", "reviews_queue"};

Json queueOf(int items, int seed)
{
    Json list = Json::array();
    for (int i = 0; i < items; ++i)
        list.push_back(Json{{"id", QStringLiteral("pa-%1-%2").arg(seed).arg(i).toStdString()},
                            {"source", QStringLiteral("Sender %1").arg(i).toStdString()},
                            {"sourceTimestamp", "2026-03-04T07:40:00Z"},
                            {"context", QStringLiteral("Asks about invoice %1").arg(1000 + i).toStdString()},
                            {"draft", "Thanks, the invoice is on its way."},
                            {"contextStatus", i % 3 ? "sufficient" : "insufficient"}});
    return Json{{"items", list}, {"bulkOperators", Json::array({Json{{"id", "all"}, {"label", "Send all"}, {"count", 3}, {"appliesTo", "all"}}})}};
}

QList<HomeWidget> cards()
{
    QList<HomeWidget> out;
    for (int c = 0; c < kCards; ++c) {
        Json items = Json::array();
        for (int r = 0; r < 5; ++r)
            items.push_back(Json{{"id", QStringLiteral("r%1").arg(r).toStdString()}, {"title", QStringLiteral("Row %1").arg(r).toStdString()}, {"subtitle", "A subtitle"}});
        const char* tone = c == 40 ? "critical" : (c % 7 == 0 ? "warning" : "info");
        HomeWidget card;
        card.id = QStringLiteral("card_%1").arg(c);
        card.title = QStringLiteral("Card %1").arg(c);
        card.metadata = std::make_shared<const Json>(Json{
            {"shapeId", QStringLiteral("home.%1-%2").arg(QLatin1String(kModules[c % 6])).arg(c).toStdString()},
            {"previewItems", items},
            {"analysis", {{"headline", QStringLiteral("What I see on card %1").arg(c).toStdString()}, {"bullets", Json::array({"One", "Two", "Three"})}}},
            {"actionQueue", queueOf(4, c)},
            {"suggestedActions", Json::array({Json{{"title", "Do it"}, {"tone", tone}, {"route", "/chat"}}})}});
        out << card;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    AppServices services;
    DashboardBriefingModel briefingModel(services);

    std::vector<double> cold;
    std::vector<double> warm;
    // In the client the dashboard's card model holds the cards the briefing reads, so a build
    // never frees the previous cards' metadata; here the last list is held the same way and let
    // go outside the timing.
    QList<HomeWidget> held;
    for (int run = 0; run < kRuns; ++run) {
        const QList<HomeWidget> fresh = cards(); // new metadata: every key is read anew
        QElapsedTimer t;
        t.start();
        briefingModel.setCards(fresh);
        cold.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        briefingModel.setCards(fresh);
        warm.push_back(t.nsecsElapsed() / 1e6);
        held = fresh;
    }
    std::printf("briefing from %d cards: first read %.3f ms, kept reads %.3f ms (median of %d; target < 1 ms)\n", kCards,
                benchMedian(cold), benchMedian(warm), kRuns);

    ActionQueueCardModel queue(services);
    queue.setWidgetId(QStringLiteral("bench"));
    queue.setQueue(queueOf(100, 1));
    std::vector<double> visible;
    int shown = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        shown = int(queue.visibleItems().size());
        visible.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("visible items of a %d-item queue: %d in %.3f ms (median of %d; target < 0.5 ms)\n", 100, shown, benchMedian(visible), kRuns);
    return 0;
}
