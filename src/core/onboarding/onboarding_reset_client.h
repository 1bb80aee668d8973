#pragma once

// Starting the onboarding over on the server, for the pages outside onboarding that offer it (the
// command centre's "Onboarding" row): they may not link the onboarding feature, so the request
// lives here, below the features. The step-list onboarding's client sends its reset through
// this as well, so the request is written once.

#include "utils/json.h"

#include <QCoroTask>

class OnboardingResetClient {
public:
    // POST "/onboarding/reset" through the shared client; the reply's body. A failure (transport
    // or a non-success status) is thrown on as the shared client raised it.
    QCoro::Task<Json> reset() const;
};
