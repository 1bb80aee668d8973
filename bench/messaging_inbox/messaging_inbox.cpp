// The inbox over 40 connected Facebook Pages of 25 conversations each, every account answered
// by the loopback server after its own delay of 100 to 400 ms: the time to the first row and to
// the last, the rows' model resets (there must be none) and the UI thread's CPU time over the
// load; then the 40 merges replayed without the network (sort newest first, rows built, the
// model updated), summed.
// Run by hand: build/bench/bench_messaging_inbox [accounts]
// Targets: the summed merges under 20 ms for the whole load, no model reset.

#include "app/app_services.h"
#include "app/console_log_service.h"
#include "state/active_screen_context.h"
#include "config/env_config.h"
#include "features/messaging/inbox_conversation_model.h"
#include "features/messaging/inbox_rules.h"
#include "features/messaging/inbox_shown_list.h"
#include "features/messaging/messaging_inbox_clients.h"
#include "features/messaging/messaging_inbox_controller.h"
#include "net/dio_client.h"
#include "support/loopback_server.h"
#include "utils/clock.h"

#include "../bench_stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kInboxBenchPerAccount = 25;

Json benchInboxThreads(int account)
{
    Json items = Json::array();
    for (int i = 0; i < kInboxBenchPerAccount; ++i) {
        const int n = account * kInboxBenchPerAccount + i;
        char updated[32];
        std::snprintf(updated, sizeof updated, "2026-03-%02dT%02d:%02d:00Z", 1 + n % 28, n % 24, (n * 7) % 60);
        items.push_back(Json{{"id", benchNumbered("t-", n)},
                             {"updated_time", updated},
                             {"unread_count", n % 4 == 0 ? 2 : 0},
                             {"snippet", benchNumbered("See you on Thursday, message ", n)},
                             {"participants", Json{{"data", Json::array({Json{{"id", benchNumbered("page-", account)}, {"name", "Studio"}},
                                                                         Json{{"id", benchNumbered("p-", n)}, {"name", benchNumbered("Person ", n)}}})}}}});
    }
    return items;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int accounts = benchSizeArg(argc, argv, 1, 40);
    loopback::Server server;
    server.listen(0);
    Json accountList = Json::array();
    for (int a = 0; a < accounts; ++a)
        accountList.push_back(Json{{"platform", "FACEBOOK"}, {"platformUserId", benchNumbered("page-", a)}, {"displayName", benchNumbered("Page ", a)}});
    const QByteArray socialAccounts = QByteArray::fromStdString(Json{{"status", "success"}, {"data", Json{{"accounts", accountList}}}}.dump());
    server.setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.path.startsWith(QLatin1String("/sm-accounts/"))) {
            if (r.queryValue(QStringLiteral("category")) == QLatin1String("WHATSAPP"))
                return loopback::Reply::json(200, R"({"status":"success","data":{"accounts":[]}})");
            return loopback::Reply::json(200, socialAccounts);
        }
        if (r.path == QLatin1String("/whatsapp/messaging/conversations"))
            return loopback::Reply::json(200, R"({"status":"success","data":{"data":[]}})");
        if (r.path != QLatin1String("/social-messaging/conversations")) return std::nullopt;
        const int account = r.queryValue(QStringLiteral("pageId")).mid(5).toInt();
        loopback::Reply reply = loopback::Reply::json(
            200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", Json{{"data", benchInboxThreads(account)}}}}.dump()));
        reply.delayMs = 100 + (account * 37) % 301; // 100 to 400 ms, spread over the accounts
        return reply;
    });
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    AppServices services;
    services.http().init();
    SmAccountsClient accountsClient(services.http(), [] { return QStringLiteral("u1"); });
    InboxConversationsClient threads(services.http());

    const int expected = accounts * kInboxBenchPerAccount;
    QElapsedTimer wall;
    double firstRow = -1, lastRow = -1;
    int resets = 0;
    const double cpu0 = benchThreadCpuMs();
    wall.start();
    MessagingInboxController inbox({accountsClient, threads, services.clock(), services.made<ConsoleLogService>(), &services.activeScreen(),
                                    services.frames(), [](const QString&) {}});
    InboxConversationModel* model = inbox.conversations();
    QEventLoop loop;
    QObject::connect(model, &QAbstractItemModel::modelReset, &loop, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &loop, [&] {
        if (firstRow < 0) firstRow = double(wall.nsecsElapsed()) / 1e6;
        if (model->rowCount() >= expected && lastRow < 0) {
            lastRow = double(wall.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = benchThreadCpuMs() - cpu0;
    std::printf("%d accounts of %d conversations: first row at %.1f ms, last at %.1f ms (%d rows), %d model resets (target 0); UI thread "
                "CPU over the load %.1f ms (requests and replies included)\n",
                accounts, kInboxBenchPerAccount, firstRow, lastRow, model->rowCount(), resets, cpu);

    // The merges alone: each answer's threads merged into what came before, the new rows built
    // and the whole handed to the model.
    QList<QList<SocialConversation>> answers;
    for (int a = 0; a < accounts; ++a) {
        QList<SocialConversation> list;
        for (const Json& item : benchInboxThreads(a))
            list << SocialConversation::fromJson(item, QStringLiteral("page-%1").arg(a), QStringLiteral("FACEBOOK"), std::nullopt);
        answers << list;
    }
    std::vector<double> runs;
    std::vector<double> cpuRuns;
    int replayResets = 0;
    for (int run = 0; run < 5; ++run) {
        InboxConversationModel replay;
        QObject::connect(&replay, &QAbstractItemModel::modelReset, &replay, [&] { ++replayResets; });
        InboxShownList shown;
        inbox::ParsedInboxTimes times; // the inbox page's own, as the controller keeps it
        const InboxRowContext context{inbox.accounts(), 1, true};
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QElapsedTimer t;
        const double cpuStart = benchThreadCpuMs();
        t.start();
        // As the controller does at each answer: merged into the held list, rows brought up to
        // date, the whole handed to the model.
        for (const QList<SocialConversation>& answer : answers) {
            shown.add(answer, times);
            shown.update(context, now);
            replay.apply(shown.rows());
        }
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
        cpuRuns.push_back(benchThreadCpuMs() - cpuStart);
    }
    std::printf("%d merges replayed (sort, rows, model): median %.2f ms, worst %.2f ms for the whole load (CPU median %.2f ms), %d "
                "resets (target: under 20 ms, no reset)\n",
                accounts, benchMedian(runs), *std::max_element(runs.begin(), runs.end()), benchMedian(cpuRuns), replayResets);
    std::printf("the thread page's push to the first frame: not measured here (needs the window harness)\n");
    return lastRow < 0 ? 1 : 0;
}
