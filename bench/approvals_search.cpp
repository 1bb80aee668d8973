// The approvals list over N loaded records (5,000 unless given), 40 % of them comment replies
// under 300 posts: how long the rows take to build (records read once, grouped, sorted,
// inserted) and how long each of 20 search keystrokes takes to refilter them (wall and this
// thread's CPU time, median and worst). Targets: under 50 ms per build at 5,000, 5 ms per
// keystroke at 20,000. Run by hand: build/bench/bench_approvals_search [records]

#include "bench_session.h"
#include "bench_stats.h"
#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "support/loopback_server.h"
#include "features/pending_actions/queue/pending_queue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

QByteArray benchRecords(int count)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    const char* types[] = {"DM_REPLY", "EMAIL_REPLY", "DECISION_DRAFT", "CALENDAR_RSVP", "AD_SPEND_CHANGE", "GENERIC"};
    for (int i = 0; i < count; ++i) {
        const bool comment = i % 5 < 2;
        nlohmann::ordered_json payload{{"draftText", benchNumbered("Thanks so much for reaching out, number ", i)},
                                       {"commentText", benchNumbered("Is this still available? Asking for a friend ", i)},
                                       {"commentAuthorName", benchNumbered("Author ", i % 97)},
                                       {"subject", benchNumbered("Subject line ", i % 13)},
                                       {"platform", i % 2 ? "instagram" : "facebook"}};
        if (comment) payload["parentPostId"] = benchNumbered("post-", i % 300);
        if (i % 50 == 0) payload["criticality"] = "CRITICAL";
        char created[32];
        std::snprintf(created, sizeof created, "2025-03-%02dT%02d:%02d:00Z", 1 + i % 28, i % 24, i % 60);
        items.push_back({{"id", benchNumbered("pa-", i)},
                         {"actionType", comment ? "COMMENT_REPLY" : types[i % 6]},
                         {"status", "PENDING"},
                         {"platform", i % 2 ? "instagram" : "facebook"},
                         {"createdAt", created},
                         {"payload", payload}});
    }
    const nlohmann::ordered_json body{{"status", "success"}, {"data", {{"items", items}, {"pagination", {{"totalPages", 1}}}}}};
    return QByteArray::fromStdString(body.dump());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int kRecords = benchSizeArg(argc, argv, 1, 5000);
    loopback::Server server;
    server.listen();
    server.route("GET", "/pending-actions", loopback::Reply::json(200, benchRecords(kRecords)));
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    // The queue reads through the composition root's repository, as in the app, for a signed-in
    // user (the requests carry a token); its settings go to the test location, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    AppServices::Seams seams;
    seams.credentials = std::make_shared<MemoryCredentialStore>();
    AppServices services(seams);
    signInForBench(services.credentials());
    services.http().init();

    // The build: every record read once (keys, time, search text, projection), then grouped,
    // sorted and inserted into an empty list.
    const Json body = Json::parse(benchRecords(kRecords).toStdString());
    QList<double> builds;
    int rows = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        QList<pending_review::ReviewRecordPtr> prepared;
        prepared.reserve(kRecords);
        for (const Json& item : body["data"]["items"]) prepared.append(pending_review::prepareRecord(item));
        PendingActionReviewList list;
        list.setRecords(prepared);
        builds << t.nsecsElapsed() / 1e6;
        rows = list.rowCount();
    }

    PendingQueueController queue(services);
    queue.setScope({{}, {QStringLiteral("BROADCAST_POST")}, QStringLiteral("PENDING")});
    queue.start();
    while (queue.isLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Keystrokes over a list that did not load would time nothing.
    if (queue.reviewList()->rowCount() == 0) {
        std::fprintf(stderr, "the queue did not load: %s %s\n", qPrintable(queue.messageTitle()), qPrintable(queue.messageBody()));
        return 1;
    }

    const QString typed = QStringLiteral("thanks num");
    std::vector<double> keystrokes;
    std::vector<double> keystrokesCpu;
    QString query;
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        query = i < typed.size() ? typed.left(i + 1) : typed.left(typed.size() - (i - typed.size() + 1));
        QElapsedTimer t;
        const double cpu = benchThreadCpuMs();
        t.start();
        queue.setQuery(query);
        keystrokes.push_back(t.nsecsElapsed() / 1e6);
        keystrokesCpu.push_back(benchThreadCpuMs() - cpu);
        shown += queue.reviewList()->rowCount();
    }
    std::sort(builds.begin(), builds.end());
    std::printf("records %d, rows %d\n", kRecords, rows);
    std::printf("build: median %.2f ms, worst %.2f ms of %lld runs (target < 50 ms)\n", builds.at(builds.size() / 2),
                builds.last(), static_cast<long long>(builds.size()));
    std::printf("search keystrokes (%d rows shown in all): median %.2f ms, worst %.2f ms; thread CPU median %.2f ms, worst %.2f "
                "ms (target < 5 ms)\n",
                shown, benchMedian(keystrokes), *std::max_element(keystrokes.begin(), keystrokes.end()), benchMedian(keystrokesCpu),
                *std::max_element(keystrokesCpu.begin(), keystrokesCpu.end()));
    return 0;
}
