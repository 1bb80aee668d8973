/*
 * Chooses the route a user lands on from a summary of the session, or from the team context when
 * no session is cached. getHomeRouteSync asks cachedSession first, which calls the reader stored
 * by setSessionReader, and homeForSession turns the summary into a route. That reader is shared by
 * the whole process, so it has to be set before the first lookup that should find a session.
 */
#include "utils/role_based_navigation.h"

#include "models/session_context.h"
#include "utils/responsive_utils.h"
#include "utils/team_context_access.h"

#include <QDebug>

#include <exception>

namespace {
RoleBasedNavigation::SessionReader& sessionReader()
{
    // Built on first use, so a setter that runs during static initialization still finds a
    // constructed object.
    static RoleBasedNavigation::SessionReader reader;
    return reader;
}
} // namespace

void RoleBasedNavigation::setSessionReader(SessionReader reader) { sessionReader() = std::move(reader); }

std::optional<SessionCapacities> RoleBasedNavigation::cachedSession()
{
    const auto& reader = sessionReader();
    // Calling an empty std::function throws, so an unset reader counts as no session.
    return reader ? reader() : std::nullopt;
}

QString RoleBasedNavigation::homeForBreakpoint()
{
    return ResponsiveUtils::isExpanded() ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home");
}

QString RoleBasedNavigation::homeForSession(const SessionCapacities& session)
{
    // An own workspace decides before memberships do: one that is not onboarded leads to
    // onboarding even with three team memberships.
    if (session.hasOwnWorkspace) {
        if (!session.ownWorkspacePresent || !session.ownWorkspaceOnboarded) return onboardingEntryLocation;
        return homeForBreakpoint();
    }
    // Without an own workspace, 0 memberships and 2 in supporterOf give the supporter home; a
    // single membership gives the breakpoint home whatever supporterOf holds.
    if (session.teamMemberships == 0) {
        return session.supporterOf > 0 ? QStringLiteral("/supporter-home") : onboardingEntryLocation;
    }
    return homeForBreakpoint();
}

SessionCapacities RoleBasedNavigation::capacitiesOf(const SessionContext& session)
{
    SessionCapacities c;
    c.hasOwnWorkspace = session.hasOwnWorkspace;
    c.ownWorkspacePresent = session.ownWorkspace.has_value();
    c.ownWorkspaceOnboarded = session.ownWorkspace && session.ownWorkspace->onboardingComplete;
    c.teamMemberships = session.teamMemberships ? int(session.teamMemberships->size()) : 0;
    c.supporterOf = int(session.supporterOf.size());
    return c;
}

QString RoleBasedNavigation::homeForSession(const SessionContext& session)
{
    return homeForSession(capacitiesOf(session));
}

QString RoleBasedNavigation::getHomeRouteSync()
{
    // An exception from the reader skips the team check as well and ends at the login route.
    try {
        if (const auto session = cachedSession()) return homeForSession(*session);
        if (const TeamContextAccess* team = TeamContextAccess::current(); team && team->hasCurrentTeam()) {
            return homeForBreakpoint();
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << "[RoleBasedNav] Error determining home route: " + QString::fromUtf8(e.what());
    }
    qDebug().noquote() << "[RoleBasedNav] No cached session - forcing re-auth";
    return QStringLiteral("/login");
}
