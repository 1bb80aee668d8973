// What a walk of the simulated onboarding costs: the politician's new flow from the first
// screen to completion, about 30 requests through the HTTP engine and the in-process transport,
// as the pages send them (state reads between the commits, each plan read before its commit).
// Target: under 50 ms for the whole walk.
// Run by hand: build/bench/bench_onboarding_simulated_walk

#include "net/http_engine.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QCoroTask>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Plays a fixed table of requests against the simulated onboarding and times each complete pass. A
// coroutine turns each row into request options, awaits the response before it sends the next, and
// returns how many were answered with 200. The main function gives every pass its own simulation,
// blocks on the coroutine, and accepts the time only if the whole table was answered. Rows depend
// on their order, since later requests act on the state that earlier ones leave behind.
struct WalkStep {
    const char* method;
    const char* path;
    const char* body;
};

// The size must follow the rows: one row too many does not compile, but one too few leaves a last
// entry whose method and path are null. A null body means that none is set, which differs from the
// empty object "{}" that some commits send.
constexpr std::array<WalkStep, 31> kPoliticianNewFlowWalk{{
    {"GET", "/onboarding/state", nullptr},
    {"PUT", "/onboarding/step/introduction", R"({"introduction":{"data":{"introduction":"Hello"}}})"},
    {"GET", "/onboarding/state", nullptr},
    {"GET", "/onboarding/persona-connections", nullptr},
    {"GET", "https://auth.example.com/oauth/connections", nullptr},
    {"GET", "https://auth.example.com/oauth/product-connections", nullptr},
    {"POST", "/onboarding/substep/connect/connect/commit", R"({"editedOutputs":{"selectedProviders":["facebook"]}})"},
    {"GET", "/onboarding/state", nullptr},
    {"GET", "/onboarding/config/substeps/research", nullptr},
    {"GET", "/onboarding/identity-hint", nullptr},
    {"POST", "/onboarding/substep/research/personal_background/generate", nullptr},
    {"POST", "/onboarding/substep/research/personal_background/commit", "{}"},
    {"POST", "/onboarding/substep/research/recent_activity/commit", "{}"},
    {"POST", "/onboarding/substep/research/competitive_landscape/commit", "{}"},
    {"POST", "/onboarding/substep/research/audience/commit", "{}"},
    {"GET", "/onboarding/state", nullptr},
    {"POST", "/onboarding/substep/goal-proposal/pick/commit", R"({"editedOutputs":{"custom":["Win the ward survey"]}})"},
    {"GET", "/onboarding/tracking-plan", nullptr},
    {"POST", "/onboarding/tracking-plan/commit", R"({"sections":[{"key":"news","rows":[{"rowId":"track-news-self","ticked":true}]}]})"},
    {"GET", "/onboarding/decisions-plan", nullptr},
    {"POST", "/onboarding/decisions-plan/commit", R"({"groups":[{"key":"self","rows":[{"rowKey":"decision-politician-scandal","ticked":true}]}]})"},
    {"GET", "/onboarding/state", nullptr},
    {"POST", "/onboarding/brand-kit/ack", R"({"skipped":true})"},
    {"POST", "/onboarding/team-invites", R"({"invites":[{"email":"aide@example.org","role":"member","moduleIds":[]}]})"},
    {"GET", "/onboarding/review-plan", nullptr},
    {"POST", "/onboarding/review-plan/update", R"({"goalId":"goal-watch-1","cron":"0 7 * * *"})"},
    {"GET", "/onboarding/review-plan", nullptr},
    {"POST", "/onboarding/activate", nullptr},
    {"GET", "/onboarding/state", nullptr},
    {"POST", "/onboarding/complete", nullptr},
    {"GET", "/onboarding/ingestion-status", nullptr},
}};

// The engine is held by reference, so it must outlive the task; the caller ensures this by waiting
// for the result while its slot is still in scope.
QCoro::Task<int> runWalk(HttpEngine& engine)
{
    int answered = 0;
    for (const WalkStep& step : kPoliticianNewFlowWalk) {
        RequestOptions options = RequestOptions::make(QString::fromLatin1(step.method), QString::fromLatin1(step.path));
        // Parsed anew for each request, as the options are moved into the engine. This small cost
        // is part of the measured time.
        if (step.body) options.jsonBody = json::parse(std::string_view(step.body));
        auto request = engine.fetch(std::move(options));
        const HttpResponse response = co_await request;
        // Another status doesn't stop the walk; it only leaves the count short, which the caller
        // detects.
        if (response.statusCode == 200) ++answered;
    }
    co_return answered;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SystemClock clock;
    constexpr int kWalks = 20;
    // The starting best is far above any real time, so the first walk replaces it.
    double best = 1e9, total = 0;
    for (int i = 0; i < kWalks; ++i) {
        // A new slot for each walk starts it at the first screen again, not at the completed state
        // the last one reached. Setting it up happens before the timer starts.
        SimulatedOnboardingDio slot;
        startSimulatedOnboarding(slot, clock, QStringLiteral("POLITICIAN"), true);
        QElapsedTimer timer;
        timer.start();
        // waitFor runs an event loop until the coroutine returns, so the walk is finished when the
        // time is read.
        const int answered = QCoro::waitFor(runWalk(*slot.active));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // A short count ends the program with code 1 before any time is printed: 30 of 31 would
        // mean the figure covers a different walk.
        if (answered != int(kPoliticianNewFlowWalk.size())) {
            std::fprintf(stderr, "only %d of %zu requests answered 200\n", answered, kPoliticianNewFlowWalk.size());
            return 1;
        }
        best = std::min(best, ms);
        total += ms;
    }
    std::printf("politician new-flow walk, %zu requests: best %.2f ms, mean %.2f ms over %d walks\n",
                kPoliticianNewFlowWalk.size(), best, total / kWalks, kWalks);
    // The mean decides, not the best: 20 walks totalling 900 ms give 45 ms and meet the target
    // even if one took 80. Missing it changes only the text, as the exit code stays 0.
    std::printf("target under 50 ms per walk: %s\n", total / kWalks < 50.0 ? "met" : "NOT met");
    return 0;
}
