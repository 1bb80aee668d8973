#pragma once

// The navigation drawer of the narrow layouts: its rows (the guarded areas only for users
// allowed them), the navigation that follows a row once the drawer has closed, the legal pages
// in the browser and signing out.

#include <QObject>
#include <QQmlParserStatus>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppServices;
class AuthService;

class AppDrawerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    static constexpr const char* kSignOutReason = "user_manual_drawer";
    static constexpr int kNavigationDelayMs = 200;

    using QObject::QObject;

    // The sign-out goes through the session service of the engine's composition root, and links
    // open through its URL opener.
    void classBegin() override;
    void componentComplete() override {}

    // The rows under "NAVIGATION", read at each call: maps with label, icon and route.
    Q_INVOKABLE static QVariantList navigationRows();
    // The rows under "LEGAL & INFO": maps with label, glyph and url.
    Q_INVOKABLE static QVariantList legalRows();
    // Navigates (replacing) to the route a moment after the drawer closed, through the router
    // taken now, so it runs even when the drawer is gone by then.
    Q_INVOKABLE static void navigateAfterClose(const QString& route);
    // Opens the address in the browser; "Could not open link" when the system cannot.
    Q_INVOKABLE void openExternal(const QString& url);
    // Signs out; signOutFinished reports the outcome. After a success the app goes to "/login"
    // on the next turn of the event loop while this model is still there.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void signOutFinished(bool ok);

private:
    QPointer<AuthService> m_auth;
    QPointer<AppServices> m_root;
};
