#pragma once

#include "app/web_auth_session.h"

#include <QString>

// Registers the sign-in callback scheme ("<brand>-auth") with the embedded browser. Must run
// before the application object exists, together with QtWebEngineQuick::initialize().
void registerWebAuthScheme(const QString& scheme);

// The web-authentication window over QtWebEngine: an off-the-record profile (no cookies or
// storage shared with any other sign-in), and the callback scheme caught by a handler of that
// profile, so the callback URL never leaves the process and nothing is registered with the
// desktop.
class WebEngineAuthSession final : public WebAuthSession {
public:
    QCoro::Task<QUrl> authenticate(Options options) override;
};
