/*
 * Turns what is known of a user into the location of a home. Both ways in share the same rules:
 * getHomeRouteSync() reads the cached session and getHomeRoute() first awaits a fetch, then each
 * hands the result to homeForSession(), which works on the small SessionCapacities. Where no
 * session is found, a current team still leads to the layout's home, and "/login" comes last. The
 * coroutines hold the root through a QPointer, because it may be destroyed while they are
 * suspended. canAccessRoute() stands beside this and answers from the team's permissions or,
 * without a current team, from the cached session.
 */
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

RoleBasedNavigation::SessionSource& RoleBasedNavigation::sessionSource(AppServices& services)
{
    return services.made<SessionSource>();
}

std::optional<SessionCapacities> RoleBasedNavigation::cachedSession(AppServices& root)
{
    const SessionSource& source = RoleBasedNavigation::sessionSource(root);
    // A reader that is set decides alone: when it answers nothing, the sign-in service is not
    // asked as well.
    if (source.reader) return source.reader();
    // The session context the sign-in service keeps in memory, so that "/" and "/login" of a
    // signed-in user lead home instead of back to the login page; never fetched here.
    const std::optional<SessionContext>& session = root.auth().sessionContext();
    if (!session) return std::nullopt;
    return capacitiesOf(*session);
}

QCoro::Task<std::optional<SessionContext>> RoleBasedNavigation::fetchSession(AppServices& root)
{
    // The reference becomes a QPointer before the coroutine starts, since a reference kept in its
    // frame could dangle after a suspension.
    return fetchSessionOf(QPointer<AppServices>(&root));
}

QCoro::Task<std::optional<SessionContext>> RoleBasedNavigation::fetchSessionOf(QPointer<AppServices> root)
{
    if (!root) co_return std::nullopt;
    // A copy: the fetcher handed in may be replaced while its task runs.
    const SessionFetcher fetcher = sessionSource(*root).fetcher;
    if (fetcher) {
        std::optional<SessionContext> session = co_await fetcher();
        co_return session;
    }
    // One attempt with the request's short time-outs; without a stored token it answers at once.
    auto fetching = root->auth().fetchSessionContext();
    // The root is not touched after this await, so it needs no second check here; callers that go
    // on using it check for themselves.
    std::optional<SessionContext> session = co_await std::move(fetching);
    co_return session;
}

QString RoleBasedNavigation::homeForBreakpoint(bool expanded)
{
    return expanded ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home");
}

QString RoleBasedNavigation::homeForBreakpoint(AppServices& root)
{
    return homeForBreakpoint(ResponsiveUtils::isExpandedWidth(root.made<WindowWidth>().value));
}

QString RoleBasedNavigation::homeForSession(AppServices& root, const SessionCapacities& session)
{
    if (session.hasOwnWorkspace) {
        // An own workspace comes before everything else: a user with an unfinished one and three
        // team memberships is still sent to onboarding.
        if (!session.ownWorkspacePresent || !session.ownWorkspaceOnboarded) return onboardingEntryLocation;
        return homeForBreakpoint(root);
    }
    // Without an own workspace, teams outrank supporting: 0 teams and 2 leaders give
    // "/supporter-home", 0 and 0 give onboarding, 1 team and 2 leaders give the layout's home.
    if (session.teamMemberships == 0) {
        return session.supporterOf > 0 ? QStringLiteral("/supporter-home") : onboardingEntryLocation;
    }
    return homeForBreakpoint(root);
}

SessionCapacities RoleBasedNavigation::capacitiesOf(const SessionContext& session)
{
    SessionCapacities c;
    c.hasOwnWorkspace = session.hasOwnWorkspace;
    c.ownWorkspacePresent = session.ownWorkspace.has_value();
    // The presence test must come first, as an empty optional may not be dereferenced; an absent
    // workspace counts as not onboarded.
    c.ownWorkspaceOnboarded = session.ownWorkspace && session.ownWorkspace->onboardingComplete;
    // A membership list that is absent counts like an empty one, so the rules see 0 in both cases.
    c.teamMemberships = session.teamMemberships ? int(session.teamMemberships->size()) : 0;
    c.supporterOf = int(session.supporterOf.size());
    return c;
}

QString RoleBasedNavigation::homeForSession(AppServices& root, const SessionContext& session)
{
    return homeForSession(root, capacitiesOf(session));
}

QString RoleBasedNavigation::getHomeRouteSync(AppServices& root)
{
    try {
        // A cached session settles the answer even when it leads to onboarding; the team below
        // counts only when there is no session.
        if (const auto session = cachedSession(root)) return homeForSession(root, *session);
        if (const TeamContextAccess* team = root.teamContext(); team && team->hasCurrentTeam()) {
            return homeForBreakpoint(root);
        }
    } catch (const std::exception& e) {
        qCDebug(lcRouter).noquote() << "[RoleBasedNav] Error determining home route: " + QString::fromUtf8(e.what());
    }
    qCDebug(lcRouter).noquote() << "[RoleBasedNav] No cached session - forcing re-auth";
    return QStringLiteral("/login");
}

QCoro::Task<std::optional<QString>> RoleBasedNavigation::getHomeRoute(AppServices& root, QPointer<QObject> context)
{
    return homeRouteOf(QPointer<AppServices>(&root), std::move(context));
}

QCoro::Task<std::optional<QString>> RoleBasedNavigation::homeRouteOf(QPointer<AppServices> root, QPointer<QObject> context)
{
    try {
        std::optional<SessionContext> session;
        if (root) {
            auto fetching = fetchSessionOf(root);
            session = co_await std::move(fetching);
        }
        // Either may have gone during the await. An empty answer differs from "/login": the caller
        // then has nowhere to go, instead of being sent to sign in.
        if (!context || !root) co_return std::nullopt;
        if (session) co_return homeForSession(*root, *session);
    } catch (const std::exception& e) {
        // A failed fetch is not the end: control falls through to the team context below.
        qCDebug(lcRouter).noquote() << "[RoleBasedNav] Error fetching session context: " + QString::fromUtf8(e.what());
    }
    // Repeated because an exception skips the check inside the try block, and it too can arrive
    // after a suspension.
    if (!context || !root) co_return std::nullopt;
    if (const TeamContextAccess* team = root->teamContext(); team && team->hasCurrentTeam()) {
        co_return homeForBreakpoint(*root);
    }
    qCDebug(lcRouter).noquote() << QStringLiteral("[RoleBasedNav] ⚠️ No session context - forcing re-auth");
    co_return QStringLiteral("/login");
}

bool RoleBasedNavigation::canAccessRoute(AppServices& root, const QString& route)
{
    try {
        static const QStringList publicRoutes{"/profile", "/settings", "/notifications", "/contact"};
        // Whole strings are compared, so "/settings" is found here but "/settings/x" goes on to
        // the checks below.
        if (publicRoutes.contains(route)) return true;
        const TeamContextAccess* team = root.teamContext();
        // Without a current team the route itself no longer matters: the own workspace of the
        // cached session decides, and no session means no.
        if (!team || !team->hasCurrentTeam()) {
            const auto session = cachedSession(root);
            return session && session->hasOwnWorkspace;
        }
        static const QHash<QString, QString> permissions{
            {"/tasks", "task_view"},         {"/calendar", "calendar_view"},   {"/content", "content_management"},
            {"/associates", "team_view"},    {"/notes", "notes_management"},   {"/office", "office_access"},
            {"/analytics", "analytics_access"}, {"/contacts", "contact_management"}, {"/goals", "goals_view"},
        };
        const auto it = permissions.constFind(route);
        // With a current team, a route that the table lacks is refused, whether or not the user
        // has an own workspace.
        return it != permissions.constEnd() && team->hasPermission(*it);
    } catch (...) {
        // Whatever is thrown, also what does not derive from std::exception, ends as a refusal.
        return false;
    }
}
