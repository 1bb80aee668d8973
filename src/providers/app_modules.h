#pragma once

#include "services/dashboard/widget_orchestrator.h"

#include <QCoroTask>

#include <memory>
#include <vector>

class WidgetProvider;

// Makes the home dashboard's data layer ready, once per composition root, after the first frame:
// the root's widget orchestrator with its caches open, handed to its service locator, and a provider
// for every dashboard module the client can show. Until it has run, the locator has no
// orchestrator and every provider refuses to work.
class AppModules {
public:
    // A completed set-up is not repeated. clock: the root's, which the orchestrator and its
    // default cache read and wait on. parts: what the orchestrator is built over (the
    // application's own when left empty; tests give their own server and cache). A failure
    // ends the run with that error and leaves the set-up to be run again from the start, with
    // a new orchestrator.
    static QCoro::Task<void> initialize(Clock& clock, WidgetOrchestratorParts parts = {});
    static bool isInitialized();

    // The 50 providers, in the order they are registered (the orchestrator sorts them by
    // priority; among equal priorities this order stays).
    static std::vector<std::shared_ptr<WidgetProvider>> makeWidgetProviders();

    // Forgets the set-up and drops the orchestrator it made.
    static void resetForTests();

private:
    static void registerWidgetProviders();
};
