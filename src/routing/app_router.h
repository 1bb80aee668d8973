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

    // Builds the router over the whole table, attaches the navigation history to it, hands it to
    // the live root to hold as the application router and starts it at the initial location.
    // environment: whose developer pages are refused (production's, unless in a demo workspace).
    static std::unique_ptr<Router> createRouter(SignInSource source, QObject* parent = nullptr,
                                                EnvConfig::Environment environment = EnvConfig::environment());
    // The same over a root's sign-in state.
    static std::unique_ptr<Router> createRouter(AuthState& signInState, QObject* parent = nullptr);
    static SignInSource signInSourceOf(AuthState& signInState);

    // root: whose notification service is made first (none: no root alive).
    static QString getInitialLocation(AppServices* root);
    // The top-level routes, in matching order, then the shell route last. A refused route tells
    // the user on `toasts` (the root's; none: nowhere).
    static QList<RouteDef> routes(EnvConfig::Environment environment = EnvConfig::environment(), ToastQueue* toasts = nullptr);
    static RouteDef shellRoute(EnvConfig::Environment environment = EnvConfig::environment(), ToastQueue* toasts = nullptr);

    // The sign-in redirect that runs before every navigation.
    static std::optional<QString> signInRedirect(const SignInFlags& flags, const RouteState& state);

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
