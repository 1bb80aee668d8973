#pragma once

#include <QUrl>

#include <functional>

// Opens a URL outside the app (browser, store). Only http and https leave the app; anything
// else is refused. The composition root owns one (the app's hands URLs to the desktop, a test's
// to its fake) and hands it to whatever opens a URL.
class UrlOpener {
public:
    // Hands a checked URL to the system; false when the system could not open it.
    using Opener = std::function<bool(const QUrl&)>;
    // open: where checked URLs go; none opens nothing (every open reports false).
    explicit UrlOpener(Opener open = {});

    // The desktop's own: the user's browser, or the app a link's scheme belongs to.
    static Opener desktop();

    // False when refused or when the system could not open it.
    bool openExternal(const QUrl& url) const;
    static bool isOpenable(const QUrl& url);
    // Opens a link of another app (an app scheme the caller has checked against its own list);
    // http and https go through openExternal. False when the system could not open it.
    bool openAppLink(const QUrl& url) const;

private:
    Opener m_open;
};
