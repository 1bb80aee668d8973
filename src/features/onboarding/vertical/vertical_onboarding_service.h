#pragma once

// Loads, saves and clears the vertical onboarding state in the preference store, under
// "vertical_onboarding_state". It holds no state of its own.

#include "features/onboarding/vertical/vertical_onboarding_state.h"

class PreferenceStore;

class VerticalOnboardingService {
public:
    static constexpr const char* kKey = "vertical_onboarding_state";

    explicit VerticalOnboardingService(PreferenceStore& store)
        : m_store(store)
    {
    }

    // The saved state; the empty state when nothing is saved, the text is not JSON, the JSON is
    // not an object or does not read. Nothing is reported.
    VerticalOnboardingState loadState() const;
    void saveState(const VerticalOnboardingState& state);
    void resetState();

private:
    PreferenceStore& m_store;
};
