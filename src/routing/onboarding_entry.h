#pragma once

#include "utils/json_fwd.h"

#include <QString>

#include <QCoroTask>

// Where a user who still has to be onboarded goes from the onboarding entry: the walker's
// state decides between the role home (the walk is finished), the walker, the persona pick and
// the welcome page.
class OnboardingEntry {
public:
    // From the reply of GET "/onboarding/state"; a reply that cannot be read gives the welcome.
    static QString destinationFor(const Json& state);
    // Fetches the state and decides; a failed fetch gives the welcome page.
    static QCoro::Task<QString> resolve();
};
