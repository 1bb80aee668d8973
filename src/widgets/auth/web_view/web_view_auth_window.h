#pragma once

// The outside sign-in window over QtWebEngine (web_view_auth_window.cpp), opened by the browser
// plugin's object (web_view_plugin_main.cpp).

#include "widgets/auth/web_auth_window_plugin.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

// Opens the window on the URL; `done` is called once, with the callback URL or the reason none came.
void openSignInWebWindow(const QUrl& url, const QString& callbackScheme, std::chrono::milliseconds timeout,
                         std::function<void(WebAuthWindowOutcome)> done);
