#pragma once

// Starting a simulated onboarding: the slot (core/onboarding/simulated_onboarding_slot.h) gets an
// engine over the simulated backend's in-process transport.

#include "core/onboarding/simulated_onboarding_slot.h"

#include <QString>

#include <optional>

class Clock;

// Starts a simulated onboarding: a session for the persona (none: still to be picked) in the
// flow, at the phase, and a new engine over its transport with no base URL and no interceptors
// (no token, brand or delegation headers, no refresh, no toasts, no request log), put in the
// slot in place of any earlier one. Throws json::TypeError when the persona's fixture does not
// seed, leaving the slot as it was.
void startSimulatedOnboarding(SimulatedOnboardingDio& slot, const Clock& clock, std::optional<QString> professionType,
                              bool newFlow, int atPhaseIndex = 0);
