#pragma once

// The slot of the simulated onboarding backend: while the onboarding lab runs one, the engine
// over its in-process transport; empty otherwise. One per composition root
// (AppServices::made<SimulatedOnboardingDio>()). Onboarding clients read it once, when they are
// made, and keep the engine they took; the connections' list reads look at it on each call, so
// a simulated walk lists the simulated accounts. Onboarding fills it (startSimulatedOnboarding).

#include <memory>

class HttpEngine;

struct SimulatedOnboardingDio {
    std::shared_ptr<HttpEngine> active;
};
