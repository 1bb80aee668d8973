/*
 * Lists the session's team memberships and carries out the pick of one. setSession() fills the
 * model, and select() copies the chosen membership into a detached coroutine that flushes caches,
 * sets the current team, refetches the menu counts and then navigates. The selecting flag spans
 * that work and blocks a second pick. The coroutine watches the controller through a QPointer,
 * because the page may close while it waits.
 */
#include "features/settings/team/team_selector_controller.h"

#include "app/navigator.h"
#include "routing/permission_utils.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "services/team_context_access.h"
#include "utils/async.h"
#include "features/dashboard/data/team_switch_flow.h"
#include "widgets/shell/team_switcher_model.h"

// The whole list is replaced inside a model reset, so views drop their old indexes and read every
// row again.
void TeamSelectorModel::setTeams(QList<SessionTeamMembership> teams)
{
    beginResetModel();
    m_teams = std::move(teams);
    endResetModel();
}

// The list is flat: a valid parent is a row, and rows have no children.
int TeamSelectorModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_teams.size()); }

QVariant TeamSelectorModel::data(const QModelIndex& index, int role) const
{
    // An invalid index, a row past the end or an unknown role gives an empty QVariant.
    if (!index.isValid() || index.row() >= m_teams.size()) return {};
    const SessionTeamMembership& m = m_teams.at(index.row());
    switch (role) {
    case LeaderNameRole: return m.leaderName;
    case LeaderEmailRole: return m.leaderEmail;
    case InitialRole: return TeamSwitcherModel::initialOf(m.leaderName);
    case RoleNameRole: return PermissionUtils::getRoleDisplayName(m.role);
    case PermissionsLabelRole: return TeamSwitcherModel::permissionsLabel(m);
    case PrimaryRole: return m.isPrimary;
    }
    return {};
}

QHash<int, QByteArray> TeamSelectorModel::roleNames() const
{
    return {{LeaderNameRole, "leaderName"}, {LeaderEmailRole, "leaderEmail"},         {InitialRole, "initial"},
            {RoleNameRole, "roleName"},     {PermissionsLabelRole, "permissionsLabel"}, {PrimaryRole, "primary"}};
}

TeamSelectorController::TeamSelectorController(TeamContextAccess* team, AppNavigator* navigator, MenuCountsBus& menuCounts,
                                               std::shared_ptr<PreferenceStore> cache, SessionContextCache sessionCache, DashboardSource dashboard,
                                               QObject* parent)
    : QObject(parent)
    , m_team(team)
    , m_navigator(navigator)
    , m_menuCounts(&menuCounts)
    , m_cache(std::move(cache))
    , m_sessionCache(std::move(sessionCache))
    , m_dashboard(std::move(dashboard))
{
}

void TeamSelectorController::showSession(const QVariant& session)
{
    // A value of another type is ignored and leaves the present list as it was.
    if (session.canConvert<SessionContext>()) setSession(session.value<SessionContext>());
}

void TeamSelectorController::setSession(const SessionContext& session)
{
    // A session without memberships gives an empty list, which makes the empty property true.
    m_model.setTeams(session.teamMemberships.value_or(QList<SessionTeamMembership>()));
    Q_EMIT teamsChanged();
}

void TeamSelectorController::select(int row)
{
    // With three teams, rows 0 to 2 are accepted; -1 and 3 are ignored.
    if (m_selecting || !m_team || row < 0 || row >= m_model.rowCount()) return;
    m_selecting = true;
    Q_EMIT selectingChanged();
    if (!m_menuCounts) return;
    // Everything arrives as parameters, not captures: a coroutine copies its parameters into its
    // frame, while captures would die with the temporary lambda at the first suspension. The
    // membership is a copy too, so a list replaced meanwhile does not change the pick.
    detach([](QPointer<TeamSelectorController> self, TeamContextAccess* team, QPointer<MenuCountsBus> menuCounts,
              std::shared_ptr<PreferenceStore> cache, SessionContextCache sessionCache, WidgetOrchestrator* dashboard,
              SessionTeamMembership membership) -> QCoro::Task<void> {
        try {
            // Nothing cached for the workspace the user signed in to may show in the one picked.
            co_await TeamSwitchFlow::flushTeamCaches(*menuCounts, *cache, dashboard, sessionCache);
            co_await team->setCurrentTeam(membership.leaderId, membership);
            // The flush fetched the menu's counts while the old workspace was still current.
            if (menuCounts) menuCounts->refetchForWorkspace();
        } catch (...) {
            // The flag is cleared before the exception goes on, so the user can pick again after a
            // failure.
            if (self) {
                self->m_selecting = false;
                Q_EMIT self->selectingChanged();
            }
            throw;
        }
        // With the page gone the team change stands, but nothing navigates away from where the
        // user is now.
        if (!self) co_return;
        self->m_selecting = false;
        Q_EMIT self->selectingChanged();
        if (self->m_navigator) self->m_navigator->go(QStringLiteral("/team-member-home"));
    }(QPointer<TeamSelectorController>(this), m_team, m_menuCounts, m_cache, m_sessionCache, m_dashboard ? m_dashboard() : nullptr,
      m_model.teams().at(row)), QStringLiteral("[TeamSelectorPage] select"));
}
