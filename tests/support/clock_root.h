#pragma once

#include "app/app_services.h"
#include "utils/clock.h"

#include <memory>

// What a TestEnv is built over to run on a clock of the test's own in place of its fake one.
inline AppServices::Seams seamsOverClock(std::shared_ptr<Clock> clock)
{
    AppServices::Seams seams;
    seams.clock = std::move(clock);
    return seams;
}

// A composition root over the given clock (its other parts the app's own, made when first used),
// for code that reads the time through the live root: it is that code's clock while it lives.
inline std::unique_ptr<AppServices> rootOverClock(std::shared_ptr<Clock> clock)
{
    return std::make_unique<AppServices>(seamsOverClock(std::move(clock)));
}
