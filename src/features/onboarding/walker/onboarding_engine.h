#pragma once

// The engine an onboarding page sends through, chosen once when the page opens: the simulated
// onboarding backend's while one is installed, else the shared client's. The clients made on it
// hold it (shared) for their life, so emptying the slot while a page lives leaves nothing
// dangling.

#include <memory>

class AppServices;
class HttpEngine;

std::shared_ptr<HttpEngine> chooseOnboardingEngine(AppServices& services);
