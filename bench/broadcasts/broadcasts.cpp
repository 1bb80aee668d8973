// The broadcast history growing to 1,000 sagas: 50 pages of 20 read from their replies and
// appended to the list's model, each page timed from its body to the model's inserted rows,
// with the model's resets counted (there must be none).
// Run by hand: build/bench/bench_broadcasts [pages]
// Target: under 2 ms per page, no model reset. (The saga page's 200 pictures scrolled offscreen
// with its peak memory: broadcast_saga_scroll.cpp.)

#include "features/messaging/broadcasts/broadcast_activity.h"
#include "features/messaging/broadcasts/broadcast_activity_controller.h"

#include "../bench_stats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

Json benchSagaPage(int page)
{
    static const char* const kStatuses[] = {"COMPLETED", "IN_PROGRESS", "FAILED", "PENDING"};
    Json items = Json::array();
    for (int i = 0; i < 20; ++i) {
        const int n = page * 20 + i;
        items.push_back(Json{{"sagaId", benchNumbered("saga-", n)},
                             {"conversationTitle", benchNumbered("Rally invite for Friday, number ", n)},
                             {"invokingUser", Json{{"name", benchNumbered("Leader ", n % 7)}}},
                             {"status", kStatuses[n % 4]},
                             {"totalPosts", 40},
                             {"completedPosts", n % 40},
                             {"successfulPosts", n % 30},
                             {"failedPosts", n % 3},
                             {"pendingApprovalPosts", n % 5},
                             {"createdAt", "2026-03-01T09:00:00Z"}});
    }
    return Json{{"status", "success"}, {"data", Json{{"items", items}, {"pagination", Json{{"totalPages", 50}}}}}};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int pages = benchSizeArg(argc, argv, 1, 50);
    std::vector<Json> bodies;
    for (int p = 0; p < pages; ++p) bodies.push_back(benchSagaPage(p));
    BroadcastSagaModel model;
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++resets; });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<double> perPage;
    for (const Json& body : bodies) {
        QElapsedTimer t;
        t.start();
        const std::optional<SagaPage> page = BroadcastActivityClient::readPage(body);
        QList<BroadcastSagaModel::Row> rows;
        for (const SagaSummary& s : page->items)
            rows << BroadcastSagaModel::Row{s, broadcast_rules::badge(s.status, QColor()), broadcast_rules::chips(s, QColor()),
                                            broadcast_rules::age(s.createdAt, now)};
        model.append(std::move(rows));
        perPage.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%d pages of 20 sagas appended (%d rows): median %.3f ms, worst %.3f ms per page, %d resets (target: under 2 ms, none)\n",
                pages, model.rowCount(), benchMedian(perPage), *std::max_element(perPage.begin(), perPage.end()), resets);
    return resets == 0 ? 0 : 1;
}
