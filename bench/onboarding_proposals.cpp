// The four proposal pages of the walk (competitors, outcomes, places, important dates) opened
// against a loopback server that answers after 200 ms: the time from opening each page to its
// content (target: under 300 ms) and how often one open of the page reads "/onboarding/state".
// The progress strip of the frame reads it once more as it is made, before any page has a
// progress to hand over; the pages measured here are the controllers alone.
// Run by hand: build/bench/bench_onboarding_proposals [--runs N]

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/onboarding/proposals/onboarding_achievement_controller.h"
#include "features/onboarding/proposals/onboarding_competitors_controller.h"
#include "features/onboarding/proposals/onboarding_footprint_controller.h"
#include "features/onboarding/proposals/onboarding_important_dates_controller.h"
#include "storage/preference_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray stateOf(const char* module, const char* config)
{
    return R"({"currentSubstep":{"moduleId":")" + QByteArray(module) + R"(","substepId":"s","kind":"meta","config":)"
           + QByteArray(config) + R"(},"progress":{"completed":7,"total":12}})";
}

template <class Page>
void measure(const char* name, const char* module, const char* config, loopback::Server& server, AppServices& root, int runs)
{
    server.route(QStringLiteral("GET"), QStringLiteral("/onboarding/state"), loopback::Reply::json(200, stateOf(module, config)).withDelay(200));
    std::vector<double> ms;
    qsizetype reads = 0;
    for (int i = 0; i < runs; ++i) {
        server.clearRequests();
        QElapsedTimer timer;
        timer.start();
        Page page(root);
        page.start();
        while (page.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        reads = server.count(QStringLiteral("GET"), QStringLiteral("/onboarding/state"));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-16s open to content: median %.1f ms, max %.1f ms over %d runs; state reads per open: %lld\n", name,
                ms[ms.size() / 2], ms.back(), runs, static_cast<long long>(reads));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(qEnvironmentVariableIsSet("BENCH_LOG") ? QString() : QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;
    int runs = 10;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at >= 0 && at + 1 < args.size()) runs = std::max(1, args.at(at + 1).toInt());

    loopback::Server server;
    if (!server.listen(0)) return 1;
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    {
        AppServices::Seams seams;
        seams.logFolder = dir.path();
        seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
        AppServices root(seams);
        root.http().init();
        std::printf("onboarding proposal pages, the walker's state after 200 ms (target: under 300 ms);\n"
                    "the frame's progress strip adds one state read per open\n");
        measure<OnboardingCompetitorsController>(
            "competitors", "competitors",
            R"({"competitorProposals":[{"id":"a","name":"A","platforms":[{"platform":"x","handle":"a"}]},{"id":"b","name":"B"}]})", server,
            root, runs);
        measure<OnboardingAchievementController>("outcomes", "achievement-proposal",
                                                 R"({"proposals":[{"title":"A","type":"a","confidence":0.8},{"title":"B","type":"b"}]})",
                                                 server, root, runs);
        measure<OnboardingFootprintController>("places", "footprint",
                                               R"({"footprintConfig":{"locations":[{"name":"Pune"},{"name":"Goa"}]}})", server, root,
                                               runs);
        measure<OnboardingImportantDatesController>(
            "important dates", "important-dates",
            R"({"importantDateProposals":[{"id":"a","date":"2026-05-01","priority":"high"},{"id":"b","priority":"urgent"}]})", server,
            root, runs);
    }
    EnvConfig::clearTestOverrides();
    return 0;
}
