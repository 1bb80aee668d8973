#pragma once

#include "features/dashboard/data/widget_orchestrator.h"

#include <QCoroTask>

// Makes a widget orchestrator over parts (each part left empty takes the application's own),
// opens its cache and loads its dismissals, and connects it to the parts' notification service
// (module refreshes) and to the parts' sign-in service's sign-out (which also zeroes the parts'
// menu counts and forgets the arrangement).
// The orchestrator belongs to the application object; handing it to the composition root and
// registering the providers is the module set-up's part. When the cache cannot be opened the
// orchestrator is dropped and the failure goes to the caller.
QCoro::Task<WidgetOrchestrator*> createDashboardOrchestrator(Clock& clock, WidgetOrchestratorParts parts = {});
