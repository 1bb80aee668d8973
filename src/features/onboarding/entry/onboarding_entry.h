#pragma once

#include "utils/json_fwd.h"

#include <QString>

#include <QCoroTask>

#include <memory>

class HttpEngine;

// Where a user who still has to be onboarded goes from the onboarding entry: the walker's
// state decides between the walker (which completes a finished walk, or goes on with one under
// way), the persona pick and the welcome page.
class OnboardingEntry {
public:
    // From the reply of GET "/onboarding/state"; a reply that cannot be read gives the welcome.
    static QString destinationFor(const Json& state);
    // Fetches the state over the engine (a walker client's: the simulated walk's while one is
    // installed, else the root's client's), which the fetch holds to its end, and decides; a
    // failed fetch gives the welcome page.
    static QCoro::Task<QString> resolve(std::shared_ptr<HttpEngine> engine);
};
