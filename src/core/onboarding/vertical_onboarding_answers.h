#pragma once

// The vertical onboarding's saved answers as a page outside onboarding reaches them: the
// object in the root's VerticalOnboarding provider slot (app/app_root.h) implements this, so
// the diagnostics page's "New Flow" can forget them without knowing onboarding's provider.

#include <QtPlugin>

class VerticalOnboardingAnswers {
public:
    // Forgets every answer, the saved copy included, and tells the flow's pages.
    virtual void forgetAnswers() = 0;

protected:
    ~VerticalOnboardingAnswers() = default;
};

#define VerticalOnboardingAnswers_iid "morvane.VerticalOnboardingAnswers"
Q_DECLARE_INTERFACE(VerticalOnboardingAnswers, VerticalOnboardingAnswers_iid)
