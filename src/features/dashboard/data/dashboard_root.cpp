/*
 * Gives the dashboard's objects their own types back: the root holds the counts in a per-type slot
 * and the orchestrator as a plain QObject.
 */
#include "features/dashboard/data/dashboard_root.h"

#include "app/app_services.h"
#include "net/dio_client.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/widget_orchestrator.h"

#include <memory>

namespace {
// The root's slot of the counts: empty until they are first asked for.
struct RootMenuCounts {
    std::unique_ptr<MenuCountsBus> bus;
};
} // namespace

namespace DashboardRoot {

MenuCountsBus& menuCounts(AppServices& root)
{
    RootMenuCounts& slot = root.made<RootMenuCounts>();
    // The slot starts out empty, so the first call builds the bus; later calls return that same
    // one.
    if (!slot.bus) slot.bus = std::make_unique<MenuCountsBus>(root.http().sharedEngine(), root.entityRefresh());
    return *slot.bus;
}

// The cast gives null for an absent object and for one of another class.
WidgetOrchestrator* orchestrator(const AppServices& root) { return qobject_cast<WidgetOrchestrator*>(root.dashboardOrchestrator()); }

QCoro::Task<WidgetOrchestrator*> orchestratorReady(const AppServices& root)
{
    co_return qobject_cast<WidgetOrchestrator*>(co_await root.dashboardOrchestratorReady());
}

} // namespace DashboardRoot
