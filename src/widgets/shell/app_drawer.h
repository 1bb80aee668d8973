#pragma once

// The navigation drawer of the narrow layouts: its rows (the guarded areas only for users
// allowed them), the navigation that follows a row once the drawer has closed, the legal pages
// in the browser and signing out.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppServices;
template <class T>
struct RootMade;
class QJSEngine;
class QQmlEngine;

// The root's one (QML: `AppDrawerModel`, a singleton): every page's drawer signs out through
// that root's session service and navigates through its navigator.
class AppDrawerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr const char* kSignOutReason = "user_manual_drawer";
    static constexpr int kNavigationDelayMs = 200;

    static AppDrawerModel& of(AppServices& services);
    static AppDrawerModel* create(QQmlEngine* engine, QJSEngine*);

    // The rows under "NAVIGATION" for the root's user, read at each call: maps with label, icon
    // and route.
    Q_INVOKABLE QVariantList navigationRows() const;
    // The rows under "LEGAL & INFO": maps with label, glyph and url.
    Q_INVOKABLE static QVariantList legalRows();
    // Navigates (replacing) to the route a moment after the drawer closed, through the navigator
    // taken now, so it runs even when the drawer is gone by then.
    Q_INVOKABLE void navigateAfterClose(const QString& route);
    // Opens the address in the browser; "Could not open link" when the system cannot.
    Q_INVOKABLE void openExternal(const QString& url);
    // Signs out; signOutFinished reports the outcome. After a success the app goes to "/login"
    // on the next turn of the event loop while the root is still there.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void signOutFinished(bool ok);

private:
    friend struct RootMade<AppDrawerModel>;
    AppDrawerModel() = default;
    AppServices* m_services = nullptr;
};
