#pragma once

// Onboarding: the walker and its substeps, the entry pages, research, proposals, the plans, the
// step-list flow with its question interview, the vertical flow, the simulated backend and the
// lab. Made by the composition root (AppFeatures) or a test's rig; it gives the page registry
// every onboarding page with the builder of its controller.

#include "app/core.h"

class OnboardingFeature {
public:
    explicit OnboardingFeature(Core& core);
    OnboardingFeature(const OnboardingFeature&) = delete;
    OnboardingFeature& operator=(const OnboardingFeature&) = delete;
};
