#pragma once

// The dashboard's objects of one composition root. The root keeps them without knowing their
// types: the menu badge counts in its made<T>() slots, the orchestrator as the QObject it holds
// (AppServices::dashboardOrchestrator). So each root, and each test's, has its own, made on
// first use and gone with the root, and the core links nothing of the dashboard.

#include <QCoroTask>

class AppServices;
class MenuCountsBus;
class WidgetOrchestrator;

namespace DashboardRoot {
// The root's menu badge counts: made at the first call, over the root's HTTP engine and entity
// bus (which outlive it).
MenuCountsBus& menuCounts(AppServices& root);
// The orchestrator the module set-up handed the root; null before that.
WidgetOrchestrator* orchestrator(const AppServices& root);
// Completes once the orchestrator is handed in (at once when it is); with null when the root
// goes first.
QCoro::Task<WidgetOrchestrator*> orchestratorReady(const AppServices& root);
} // namespace DashboardRoot
