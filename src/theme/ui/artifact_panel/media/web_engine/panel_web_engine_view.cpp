/*
 * Builds a Qt WebEngine page inside a host item from inline QML and returns the handle that owns
 * it. The creating function prepares a profile of its own with the user scripts, gives it to the
 * view before the component is completed, connects the view's signals to a ViewEvents object and
 * sets the address last. ViewEvents turns those signals into hook calls and rules on navigations.
 * Script results travel back by token through its table of pending callbacks, which the handle
 * fills.
 */
#include "theme/ui/artifact_panel/media/web_engine/panel_web_engine_view.h"

#include <QDebug>
#include <QHash>
#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QVariantMap>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineScript>

namespace {

// The view and the one function that hands a script's result back with its token.
const char* const kViewQml = R"(
import QtQuick
import QtWebEngine

Item {
    id: root
    property alias webView: view
    property bool mediaWithoutGesture: false
    signal scriptFinished(int token, var result)
    function runScript(script, token) {
        view.runJavaScript(script, function(result) { root.scriptFinished(token, result) })
    }
    WebEngineView {
        id: view
        objectName: "panelWebEngineView"
        anchors.fill: parent
        // The keys stay with the panel's view, which sends the page what it needs.
        activeFocusOnPress: false
        settings.focusOnNavigationEnabled: false
        settings.localContentCanAccessFileUrls: false
        settings.localContentCanAccessRemoteUrls: false
        settings.javascriptCanOpenWindows: false
        settings.javascriptCanAccessClipboard: false
        settings.playbackRequiresUserGesture: !root.mediaWithoutGesture
        onFeaturePermissionRequested: function(origin, feature) { view.grantFeaturePermission(origin, feature, false) }
    }
}
)";

class WebEngineHandle;

// Receives the view's signals (string connections: the view's class is the browser's private
// one) and passes them to the hooks.
class ViewEvents : public QObject {
    Q_OBJECT
public:
    ViewEvents(QUrl pageUrl, PanelWebViewHooks hooks)
        : m_pageUrl(std::move(pageUrl))
        , m_hooks(std::move(hooks))
    {
    }
    // Callbacks waiting for a script's result, by token. WebEngineHandle::runJavaScript() adds
    // them and scriptFinished() takes them out; those still waiting when the handle goes are
    // dropped without a call.
    QHash<int, std::function<void(const QVariant&)>> pending;

public Q_SLOTS:
    void loadingChanged(const QWebEngineLoadingInfo& info)
    {
        // A stopped load is reported through the same hook as a successful one, so the hook means
        // that loading ended, not that the page is whole.
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            if (m_hooks.loadStopped) m_hooks.loadStopped();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (m_hooks.loadFailed) {
                // Only in the HTTP domain is the error code a status, such as 404. Failures of
                // another kind, for instance a name that does not resolve, are passed on as 0 so
                // that their codes are not mistaken for one.
                m_hooks.loadFailed(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? info.errorCode() : 0);
            }
            break;
        case QWebEngineLoadingInfo::LoadStartedStatus:
            break;
        }
    }
    void navigationRequested(QWebEngineNavigationRequest* request)
    {
        // Each request is judged against the address the view was created with, not the one it
        // shows now.
        if (panel_web_view::allowsNavigation(m_pageUrl, request->url(), request->isMainFrame())) {
            request->accept();
            return;
        }
        request->reject();
        if (m_hooks.navigationRefused) m_hooks.navigationRefused(request->url());
    }
    void scriptFinished(int token, const QVariant& result)
    {
        // take() removes the entry before the call, so a callback runs at most once and may itself
        // start another script. An unknown token, or one stored with an empty callback, ends at
        // the next line.
        auto done = pending.take(token);
        if (!done) return;
        QVariant value = result;
        // A QML var arrives as a QJSValue.
        if (value.metaType().id() == qMetaTypeId<QJSValue>()) value = value.value<QJSValue>().toVariant();
        done(value);
    }

private:
    QUrl m_pageUrl;
    PanelWebViewHooks m_hooks;
};

// Owns the view's root item and its profile. Both are held by QPointer because either may already
// be gone when the handle is destroyed.
class WebEngineHandle final : public PanelWebViewHandle {
public:
    WebEngineHandle(QQuickItem* root, QQuickWebEngineProfile* profile, std::unique_ptr<ViewEvents> events)
        : m_root(root)
        , m_profile(profile)
        , m_events(std::move(events))
    {
    }
    ~WebEngineHandle() override
    {
        // Deleting the receiver first cuts its connections, so nothing the view emits while it is
        // torn down can reach the hooks.
        m_events.reset();
        if (m_root) {
            // deleteLater() waits for the event loop; hiding and detaching the item now keeps the
            // old page from staying on screen beside its successor.
            m_root->setVisible(false);
            m_root->setParentItem(nullptr);
            // The profile goes after its view: a profile deleted while its page lives brings the
            // browser down.
            QPointer<QQuickWebEngineProfile> profile = m_profile;
            QObject::connect(m_root, &QObject::destroyed, [profile] {
                if (profile) profile->deleteLater();
            });
            m_root->deleteLater();
        } else if (m_profile) {
            // The view is already gone, so the profile has nothing left to wait for.
            m_profile->deleteLater();
        }
    }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        // With the view gone, the callback is discarded and never called.
        if (!m_root || !m_events) return;
        const int token = ++m_tokens;
        // Stored before the call so that the result finds its callback. Tokens count up from 1 and
        // tell apart scripts that run at the same time.
        m_events->pending.insert(token, std::move(done));
        // QML functions take their untyped parameters as QVariant, so both arguments are wrapped
        // to match.
        QMetaObject::invokeMethod(m_root, "runScript", Q_ARG(QVariant, script), Q_ARG(QVariant, token));
    }

private:
    QPointer<QQuickItem> m_root;
    QPointer<QQuickWebEngineProfile> m_profile;
    std::unique_ptr<ViewEvents> m_events;
    int m_tokens = 0;
};

} // namespace

std::unique_ptr<PanelWebViewHandle> createPanelWebEngineView(QQuickItem* host, const PanelWebViewSettings& settings, PanelWebViewHooks hooks)
{
    QQmlEngine* engine = host ? qmlEngine(host) : nullptr;
    // A host that was not created by a QML engine has none to offer, and the caller gets null.
    if (!engine) return nullptr;
    // Off the record: nothing kept on disk, nothing shared with the app or any other view.
    auto* profile = new QQuickWebEngineProfile();
    profile->setOffTheRecord(true);
    profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
    QObject* scripts = profile->property("userScripts").value<QObject*>();
    // The collection's insert takes the script through the meta-object system.
    qRegisterMetaType<QWebEngineScript>();
    for (const QVariant& entry : settings.userScripts) {
        const QVariantMap map = entry.toMap();
        QWebEngineScript script;
        script.setName(map.value(QStringLiteral("name")).toString());
        script.setSourceCode(map.value(QStringLiteral("sourceCode")).toString());
        // Runs before the page's own scripts and, with the main world below, shares their global
        // objects, so a script can prepare what the page will find. Frames inside the page do not
        // get it.
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        // A script that cannot be added is only logged; the page is still made without it.
        if (!scripts || !QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script)))
            qWarning().noquote() << "[WebView] the user script could not be added:" << script.name();
    }

    QQmlComponent component(engine);
    component.setData(kViewQml, QUrl(QStringLiteral("qrc:/morvane/PanelWebEngineView.qml")));
    // beginCreate() leaves the item unfinished, so the media setting and the profile are in place
    // before completeCreate() brings the view to life.
    QObject* created = component.beginCreate(engine->rootContext());
    auto* root = qobject_cast<QQuickItem*>(created);
    if (!root) {
        // No handle exists yet to own them, so both are deleted here. `created` is null if the QML
        // failed, and deleting null does nothing.
        delete created;
        delete profile;
        qWarning().noquote() << "[WebView] panel web view failed:" << component.errorString();
        return nullptr;
    }
    root->setProperty("mediaWithoutGesture", settings.mediaWithoutGesture);
    QObject* view = root->property("webView").value<QObject*>();
    view->setProperty("profile", QVariant::fromValue(static_cast<QObject*>(profile)));
    component.completeCreate();
    // Keeps the JavaScript garbage collector away from the item, which the handle deletes.
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    root->setParentItem(host);
    root->setSize(host->size());
    // The root has no anchors to its host, so its size is copied on every change. With root as the
    // context, the connections end when it is destroyed.
    QObject::connect(host, &QQuickItem::widthChanged, root, [root, host] { root->setWidth(host->width()); });
    QObject::connect(host, &QQuickItem::heightChanged, root, [root, host] { root->setHeight(host->height()); });

    auto events = std::make_unique<ViewEvents>(settings.url, std::move(hooks));
    QObject::connect(view, SIGNAL(loadingChanged(QWebEngineLoadingInfo)), events.get(), SLOT(loadingChanged(QWebEngineLoadingInfo)));
    QObject::connect(view, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)), events.get(),
                     SLOT(navigationRequested(QWebEngineNavigationRequest*)));
    QObject::connect(root, SIGNAL(scriptFinished(int, QVariant)), events.get(), SLOT(scriptFinished(int, QVariant)));
    auto handle = std::make_unique<WebEngineHandle>(root, profile, std::move(events));
    // Set only after the signals are connected and the scripts added, so the first load already
    // runs the scripts and reports its events.
    view->setProperty("url", settings.url);
    return handle;
}

#include "panel_web_engine_view.moc"
