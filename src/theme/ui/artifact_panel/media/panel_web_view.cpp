/*
 * An item that hosts a web page made by a plugin and replaces it when its address, key or active
 * state changes. The setters queue one rebuild, which compares a combined key with the last one
 * built, drops the old handle and asks the plugin for a new page. What happens in the page comes
 * back through hooks and leaves as signals.
 */
#include "theme/ui/artifact_panel/media/panel_web_view.h"

#include "app/web_view_plugin.h"
#include "theme/ui/artifact_panel/media/panel_web_view_plugin.h"
#include "utils/log_categories.h"

#include <QPointer>

PanelWebView::PanelWebView(QQuickItem* parent)
    : QQuickItem(parent)
{
    // This item paints nothing itself; the page is drawn by the plugin's view.
    setFlag(ItemHasContents, false);
}

PanelWebView::~PanelWebView() = default;

void PanelWebView::setUrl(const QString& url)
{
    if (m_url == url) return;
    m_url = url;
    Q_EMIT settingsChanged();
    scheduleRebuild();
}

void PanelWebView::setViewKey(const QString& key)
{
    if (m_key == key) return;
    m_key = key;
    Q_EMIT settingsChanged();
    scheduleRebuild();
}

void PanelWebView::setActive(bool active)
{
    if (m_active == active) return;
    m_active = active;
    Q_EMIT settingsChanged();
    scheduleRebuild();
}

void PanelWebView::setUserScripts(const QVariantList& scripts)
{
    // Neither the scripts nor the media setting rebuilds a page that is already there; both are
    // read when the next one is made.
    if (m_scripts == scripts) return;
    m_scripts = scripts;
    Q_EMIT settingsChanged();
}

void PanelWebView::setMediaWithoutGesture(bool on)
{
    if (m_mediaWithoutGesture == on) return;
    m_mediaWithoutGesture = on;
    Q_EMIT settingsChanged();
}

void PanelWebView::componentComplete()
{
    QQuickItem::componentComplete();
    scheduleRebuild();
}

void PanelWebView::scheduleRebuild()
{
    // Until the component is complete the setters only store values, and componentComplete()
    // queues the first build. Later, url, key and active set in one turn of the event loop lead to
    // a single rebuild.
    if (!isComponentComplete() || m_rebuildQueued) return;
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_rebuildQueued = false;
        rebuild();
    }, Qt::QueuedConnection);
}

void PanelWebView::rebuild()
{
    // Key "a" and address "u" give "a|u", so a new key alone reloads the same address. An inactive
    // item or an empty address gives an empty key, which means no page.
    const QString key = m_active && !m_url.isEmpty() ? m_key + QLatin1Char('|') + m_url : QString();
    // An unchanged key is skipped only while its page exists, so a page that could not be made is
    // tried again at the next rebuild.
    if (key == m_builtKey && (m_handle || key.isEmpty())) return;
    m_builtKey = key;
    const bool had = m_handle != nullptr;
    // The old page is released before the new one is created.
    m_handle.reset();
    if (key.isEmpty()) {
        if (had) Q_EMIT pageChanged();
        return;
    }
    auto* plugin = qobject_cast<PanelWebViewPlugin*>(web_view_plugin::instance());
    if (!plugin) {
        m_failure = QStringLiteral("The web view is not available: ") + web_view_plugin::error();
        qCWarning(lcUi).noquote() << "[WebView]" << m_failure;
        Q_EMIT pageChanged();
        Q_EMIT loadFailed(0);
        return;
    }
    // The hooks can outlive the item, so each one checks this pointer before it emits.
    QPointer<PanelWebView> self(this);
    PanelWebViewHooks hooks;
    hooks.loadStopped = [self] {
        if (self) Q_EMIT self->loadStopped();
    };
    hooks.loadFailed = [self](int status) {
        if (self) Q_EMIT self->loadFailed(status);
    };
    hooks.navigationRefused = [self](const QUrl& url) {
        if (!self) return;
        qCInfo(lcUi).noquote() << "[WebView] navigation refused to another origin:" << url.host();
        Q_EMIT self->navigationRefused(url.toString());
    };
    m_handle = plugin->createPanelWebView(this, PanelWebViewSettings{QUrl(m_url), m_scripts, m_mediaWithoutGesture}, std::move(hooks));
    m_failure = m_handle ? QString() : QStringLiteral("The web view could not be made.");
    Q_EMIT pageChanged();
    if (!m_handle) {
        Q_EMIT loadFailed(0);
        return;
    }
    Q_EMIT created(this);
}

void PanelWebView::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    // Without a page the script is dropped and `done` is never called.
    if (m_handle) m_handle->runJavaScript(script, std::move(done));
}
