/*
 * Keeps one embedded page in step with the item's properties. Setters store a value and announce
 * it; those that decide which page is shown also queue a rebuild, which compares a key made of the
 * view key and the content with the one last built. When they differ, the old handle is dropped
 * and the plugin makes a new one, whose hooks come back as this item's signals and handler calls.
 * Scripts, reloads and address queries go to the handle and have no effect while there is none.
 */
#include "features/side_panel/panel/media/panel_web_view.h"

#include "app/web_view_plugin.h"
#include "features/side_panel/panel/media/panel_web_view_plugin.h"
#include "utils/log_categories.h"

#include <QPointer>

PanelWebView::PanelWebView(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

// Defined here, where the plugin header makes PanelWebViewHandle a complete type, which the
// unique_ptr needs to delete it.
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

// Queues no rebuild: a page already made keeps the scripts it was given, and the next one made
// takes these.
void PanelWebView::setUserScripts(const QVariantList& scripts)
{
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

void PanelWebView::setHtml(const QString& html)
{
    if (m_html == html) return;
    m_html = html;
    Q_EMIT settingsChanged();
    scheduleRebuild();
}

void PanelWebView::setBaseUrl(const QString& url)
{
    if (m_baseUrl == url) return;
    m_baseUrl = url;
    Q_EMIT settingsChanged();
    scheduleRebuild();
}

void PanelWebView::setScriptHandlers(bool on)
{
    if (m_scriptHandlers == on) return;
    m_scriptHandlers = on;
    Q_EMIT settingsChanged();
}

void PanelWebView::setKeyboardFocus(bool on)
{
    if (m_keyboardFocus == on) return;
    m_keyboardFocus = on;
    Q_EMIT settingsChanged();
}

void PanelWebView::setStayOnPage(bool on)
{
    if (m_stayOnPage == on) return;
    m_stayOnPage = on;
    Q_EMIT settingsChanged();
}

void PanelWebView::setAlsoAllowedOrigins(const QStringList& origins)
{
    if (origins == m_alsoAllowed) return;
    m_alsoAllowed = origins;
    Q_EMIT settingsChanged();
    scheduleRebuild();
}

// A second registration under a name replaces the first. Names are looked up at call time, so a
// handler added after the page was made is found too.
void PanelWebView::registerHandler(const QString& name, Handler handler)
{
    m_handlers.insert(name, std::move(handler));
}

void PanelWebView::reload()
{
    if (m_handle) m_handle->reload();
}

QUrl PanelWebView::currentUrl() const
{
    return m_handle ? m_handle->currentUrl() : QUrl();
}

void PanelWebView::componentComplete()
{
    // The base call comes first because it marks the item complete; before that scheduleRebuild()
    // returns at once, so the values set during creation lead to one build.
    QQuickItem::componentComplete();
    scheduleRebuild();
}

void PanelWebView::scheduleRebuild()
{
    if (!isComponentComplete() || m_rebuildQueued) return;
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before rebuild(), so a property changed by a receiver of its signals can queue
        // another round.
        m_rebuildQueued = false;
        rebuild();
    }, Qt::QueuedConnection);
}

void PanelWebView::rebuild()
{
    const bool htmlPage = !m_html.isEmpty();
    const QString shown = htmlPage ? m_baseUrl + QLatin1Char('|') + QString::number(qHash(m_html)) : m_url;
    // With view key "k" and url "u" the key is "k|u"; an HTML page gives "k|", its base, "|" and
    // the text's hash. An inactive view or one without content gets the empty key, meaning no
    // page.
    const QString key = m_active && (htmlPage || !m_url.isEmpty()) ? m_key + QLatin1Char('|') + shown : QString();
    // An unchanged key keeps the page, unless the last attempt left no handle: then the same key
    // is tried again.
    if (key == m_builtKey && (m_handle || key.isEmpty())) return;
    m_builtKey = key;
    const bool had = m_handle != nullptr;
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
    // The hooks hold a guarded pointer, so one called after the item is gone does nothing.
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
        qCInfo(lcUi).noquote() << "[WebView] navigation refused:" << url.scheme() << url.host();
        Q_EMIT self->navigationRefused(url.toString());
    };
    hooks.handlerCalled = [self](const QString& name, const QVariantList& arguments) -> QVariant {
        if (!self) return {};
        const auto found = self->m_handlers.constFind(name);
        if (found == self->m_handlers.constEnd() || !*found) return {};
        // A copy: the handler may register others while it runs.
        const Handler handler = *found;
        return handler(arguments);
    };
    hooks.rendererTerminated = [self] {
        if (!self) return;
        qCWarning(lcUi).noquote() << "[WebView] the page's renderer ended";
        Q_EMIT self->rendererTerminated();
    };
    PanelWebViewSettings settings;
    settings.url = QUrl(m_url);
    settings.userScripts = m_scripts;
    settings.mediaWithoutGesture = m_mediaWithoutGesture;
    if (htmlPage) {
        settings.html = m_html;
        settings.baseUrl = QUrl(m_baseUrl);
    }
    settings.scriptHandlers = m_scriptHandlers;
    settings.keyboardFocus = m_keyboardFocus;
    settings.stayOnPage = m_stayOnPage;
    for (const QString& origin : std::as_const(m_alsoAllowed)) settings.alsoAllowed << QUrl(origin);
    m_handle = plugin->createPanelWebView(this, settings, std::move(hooks));
    m_failure = m_handle ? QString() : QStringLiteral("The web view could not be made.");
    // Sent before loadFailed or created, with the handle and failure already set, so receivers
    // read the new state and can run scripts at once.
    Q_EMIT pageChanged();
    if (!m_handle) {
        Q_EMIT loadFailed(0);
        return;
    }
    Q_EMIT created(this);
}

// Without a page the script is dropped and done is never called.
void PanelWebView::runJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (m_handle) m_handle->runJavaScript(script, std::move(done));
}
