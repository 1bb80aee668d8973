// The browser plugin's one object: the outside sign-in window (widgets/auth/web_view/) and the
// side panel's web view (features/side_panel/panel/media/web_engine/). It sits with the entries,
// above both, since the kit's sign-in and the panel's feature know nothing of each other.

#include "features/side_panel/panel/media/web_engine/panel_web_engine_view.h"
#include "widgets/auth/web_auth_window_plugin.h"
#include "widgets/auth/web_view/web_view_auth_window.h"

#include <QObject>

class WebViewAuthWindowPlugin : public QObject, public WebAuthWindowPlugin, public PanelWebViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MORVANE_WEB_AUTH_WINDOW_PLUGIN_IID)
    Q_INTERFACES(WebAuthWindowPlugin PanelWebViewPlugin)
public:
    std::unique_ptr<PanelWebViewHandle> createPanelWebView(QQuickItem* host, const PanelWebViewSettings& settings,
                                                           PanelWebViewHooks hooks) override
    {
        return createPanelWebEngineView(host, settings, std::move(hooks));
    }

    void open(const QUrl& url, const QString& callbackScheme, std::chrono::milliseconds timeout,
              std::function<void(WebAuthWindowOutcome)> done) override
    {
        openSignInWebWindow(url, callbackScheme, timeout, std::move(done));
    }
};

#include "web_view_plugin_main.moc"
