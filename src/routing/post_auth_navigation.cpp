#include "routing/post_auth_navigation.h"

#include "app/app_services.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "services/team_context_access.h"
#include "utils/log_categories.h"


namespace {

std::optional<SessionTeamMembership> rememberedTeam(const PostAuthNavigation::TeamSource& teamOf,
                                                   const QList<SessionTeamMembership>& memberships)
{
    const TeamContextAccess* team = teamOf ? teamOf() : nullptr;
    const auto last = team ? team->lastLeaderId() : std::nullopt;
    if (!last) return std::nullopt;
    for (const auto& m : memberships) {
        if (m.leaderId == *last) return m;
    }
    return std::nullopt;
}

QCoro::Task<void> setCurrentTeam(const PostAuthNavigation::TeamSource& teamOf, const SessionTeamMembership& membership)
{
    if (TeamContextAccess* team = teamOf ? teamOf() : nullptr) co_await team->setCurrentTeam(membership.leaderId, membership);
}

} // namespace

QCoro::Task<QString> PostAuthNavigation::destinationFor(SessionContext session, QPointer<AppServices> root)
{
    const TeamSource team = [root]() -> TeamContextAccess* { return root ? root->teamContext() : nullptr; };
    const auto home = [&root] { return root ? RoleBasedNavigation::homeForBreakpoint(*root) : QStringLiteral("/login"); };
    const QList<SessionTeamMembership> memberships = session.teamMemberships.value_or(QList<SessionTeamMembership>());
    qCDebug(lcAuth).noquote() << "[PostAuthNav] capacities — hasOwnWorkspace=" + QString(session.hasOwnWorkspace ? "true" : "false")
                              + " teamMemberships=" + QString::number(memberships.size())
                              + " supporterOf=" + QString::number(session.supporterOf.size());

    if (session.hasOwnWorkspace) {
        if (!session.ownWorkspace || !session.ownWorkspace->onboardingComplete) {
            qCDebug(lcAuth).noquote() << "[PostAuthNav] Operator needs onboarding";
            co_return RoleBasedNavigation::onboardingEntryLocation;
        }
        if (!memberships.isEmpty()) {
            if (const auto remembered = rememberedTeam(team, memberships)) {
                qCDebug(lcAuth).noquote() << "[PostAuthNav] Operator restoring team context: " + remembered->leaderName;
                co_await setCurrentTeam(team, *remembered);
            }
            if (TeamContextAccess* current = team ? team() : nullptr) current->setAvailableTeams(memberships);
        }
        qCDebug(lcAuth).noquote() << "[PostAuthNav] Operator going to dashboard";
        co_return home();
    }
    if (session.teamMemberships && memberships.size() == 1) {
        qCDebug(lcAuth).noquote() << "[PostAuthNav] Setting team context for: " + memberships.first().leaderName;
        co_await setCurrentTeam(team, memberships.first());
        co_return home();
    }
    if (memberships.size() >= 2) {
        if (const auto remembered = rememberedTeam(team, memberships)) {
            qCDebug(lcAuth).noquote() << "[PostAuthNav] Restoring last team: " + remembered->leaderName;
            co_await setCurrentTeam(team, *remembered);
            co_return home();
        }
        qCDebug(lcAuth).noquote() << "[PostAuthNav] Showing team selector";
        co_return QStringLiteral("/team-selector");
    }
    if (!session.supporterOf.isEmpty()) {
        qCDebug(lcAuth).noquote() << "[PostAuthNav] Supporter going to supporter-home";
        co_return QStringLiteral("/supporter-home");
    }
    qCDebug(lcAuth).noquote() << "[PostAuthNav] No workspace, team or supported leader yet: onboarding";
    co_return RoleBasedNavigation::onboardingEntryLocation;
}

QCoro::Task<void> PostAuthNavigation::handlePostAuth(QPointer<QObject> context, QPointer<AppServices> root, SessionContext session)
{
    const QString destination = co_await destinationFor(std::move(session), root);
    if (!context || !root) co_return;
    if (auto* router = root->held<Router>()) router->go(destination);
}
