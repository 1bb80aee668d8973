#pragma once

#include <QCoroTask>

// The dashboard's part of the deferred start-up: makes the widget orchestrator, opens its
// cache, stores it in the service locator and connects it to the notification service and to
// sign-out (which also zeroes the menu counts and forgets the arrangement). The providers of
// the dashboard modules register with the orchestrator afterwards. A second call does nothing.
QCoro::Task<void> initializeDashboardModules();
