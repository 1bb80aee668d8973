#pragma once

#include "routing/router.h"
#include "app/app_root_values.h"
#include "config/env_config.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class FileLogger;
class AuthState;
class ToastQueue;

// What the router reads of the global sign-in state.
struct SignInFlags {
    bool loggedIn = false;
    bool postAuthInProgress = false;
};

// The application's route table and the router built from it.
class AppRouter {
public:
    // Where the sign-in state comes from: its current flags, and the object whose change
    // signal makes every router run its redirects again.
    struct SignInSource {
        std::function<SignInFlags()> flags;
        QObject* notifier = nullptr;
        const char* changedSignal = nullptr; // SIGNAL(...) form
    };

    // Builds the router over the whole table of the root, attaches the root's navigation history
    // to it, hands it to the root to hold as the application router and starts it at the
    // initial location. environment: whose developer pages are refused (production's, unless in
    // a demo workspace).
    static std::unique_ptr<Router> createRouter(AppServices& root, SignInSource source, QObject* parent = nullptr,
                                                EnvConfig::Environment environment = EnvConfig::environment());
    // The same over the root's sign-in state.
    static std::unique_ptr<Router> createRouter(AppServices& root, QObject* parent = nullptr);
    static SignInSource signInSourceOf(AuthState& signInState);

    // root: whose notification service is made first (none: no root alive).
    static QString getInitialLocation(AppServices* root);
    // The top-level routes, in matching order, then the shell route last, as the root's window,
    // team and session make them (read when a redirect runs).
    static QList<RouteDef> routes(AppServices& root, EnvConfig::Environment environment = EnvConfig::environment());
    static RouteDef shellRoute(AppServices& root, EnvConfig::Environment environment = EnvConfig::environment());
    // Puts the permission guard of the root's active team in front of every guarded route; a
    // refused route tells the user on the root's toasts.
    static void guard(QList<RouteDef>& routes, AppServices& root);

    // The sign-in redirect that runs before every navigation, to the role home of the root's user.
    static std::optional<QString> signInRedirect(AppServices& root, const SignInFlags& flags, const RouteState& state);
    // The same to the home `home` gives, asked only when the redirect goes home; a redirect to the
    // sign-in page is written to log (none: a router without a root, which has no log).
    static std::optional<QString> signInRedirectHome(const std::function<QString()>& home, const SignInFlags& flags,
                                                     const RouteState& state, const FileLogger* log);

    // The approvals rewrite of "/broadcast/notifications" and "/pending-actions".
    static QString approvalsRewrite(const RouteState& state);
};

// Navigation for code outside any page (the HTTP client's error handling, notification
// routing): goes to the location on whichever router the root holds at that moment, so a
// rebuilt router is followed without handing it over again. The root outlives the navigator.
class AppRouterNavigator : public AppNavigator {
    Q_OBJECT
public:
    explicit AppRouterNavigator(const AppServices& root, QObject* parent = nullptr);
    void go(const QString& location) override;
    bool mayLeave() override;

private:
    const AppServices& m_root;
};
