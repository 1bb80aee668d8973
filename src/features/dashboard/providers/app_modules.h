#pragma once

#include "features/dashboard/data/widget_orchestrator.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <vector>

class AppServices;
class WidgetProvider;

// Makes the home dashboard's data layer ready, once per composition root, after the first frame:
// the root's widget orchestrator with its caches open, handed to the root, and a provider for
// every dashboard module the client can show. Until it has run, the root has no orchestrator.
class AppModules {
public:
    // A completed set-up is not repeated. The orchestrator and its default cache read and wait on
    // the root's clock. parts: what the orchestrator is built over (the
    // application's own when left empty; tests give their own server and cache). A failure
    // ends the run with that error and leaves the set-up to be run again from the start, with
    // a new orchestrator.
    // The orchestrator goes with the root; a root gone before the orchestrator is made keeps none.
    static QCoro::Task<void> initialize(AppServices& root, WidgetOrchestratorParts parts = {});
    static bool isInitialized(AppServices& root);

    // The 50 providers, in the order they are registered (the orchestrator sorts them by
    // priority; among equal priorities this order stays).
    static std::vector<std::shared_ptr<WidgetProvider>> makeWidgetProviders();

private:
    static QCoro::Task<void> run(QPointer<AppServices> root, WidgetOrchestratorParts parts);
    static void registerWidgetProviders(WidgetOrchestrator& orchestrator);
};
