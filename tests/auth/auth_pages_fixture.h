#pragma once

// What the sign-in page tests share: the sign-in fixture (client, service, state and toasts
// over the test's loopback server) plus the auth feature's pages and the application router
// over the global sign-in state, a record of every sign-in state change, and a loop that runs
// detached work to its end while moving the fake clock over the waits it asks for.

#include "auth/auth_fixture.h"

#include "features/auth/auth_feature.h"
#include "routing/app_router.h"
#include "routing/router.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class AuthPagesFixture : public AuthFixture {
public:
    AuthPagesFixture();
    ~AuthPagesFixture();

    Router& router() { return *m_router; }
    QString location() const { return m_router->currentLocation(); }

    // Processes events (advancing the fake clock whenever a wait is pending) until the
    // condition holds; false after 10 s of real time.
    bool runUntil(const std::function<bool()>& done);

    // A sign-in reply for the user; onboardingStatus when given.
    static QByteArray loginReply(const QString& onboardingStatus = {});
    // The session context of an onboarded operator.
    static QByteArray sessionReply();
    void serveSession(bool available);

    // The outside sign-in's callback with the query it carries and the state of the start URL.
    static QUrl providerCallback(const QUrl& start, const QString& params);
    // Makes `folder` the embedded browser's kept profile of the root, with a cookie store in it
    // (what makes the X sign-in offer to switch accounts); the cookie file's path, empty when it
    // could not be written.
    static QString keepBrowserProfile(AppServices& root, const QString& folder);

    // (loggedIn, postAuthInProgress) after every change of the global sign-in state.
    QList<QPair<bool, bool>> signInChanges;

private:
    std::unique_ptr<AuthFeature> m_feature;
    std::unique_ptr<Router> m_router;
    QMetaObject::Connection m_watch;
};

#include "support/json_literal.h"

// The JSON body of a recorded request.
inline Json requestBody(const loopback::Request& request) { return requestJson(request); }
