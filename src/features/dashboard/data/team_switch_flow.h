#pragma once

#include <QCoroTask>

class MenuCountsBus;
class SessionContextCache;
class PreferenceStore;
class WidgetOrchestrator;

// What a team switch clears so that nothing of the workspace the user leaves is shown in the
// next one: the data cache (in `cache`), the dashboard's module data (when the modules are set up yet), the
// menu counts (zeroed, then fetched for the new workspace) and the cached session context.
namespace TeamSwitchFlow {
// orchestrator: the root's dashboard orchestrator (none before the module set-up); sessionCache:
// the root's session-context cache. Fails only when clearing the data cache fails; the
// dashboard's reset is best effort.
QCoro::Task<void> flushTeamCaches(MenuCountsBus& menuCounts, PreferenceStore& cache, WidgetOrchestrator* orchestrator,
                                  SessionContextCache sessionCache);
} // namespace TeamSwitchFlow
