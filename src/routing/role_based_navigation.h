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

// Where a user belongs: the role homes that every way home in the application uses. Each rule
// reads the session, the team context and the window of the composition root it is asked for.
class RoleBasedNavigation {
public:
    // Where a user who still has to be onboarded begins or resumes onboarding.
    static inline const QString onboardingEntryLocation = QStringLiteral("/onboarding/start");

    // The role home of the root's user from cached state, without waiting.
    static QString getHomeRouteSync(AppServices& root);
    // "/dashboard" on the expanded layout of the root's window, else "/unified-home".
    static QString homeForBreakpoint(AppServices& root);
    static QString homeForBreakpoint(bool expanded);
    static QString homeForSession(AppServices& root, const SessionCapacities& session);
    static QString homeForSession(AppServices& root, const SessionContext& session);
    static SessionCapacities capacitiesOf(const SessionContext& session);

    // The cached session (none when no session is known).
    using SessionReader = std::function<std::optional<SessionCapacities>()>;
    // Fetches the session context from the server (none when it cannot be had).
    using SessionFetcher = std::function<QCoro::Task<std::optional<SessionContext>>()>;
    // What the rules of a composition root read and fetch the session through: the session
    // context the sign-in service holds and its one-attempt fetch where one is empty (a test
    // hands in its own).
    struct SessionSource {
        SessionReader reader;
        SessionFetcher fetcher;
    };
    static SessionSource& sessionSource(AppServices& services);
    // None when the root goes before the answer.
    static QCoro::Task<std::optional<SessionContext>> fetchSession(AppServices& root);

    // The role home after asking the server for the session; "/login" as the last resort.
    // None when the page that asked, or the root, has gone meanwhile.
    static QCoro::Task<std::optional<QString>> getHomeRoute(AppServices& root, QPointer<QObject> context);
    // Whether the root's user may open one of the guarded areas.
    static bool canAccessRoute(AppServices& root, const QString& route);
    static std::optional<SessionCapacities> cachedSession(AppServices& root);

private:
    static QCoro::Task<std::optional<SessionContext>> fetchSessionOf(QPointer<AppServices> root);
    static QCoro::Task<std::optional<QString>> homeRouteOf(QPointer<AppServices> root, QPointer<QObject> context);
};
