#pragma once

// The slot of the simulated onboarding backend: while the onboarding lab runs one, the engine
// over its in-process transport; empty otherwise. One per composition root
// (AppServices::made<SimulatedOnboardingDio>()). Onboarding clients read it once, when they are
// made, and keep the engine they took.

#include <QString>

#include <memory>
#include <optional>

class Clock;
class HttpEngine;

struct SimulatedOnboardingDio {
    std::shared_ptr<HttpEngine> active;
};

// Starts a simulated onboarding: a session for the persona (none: still to be picked) in the
// flow, at the phase, and a new engine over its transport with no base URL and no interceptors
// (no token, brand or delegation headers, no refresh, no toasts, no request log), put in the
// slot in place of any earlier one. Throws json::TypeError when the persona's fixture does not
// seed, leaving the slot as it was.
void startSimulatedOnboarding(SimulatedOnboardingDio& slot, const Clock& clock, std::optional<QString> professionType,
                              bool newFlow, int atPhaseIndex = 0);
