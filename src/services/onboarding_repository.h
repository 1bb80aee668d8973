#pragma once

#include <QCoroTask>
#include <QString>

// The onboarding calls the shell's own controls make. For now: marking the user's onboarding
// complete from the onboarding frame's options menu.
class OnboardingRepository {
public:
    static constexpr const char* kCompletePath = "/onboarding/complete";

    // PUT "/onboarding/complete" with {"reason": reason} on the main API, then a refresh of the
    // session context (a failing refresh is logged and does not fail the call). A failure of
    // the PUT is logged and passed on.
    static QCoro::Task<void> completeOnboarding(QString reason);
    // POST "/onboarding/reset" on the main API: onboarding starts again from the beginning. A
    // failure is logged and passed on.
    static QCoro::Task<void> reset();
};
