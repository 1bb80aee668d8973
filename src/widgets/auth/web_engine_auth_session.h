#pragma once

#include "app/web_auth_session.h"

// What the embedded browser needs settled before the application object exists: one OpenGL
// context shared by every window, and the OpenGL scene graph, unless Qt Quick draws in
// software (then the browser does too).
// Cheap on purpose: it loads none of the browser's libraries, which come in with the first
// sign-in window (see web_auth_window_plugin.h).
void prepareWebAuthBeforeApplication();

// The web-authentication window over QtWebEngine, loaded on demand from its plugin: the first
// authenticate() loads the browser, every later one reuses it.
class WebEngineAuthSession final : public WebAuthSession {
public:
    QCoro::Task<QUrl> authenticate(Options options) override;

    // Where the plugin was looked for and why it could not be used; empty while it loads.
    static QString pluginError();
};
