#pragma once

// The side panel's web view as its QML views place it: it brings in the embedded browser's
// plugin when the first one is made (so a start maps none of the browser's libraries), and
// makes a new web view, loading from scratch, whenever its key changes or it turns active.
// Scripts reach the page through it (PanelWebPage). Without the browser it reports one failed
// load and says why in `failure`.

#include "features/side_panel/bridges/web_view_controller.h"
#include "features/side_panel/panel_media/panel_web_page.h"

#include <QHash>

#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PanelWebViewHandle;

class PanelWebView : public QQuickItem, public PanelWebPage, public WebViewController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY settingsChanged)
    Q_PROPERTY(QString viewKey READ viewKey WRITE setViewKey NOTIFY settingsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY settingsChanged)
    Q_PROPERTY(QVariantList userScripts READ userScripts WRITE setUserScripts NOTIFY settingsChanged)
    Q_PROPERTY(bool mediaWithoutGesture READ mediaWithoutGesture WRITE setMediaWithoutGesture NOTIFY settingsChanged)
    // Shown under baseUrl in place of loading url while not empty.
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY settingsChanged)
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY settingsChanged)
    // The page may call the handlers registered here (registerHandler); set before the page loads.
    Q_PROPERTY(bool scriptHandlers READ scriptHandlers WRITE setScriptHandlers NOTIFY settingsChanged)
    Q_PROPERTY(bool keyboardFocus READ keyboardFocus WRITE setKeyboardFocus NOTIFY settingsChanged)
    // The main frame never leaves the page it was opened on (navigationRefused reports each try).
    Q_PROPERTY(bool stayOnPage READ stayOnPage WRITE setStayOnPage NOTIFY settingsChanged)
    // Origins beside the page's own that its frames may show (another port of the page's host).
    Q_PROPERTY(QStringList alsoAllowedOrigins READ alsoAllowedOrigins WRITE setAlsoAllowedOrigins NOTIFY settingsChanged)
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY pageChanged)
public:
    explicit PanelWebView(QQuickItem* parent = nullptr);
    ~PanelWebView() override;

    QString url() const { return m_url; }
    void setUrl(const QString& url);
    QString viewKey() const { return m_key; }
    void setViewKey(const QString& key);
    bool active() const { return m_active; }
    void setActive(bool active);
    QVariantList userScripts() const { return m_scripts; }
    void setUserScripts(const QVariantList& scripts);
    bool mediaWithoutGesture() const { return m_mediaWithoutGesture; }
    void setMediaWithoutGesture(bool on);
    QString html() const { return m_html; }
    void setHtml(const QString& html);
    QString baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString& url);
    bool scriptHandlers() const { return m_scriptHandlers; }
    void setScriptHandlers(bool on);
    bool keyboardFocus() const { return m_keyboardFocus; }
    void setKeyboardFocus(bool on);
    bool stayOnPage() const { return m_stayOnPage; }
    void setStayOnPage(bool on);
    QStringList alsoAllowedOrigins() const { return m_alsoAllowed; }
    void setAlsoAllowedOrigins(const QStringList& origins);
    bool hasPage() const { return m_handle != nullptr; }
    QString failure() const { return m_failure; }

    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;
    void registerHandler(const QString& name, Handler handler) override;
    Q_INVOKABLE void reload() override;
    QUrl currentUrl() const override;

Q_SIGNALS:
    void settingsChanged();
    void pageChanged();
    // A new web view exists (this item is the page the scripts go to).
    void created(QObject* page);
    void loadStopped();
    // A failed load of the main frame; httpStatus 0 when it was not an HTTP error.
    void loadFailed(int httpStatus);
    void navigationRefused(const QString& url);
    void rendererTerminated();

protected:
    void componentComplete() override;

private:
    // A new web view for the present settings, on the next turn of the event loop (several
    // settings change together).
    void scheduleRebuild();
    void rebuild();

    QString m_url;
    QString m_key;
    bool m_active = true;
    QVariantList m_scripts;
    bool m_mediaWithoutGesture = false;
    QString m_html;
    QString m_baseUrl;
    bool m_scriptHandlers = false;
    bool m_keyboardFocus = false;
    bool m_stayOnPage = false;
    QStringList m_alsoAllowed;
    QHash<QString, Handler> m_handlers;
    QString m_failure;
    QString m_builtKey;
    bool m_rebuildQueued = false;
    std::unique_ptr<PanelWebViewHandle> m_handle;
};
