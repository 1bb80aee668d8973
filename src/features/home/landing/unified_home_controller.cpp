/*
 * Restores the user's team before the narrow home is built, then makes the home context bridge
 * from the session and whichever team is active.
 */
#include "features/home/landing/unified_home_controller.h"

#include "view_models/team_context_view_model.h"

namespace {
QString unifiedHomeFallback() { return QStringLiteral("Please try again"); }
} // namespace

UnifiedHomeController::UnifiedHomeController(AppServices& services, SessionFetch fetch, QObject* parent)
    : SessionPageController(services, std::move(fetch), unifiedHomeFallback(), parent)
{
}

bool UnifiedHomeController::hasTeams() const
{
    return session() && session()->teamMemberships && !session()->teamMemberships->isEmpty();
}

QCoro::Task<void> UnifiedHomeController::prepare(SessionContext session)
{
    // The saved team, when the user has memberships and none is active yet.
    if (!session.teamMemberships || session.teamMemberships->isEmpty()) co_return;
    // A team context of another type, or a team already active, skips the restore, so a current
    // choice is not overwritten.
    auto* teams = dynamic_cast<TeamContextViewModel*>(m_services->teamContext());
    if (!teams || teams->currentTeam()) co_return;
    auto restore = teams->restoreFromStorage(std::move(session));
    co_await std::move(restore);
}

void UnifiedHomeController::ready()
{
    std::optional<SessionTeamMembership> team;
    if (auto* teams = dynamic_cast<TeamContextViewModel*>(m_services->teamContext())) team = teams->currentTeam();
    // The session is dereferenced unchecked, so this must run only once one is present. The team
    // may be empty.
    m_bridge = HomeContextBridge::make(*session(), std::move(team), std::nullopt);
}
