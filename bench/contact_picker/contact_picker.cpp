// The people picker of a list page fed 40 pages of 25 contacts from the loopback server: the
// cost of appending each page to its rows (rows inserted, never a reset) and how many page
// requests went out. Run by hand: build/bench/bench_contact_picker (targets: under 2 ms per page,
// exactly 40 requests).

#include "utils/json.h"

#include "bench_stats.h"
#include "contacts/contacts_rig.h"
#include "features/contacts/contact_picker_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ContactsRig rig;
    rig.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.path != QLatin1String("/contacts/combined")) return std::nullopt;
        const int page = r.queryValue("page").toInt();
        Json body{{"status", "success"},
                  {"data", {{"items", contactsPeople(25, (page - 1) * 25 + 1)},
                            {"pagination", {{"page", page}, {"limit", 25}, {"total", 1000}, {"totalPages", 40}, {"hasMore", page < 40}}}}}};
        return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
    });
    ContactPickerController picker(rig.feature().contacts(), rig.clock());
    int resets = 0;
    QObject::connect(picker.rows(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QCoro::waitFor(picker.loadFirstPage());
    const int firstResets = resets;
    // Each append timed from the model's announcement to its end.
    std::vector<double> appends;
    QElapsedTimer timer;
    QObject::connect(picker.rows(), &QAbstractItemModel::rowsAboutToBeInserted, [&timer] { timer.start(); });
    QObject::connect(picker.rows(), &QAbstractItemModel::rowsInserted, [&timer, &appends] { appends.push_back(timer.nsecsElapsed() / 1e6); });
    for (int page = 2; page <= 40; ++page) {
        const std::size_t before = appends.size();
        picker.onScroll(1000, 1000);
        picker.onScroll(1000, 1000); // a second report while the page loads asks nothing
        if (!QTest::qWaitFor([&] { return appends.size() > before && !picker.loadingMore(); }, 5000)) break;
    }
    const int requests = static_cast<int>(rig.server().requestsTo("GET", "/contacts/combined").size());
    std::printf("pages: %zu, rows: %d, append per page: %.3f ms (median), resets after the first page: %d, page requests: %d (target 40)\n",
                appends.size() + 1, picker.rows()->count(), appends.empty() ? 0.0 : benchMedian(appends), resets - firstResets, requests);
    return 0;
}
