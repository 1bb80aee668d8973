#include "view_models/team_switch_flow.h"

#include "services/dashboard/menu_counts_bus.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/service_locator.h"
#include "storage/data_cache.h"
#include "services/dashboard/dashboard_log.h"

#include <QDebug>
#include <QPointer>

namespace TeamSwitchFlow {

QCoro::Task<void> flushTeamCaches(MenuCountsBus& menuCounts, PreferenceStore& cache)
{
    DataCache::clearAll(cache);

    QPointer<WidgetOrchestrator> orchestrator;
    try {
        orchestrator = qobject_cast<WidgetOrchestrator*>(ServiceLocator::instance().widgetOrchestrator());
    } catch (const std::logic_error&) {
        // The dashboard modules are not set up yet: there is nothing of theirs to clear.
    }
    if (orchestrator) {
        try {
            co_await orchestrator->resetForTeamSwitch();
        } catch (const std::exception& e) {
            qCDebug(lcDashboard).noquote() << "[TeamSwitch] Dashboard reset failed:" << e.what();
        }
    }

    menuCounts.resetForTeamSwitch();
    ServiceLocator::instance().resetForTeamSwitch();
}

} // namespace TeamSwitchFlow
