#pragma once

// The signed-in shell in the real window over the local backend's own endpoints, in-process:
// whatever the test's server is not told to answer, the backend's areas answer. For the view
// tests that link local_backend_endpoints (and its fixtures).

#include "shell_fixture.h"

#include "support/window_harness.h"

#include "local_backend.h"

#include <QDateTime>

#include <memory>

struct LocalBackendShell {
    std::unique_ptr<ShellFixture> fixture;
    std::unique_ptr<WindowHarness> window;

    // Signs in and shows the window at `location`; false (with the window's errors) when the
    // window did not load.
    bool open(const QString& location, QSize size = QSize(1280, 800))
    {
        fixture = std::make_unique<ShellFixture>();
        // The backend dates its rows by the wall clock, a moment before the client reads them.
        fixture->env.clock().set(QDateTime::currentDateTime().addSecs(30));
        fixture->signIn();
        fixture->env.server().setFallback([](const loopback::Request& request) {
            for (const char* service : {"api", "sm", "ai"}) {
                if (auto reply = LocalBackend::answer(QString::fromLatin1(service), request)) return *reply;
            }
            return loopback::Reply::empty(404);
        });
        // The views navigate through the application's navigator, as in the app.
        fixture->env.services().setNavigator(fixture->router->navigator());
        window = std::make_unique<WindowHarness>(fixture->env.services(), size);
        if (!window->window()) return false;
        fixture->router->go(location);
        return true;
    }
    void close()
    {
        window.reset();
        fixture.reset();
    }
};
