#include "features/dashboard/data/team_switch_flow.h"

#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "services/session_context_cache.h"
#include "storage/data_cache.h"
#include "features/dashboard/data/dashboard_log.h"

#include <QDebug>
#include <QPointer>

namespace TeamSwitchFlow {

QCoro::Task<void> flushTeamCaches(MenuCountsBus& menuCounts, PreferenceStore& cache, WidgetOrchestrator* dashboard,
                                  SessionContextCache sessionCache)
{
    const QPointer<WidgetOrchestrator> orchestrator(dashboard);
    DataCache::clearAll(cache);

    // None: the dashboard modules are not set up yet, and there is nothing of theirs to clear.
    if (orchestrator) {
        try {
            co_await orchestrator->resetForTeamSwitch();
        } catch (const std::exception& e) {
            qCDebug(lcDashboard).noquote() << "[TeamSwitch] Dashboard reset failed:" << e.what();
        }
    }

    menuCounts.resetForTeamSwitch();
    qCDebug(lcDashboard).noquote() << "[TeamSwitch] Session context dropped";
    // The cached session context was fetched for the team the user leaves.
    sessionCache.clear();
}

} // namespace TeamSwitchFlow
