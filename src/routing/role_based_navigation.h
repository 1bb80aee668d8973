#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppServices;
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

    // The cached session (none when no session is known).
    using SessionReader = std::function<std::optional<SessionCapacities>()>;
    // Fetches the session context from the server (none when it cannot be had).
    using SessionFetcher = std::function<QCoro::Task<std::optional<SessionContext>>()>;
    // What the rules of a composition root read and fetch the session through: the session
    // context the sign-in service holds and its one-attempt fetch where one is empty (a test
    // hands in its own). The rules take the root alive.
    struct SessionSource {
        SessionReader reader;
        SessionFetcher fetcher;
    };
    static SessionSource& sessionSource(AppServices& services);
    static QCoro::Task<std::optional<SessionContext>> fetchSession();

    // The role home after asking the server for the session; "/login" as the last resort.
    // None when the page that asked has gone meanwhile.
    static QCoro::Task<std::optional<QString>> getHomeRoute(QPointer<QObject> context);
    // Whether the current user may open one of the guarded areas.
    static bool canAccessRoute(const QString& route);
    static std::optional<SessionCapacities> cachedSession();
};
