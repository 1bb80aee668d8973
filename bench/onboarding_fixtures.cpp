// What building a persona fixture costs: each detailed fixture and three generic ones (through
// fixtureFor, so with the new-flow keys they lack) built 1,000 times, with the time per build.
// Target: under 5 ms a build.
// Run by hand: build/bench/bench_onboarding_fixtures

#include "features/onboarding/simulated/generic_persona_fixtures.h"
#include "features/onboarding/simulated/onboarding_lab_fixtures.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SystemClock clock;
    constexpr int kBuilds = 1000;
    const QList<QPair<const char*, std::function<Json()>>> builders{
        {"politician", [&] { return politicianFixture(clock); }},
        {"founder", [&] { return founderFixture(clock); }},
        {"restaurant owner", [&] { return restaurantOwnerFixture(clock); }},
        {"generic CONTENT_CREATOR", [&] { return fixtureFor(clock, QStringLiteral("CONTENT_CREATOR")); }},
        {"generic POULTRY_FARMER", [&] { return fixtureFor(clock, QStringLiteral("POULTRY_FARMER")); }},
        {"generic unknown type", [&] { return fixtureFor(clock, QStringLiteral("SPACE_PIRATE")); }},
    };
    bool met = true;
    for (const auto& [name, build] : builders) {
        size_t keys = build().size(); // the first build reads the templates
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kBuilds; ++i) keys += build().size();
        const double perBuildMs = double(timer.nsecsElapsed()) / 1e6 / kBuilds;
        met = met && perBuildMs < 5.0;
        std::printf("%-26s %8.3f ms per build (%zu keys in all)\n", name, perBuildMs, keys);
    }
    std::printf("target under 5 ms per build: %s\n", met ? "met" : "NOT met");
    return 0;
}
