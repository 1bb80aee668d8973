#include "routing/role_based_navigation.h"

#include "app/app_services.h"
#include "models/session_context.h"
#include "services/auth_service.h"
#include "utils/log_categories.h"
#include "utils/responsive_utils.h"
#include "services/team_context_access.h"

#include <QHash>
#include <QStringList>

#include <exception>

namespace {
// The root whose session the rules read; none while no root is alive.
AppServices* currentRoot() { return AppServices::current(); }

// The team context of the root alive; none without a root or before the application root
// handed one in.
const TeamContextAccess* roleNavigationTeam()
{
    const AppServices* services = currentRoot();
    return services ? services->teamContext() : nullptr;
}

// The source of the root alive; none without a root.
const RoleBasedNavigation::SessionSource* currentSource()
{
    AppServices* services = currentRoot();
    return services ? &RoleBasedNavigation::sessionSource(*services) : nullptr;
}
} // namespace

RoleBasedNavigation::SessionSource& RoleBasedNavigation::sessionSource(AppServices& services)
{
    return services.made<SessionSource>();
}

std::optional<SessionCapacities> RoleBasedNavigation::cachedSession()
{
    AppServices* services = currentRoot();
    if (!services) return std::nullopt;
    const SessionSource& source = RoleBasedNavigation::sessionSource(*services);
    if (source.reader) return source.reader();
    // The session context the sign-in service keeps in memory, so that "/" and "/login" of a
    // signed-in user lead home instead of back to the login page; never fetched here.
    const std::optional<SessionContext>& session = services->auth().sessionContext();
    if (!session) return std::nullopt;
    return capacitiesOf(*session);
}

QCoro::Task<std::optional<SessionContext>> RoleBasedNavigation::fetchSession()
{
    // A copy: the fetcher handed in may be replaced while its task runs.
    const SessionSource* source = currentSource();
    const SessionFetcher fetcher = source ? source->fetcher : nullptr;
    if (fetcher) {
        std::optional<SessionContext> session = co_await fetcher();
        co_return session;
    }
    // One attempt with the request's short time-outs; without a stored token it answers at once.
    AppServices* services = currentRoot();
    if (!services) co_return std::nullopt;
    auto fetching = services->auth().fetchSessionContext();
    std::optional<SessionContext> session = co_await std::move(fetching);
    co_return session;
}

QString RoleBasedNavigation::homeForBreakpoint()
{
    return ResponsiveUtils::isExpanded() ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home");
}

QString RoleBasedNavigation::homeForSession(const SessionCapacities& session)
{
    if (session.hasOwnWorkspace) {
        if (!session.ownWorkspacePresent || !session.ownWorkspaceOnboarded) return onboardingEntryLocation;
        return homeForBreakpoint();
    }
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
    try {
        if (const auto session = cachedSession()) return homeForSession(*session);
        if (const TeamContextAccess* team = roleNavigationTeam(); team && team->hasCurrentTeam()) {
            return homeForBreakpoint();
        }
    } catch (const std::exception& e) {
        qCDebug(lcRouter).noquote() << "[RoleBasedNav] Error determining home route: " + QString::fromUtf8(e.what());
    }
    qCDebug(lcRouter).noquote() << "[RoleBasedNav] No cached session - forcing re-auth";
    return QStringLiteral("/login");
}

QCoro::Task<std::optional<QString>> RoleBasedNavigation::getHomeRoute(QPointer<QObject> context)
{
    try {
        const std::optional<SessionContext> session = co_await fetchSession();
        if (!context) co_return std::nullopt;
        if (session) co_return homeForSession(*session);
    } catch (const std::exception& e) {
        qCDebug(lcRouter).noquote() << "[RoleBasedNav] Error fetching session context: " + QString::fromUtf8(e.what());
    }
    if (!context) co_return std::nullopt;
    if (const TeamContextAccess* team = roleNavigationTeam(); team && team->hasCurrentTeam()) {
        co_return homeForBreakpoint();
    }
    qCDebug(lcRouter).noquote() << QStringLiteral("[RoleBasedNav] ⚠️ No session context - forcing re-auth");
    co_return QStringLiteral("/login");
}

bool RoleBasedNavigation::canAccessRoute(const QString& route)
{
    try {
        static const QStringList publicRoutes{"/profile", "/settings", "/notifications", "/contact"};
        if (publicRoutes.contains(route)) return true;
        const TeamContextAccess* team = roleNavigationTeam();
        if (!team || !team->hasCurrentTeam()) {
            const auto session = cachedSession();
            return session && session->hasOwnWorkspace;
        }
        static const QHash<QString, QString> permissions{
            {"/tasks", "task_view"},         {"/calendar", "calendar_view"},   {"/content", "content_management"},
            {"/associates", "team_view"},    {"/notes", "notes_management"},   {"/office", "office_access"},
            {"/analytics", "analytics_access"}, {"/contacts", "contact_management"}, {"/goals", "goals_view"},
        };
        const auto it = permissions.constFind(route);
        return it != permissions.constEnd() && team->hasPermission(*it);
    } catch (...) {
        return false;
    }
}
