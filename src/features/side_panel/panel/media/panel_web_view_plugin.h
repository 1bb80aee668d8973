#pragma once

// The side panel's side of the embedded browser's plugin (app/web_view_plugin.h): a web view
// that shows one page the assistant made (a deck, a PDF) and nothing else. It runs in an
// off-the-record profile of its own (no cookies, storage or cache shared with the app or any
// other view, nothing kept on disk), refuses new windows, permissions and downloads, reads no
// local files, and refuses every navigation away from the origin of the page it was opened on.

#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QList>
#include <QVariantList>
#include <QtPlugin>

#include <functional>
#include <memory>

struct PanelWebViewSettings {
    QUrl url;
    // Maps of "name", "sourceCode" and "injectionPoint" ("DocumentCreation", the default, or
    // "DocumentReady"); they run in the main frame's own world.
    QVariantList userScripts;
    bool mediaWithoutGesture = false;
    // When set, the view shows this text under baseUrl (whose origin the page then keeps) in
    // place of loading url.
    QString html;
    QUrl baseUrl;
    // A channel to the page, set before its first load, with the host object's
    // callHandler(name, ...args) injected at document creation (see hooks.handlerCalled).
    bool scriptHandlers = false;
    // The page takes the keyboard when clicked (an editor); otherwise keys stay with the host.
    bool keyboardFocus = false;
    // The main frame keeps the page it was opened on (see allowsStayingNavigation): an editor.
    bool stayOnPage = false;
    // Further origins (scheme, host and port) that frames of the page may show beside its own:
    // a viewer page framing a stream served from another port of its host.
    QList<QUrl> alsoAllowed;
};

// What the web view reports, from the event loop, while its handle lives.
struct PanelWebViewHooks {
    std::function<void()> loadStopped;
    // A failed load of the main frame: its HTTP status, 0 when the failure was not an HTTP one.
    std::function<void(int httpStatus)> loadFailed;
    std::function<void(const QUrl& refused)> navigationRefused;
    // A page script's callHandler(name, ...args); the answer resolves its promise.
    std::function<QVariant(const QString& name, const QVariantList& arguments)> handlerCalled;
    // The page's renderer process ended (crashed or was killed); the view shows nothing until
    // it is reloaded.
    std::function<void()> rendererTerminated;
};

class PanelWebViewHandle {
public:
    // Takes the web view and its profile down.
    virtual ~PanelWebViewHandle() = default;
    // done gets the script's result (invalid for null or undefined), never after the handle went.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    virtual void reload() = 0;
    // The address the main frame shows now.
    virtual QUrl currentUrl() const = 0;
};

class PanelWebViewPlugin {
public:
    virtual ~PanelWebViewPlugin() = default;
    // A web view filling host (in host's QML engine) that loads settings.url.
    virtual std::unique_ptr<PanelWebViewHandle> createPanelWebView(QQuickItem* host, const PanelWebViewSettings& settings,
                                                                   PanelWebViewHooks hooks)
        = 0;
};

#define MORVANE_PANEL_WEB_VIEW_PLUGIN_IID "app.morvane.PanelWebViewPlugin/1.3"
Q_DECLARE_INTERFACE(PanelWebViewPlugin, MORVANE_PANEL_WEB_VIEW_PLUGIN_IID)

namespace panel_web_view {
// Whether the view follows a navigation of its page: the main frame stays on the page's origin
// (scheme, host and port) or a blank page; a frame inside it may also show what the browser
// makes itself (about:, data:, blob:, the built-in PDF viewer) but no other site.
inline bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(scheme == QLatin1String("https") ? 443 : 80) == b.port(b.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

inline bool allowsNavigation(const QUrl& pageUrl, const QUrl& target, bool mainFrame, const QList<QUrl>& alsoAllowed = {})
{
    const QString scheme = target.scheme().toLower();
    if (target.toString() == QLatin1String("about:blank")) return true;
    const bool browserOwn = scheme == QLatin1String("about") || scheme == QLatin1String("data") || scheme == QLatin1String("blob")
        || scheme == QLatin1String("chrome-extension");
    if (browserOwn) return !mainFrame;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    if (sameOrigin(pageUrl, target)) return true;
    for (const QUrl& origin : alsoAllowed) {
        if (sameOrigin(origin, target)) return true;
    }
    return false;
}

// The same for a view that keeps its page: its main frame shows only the page itself (its
// fragment may change), and the text the view was handed in place of a URL (a data: address)
// loads when the view asks for it, never from a link, a form or a redirect (fromPage).
inline bool allowsStayingNavigation(const QUrl& pageUrl, const QUrl& target, bool mainFrame, bool fromPage)
{
    if (!mainFrame) return allowsNavigation(pageUrl, target, false);
    if (target.adjusted(QUrl::RemoveFragment) == pageUrl.adjusted(QUrl::RemoveFragment)) return true;
    return !fromPage && target.scheme().toLower() == QLatin1String("data");
}
} // namespace panel_web_view
