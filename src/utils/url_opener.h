#pragma once

#include <QUrl>

#include <functional>

// Opens a URL outside the app (browser, store). Only http and https leave the app; anything
// else is refused. Tests replace the opener to record what would have been opened.
class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;
    // False when refused or when the system could not open it.
    static bool openExternal(const QUrl& url);
    static bool isOpenable(const QUrl& url);
    // Opens a link of another app (an app scheme the caller has checked against its own list);
    // http and https go through openExternal. False when the system could not open it.
    static bool openAppLink(const QUrl& url);
    // nullptr restores the system's opener.
    static void setOpenerForTests(Opener opener);
};
