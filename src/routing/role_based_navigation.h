#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

struct SessionContext;

// What the role-home rules read of a session: whether the user has an own workspace and
// whether it is onboarded, and in how many teams and for how many leaders the user works.
struct SessionCapacities {
    bool hasOwnWorkspace = false;
    bool ownWorkspacePresent = false;
    bool ownWorkspaceOnboarded = false;
    int teamMemberships = 0;
    int supporterOf = 0;
};

// Where a user belongs: the role homes that every way home in the application uses.
class RoleBasedNavigation {
public:
    // Where a user who still has to be onboarded begins or resumes onboarding.
    static inline const QString onboardingEntryLocation = QStringLiteral("/onboarding/start");

    // The role home of the current user from cached state, without waiting.
    static QString getHomeRouteSync();
    // "/dashboard" on the expanded layout, else "/unified-home".
    static QString homeForBreakpoint();
    static QString homeForSession(const SessionCapacities& session);
    static QString homeForSession(const SessionContext& session);
    static SessionCapacities capacitiesOf(const SessionContext& session);

    // The cached session (none when no session is known): by default the session context the
    // sign-in service holds; a test may install its own reader.
    using SessionReader = std::function<std::optional<SessionCapacities>()>;
    // Fetches the session context from the server (none when it cannot be had): by default the
    // sign-in service's one-attempt fetch; a test may install its own.
    using SessionFetcher = std::function<QCoro::Task<std::optional<SessionContext>>()>;
    static void setSessionFetcher(SessionFetcher fetcher);
    static QCoro::Task<std::optional<SessionContext>> fetchSession();

    // The role home after asking the server for the session; "/login" as the last resort.
    // None when the page that asked has gone meanwhile.
    static QCoro::Task<std::optional<QString>> getHomeRoute(QPointer<QObject> context);
    // Whether the current user may open one of the guarded areas.
    static bool canAccessRoute(const QString& route);
    static void setSessionReader(SessionReader reader);
    static std::optional<SessionCapacities> cachedSession();
};
