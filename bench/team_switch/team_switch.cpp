// A team switch in a workspace with 500 cached lists: from the pick to the new workspace's home
// with the session ("/auth/me") answering after 100 ms, and the data cache's clear over those
// 500 entries alone. Prints the median and worst of the runs (wall time, and this thread's CPU
// time beside it, so a figure taken on a loaded machine shows its own share).
// Run by hand: build/bench/bench_team_switch [runs]
// Targets: the switch under 1 s (the session's 100 ms included); the clear under 50 ms.

#include "shell/shell_fixture.h"

#include "features/auth/team_switching_controller.h"
#include "storage/data_cache.h"
#include "storage/preference_store.h"

#include "../bench_stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int kEntries = 500;

void fillCache(PreferenceStore& store)
{
    const QString list = QStringLiteral("[") + QString(400, QLatin1Char('1')) + QStringLiteral("]");
    for (int i = 0; i < kEntries; ++i) {
        const QString key = QStringLiteral("bench_list_%1").arg(i);
        store.setString(key + QStringLiteral("_data"), list);
        store.setString(key + QStringLiteral("_data_time"), QStringLiteral("1767000000"));
    }
}

SessionTeamMembership membership(const AuthService& auth, const QString& leaderId)
{
    return *auth.sessionContext()->membershipForLeader(leaderId);
}

void report(const char* what, const std::vector<double>& wall, const std::vector<double>& cpu)
{
    double worst = 0;
    for (double v : wall) worst = std::max(worst, v);
    std::printf("%-44s median %8.2f ms  worst %8.2f ms  (CPU median %8.2f ms)\n", what, benchMedian(wall), worst, benchMedian(cpu));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = benchSizeArg(argc, argv, 1, 10);

    std::vector<double> switchWall, switchCpu, clearWall, clearCpu;
    for (int run = 0; run < runs; ++run) {
        ShellFixture f;
        f.signIn();
        await(f.team.setCurrentTeam(QStringLiteral("L1"), membership(f.env.services().auth(), QStringLiteral("L1"))));
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                             loopback::Reply::json(200, R"({"status":"success","data":{}})"));
        loopback::Reply session = loopback::Reply::json(200, ShellFixture::kSession);
        session.delayMs = 100;
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"), session);

        fillCache(f.env.preferences());
        double cpu = benchThreadCpuMs();
        QElapsedTimer timer;
        timer.start();
        DataCache::clearAll(f.env.preferences());
        clearWall.push_back(double(timer.nsecsElapsed()) / 1e6);
        clearCpu.push_back(benchThreadCpuMs() - cpu);

        fillCache(f.env.preferences());
        f.router->go(QStringLiteral("/switching"));
        TeamSwitchingController controller(f.env.services());
        const SessionTeamMembership omar = membership(f.env.services().auth(), QStringLiteral("L2"));
        controller.setRouteArguments({{QStringLiteral("target"), omar.leaderName}, {QStringLiteral("membership"), QVariant::fromValue(omar)}});
        cpu = benchThreadCpuMs();
        timer.restart();
        controller.start();
        while (f.router->currentPath() == QStringLiteral("/switching") && !controller.failed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        switchWall.push_back(double(timer.nsecsElapsed()) / 1e6);
        switchCpu.push_back(benchThreadCpuMs() - cpu);
        if (controller.failed()) {
            std::fprintf(stderr, "the switch failed: %s\n", qPrintable(controller.errorText()));
            return 1;
        }
    }
    std::printf("team switch over %d cached lists, %d runs\n", kEntries, runs);
    report("pick to the new home (session after 100 ms)", switchWall, switchCpu);
    report("data cache cleared", clearWall, clearCpu);
    return 0;
}
