#pragma once

// The application's router and window for a view test of a signed-in user with an own,
// onboarded workspace: what the page tests over the shell start from and end with.

#include "app/app_services.h"
#include "app/auth_state.h"
#include "features/shell/shell_feature.h"
#include "models/session_context.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "support/window_harness.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"

#include <QTest>

#include <memory>

// The application's router (and the shell's page it shows) alone, for tests that need no window.
struct SignedInRouter {
    // The shell's page, made over the root as in the app.
    std::unique_ptr<ShellFeature> shell;
    std::unique_ptr<Router> router;
    QPointer<AppServices> root;

    // The router starts signed out, as at start-up, over the test's composition root `services`
    // (which reads the session above); signIn() then tells it of the session.
    void start(AppServices& services)
    {
        root = &services;
        // Signed out, as at start-up, whatever an earlier start left.
        services.authState().setAuthenticated(false);
        RoleBasedNavigation::sessionSource(services).reader = [] {
            SessionCapacities s;
            s.hasOwnWorkspace = s.ownWorkspacePresent = s.ownWorkspaceOnboarded = true;
            return std::optional<SessionCapacities>(s);
        };
        shell = std::make_unique<ShellFeature>(services);
        router = AppRouter::createRouter(services);
    }
    void signIn() { root->authState().setAuthenticated(true); }
    void stop()
    {
        router.reset();
        shell.reset();
    }
};

struct SignedInShell : SignedInRouter {
    std::unique_ptr<WindowHarness> window;

    // Over the test's composition root; false (with the window's errors) when the window did not load.
    bool open(AppServices& services, QSize size)
    {
        start(services);
        window = std::make_unique<WindowHarness>(services, size);
        if (!window->window()) return false;
        signIn();
        return true;
    }
    void close()
    {
        if (root) AppTheme::of(*root).setDark(false);
        window.reset();
        stop();
    }
};
