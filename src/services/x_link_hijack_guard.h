#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

// Whether the installed X app would capture the sign-in links (the callback would then never
// reach this client). No desktop app can do that, so both answers are false here.
class OAuthLinkCheckService {
public:
    static QCoro::Task<bool> willHijackTwitterOAuth();
    // Opens the X app's settings for opening links by default; whether they opened.
    static QCoro::Task<bool> openTwitterLinkSettings();
};

// Stops an X sign-in or connection before it starts when the X app would capture its links.
class XLinkHijackGuard {
public:
    // True when the caller may go on with the sign-in or connection.
    static QCoro::Task<bool> guardOrProceed(QString provider);
};

// Wipes the embedded web view's stored browsing data so that the next web sign-in starts
// without the cookies of an earlier one. Never throws.
class WindowsAuthWebviewReset {
public:
    static QCoro::Task<void> clear();
    // The folder the embedded browser keeps its profile in.
    static QString profilePath();
    // Tests point it at a folder of their own.
    static void setProfilePathForTests(const QString& path);
};
