#pragma once

// The seam between the client and the embedded browser. The browser's libraries are large and
// only the outside sign-in window needs them, so the window lives in a plugin of its own that
// is loaded when the first such window opens; the client itself links none of them.

#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <chrono>
#include <functional>

// How one sign-in window ended: on the callback URL it caught, or without one.
struct WebAuthWindowOutcome {
    enum class End { callback, closed, timedOut, failed };
    End end = End::failed;
    QUrl callback;
    QString message;
};

class WebAuthWindowPlugin {
public:
    virtual ~WebAuthWindowPlugin() = default;
    // Opens a window on url in a private browser session that catches every request to
    // callbackScheme. done runs exactly once, from the event loop, after which the window is
    // gone (or going).
    virtual void open(const QUrl& url, const QString& callbackScheme, std::chrono::milliseconds timeout,
                      std::function<void(WebAuthWindowOutcome)> done)
        = 0;
};

#define MORVANE_WEB_AUTH_WINDOW_PLUGIN_IID "app.morvane.WebAuthWindowPlugin/1.0"
Q_DECLARE_INTERFACE(WebAuthWindowPlugin, MORVANE_WEB_AUTH_WINDOW_PLUGIN_IID)
