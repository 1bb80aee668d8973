/*
 * Builds a QML web view inside a host item and returns a handle that owns it. The factory at the
 * end makes a separate profile, adds the user scripts, completes the QML item, wires the channel
 * and the listeners, and only then starts the load, so everything is in place for the first page.
 * Signals from the view and its root item pass through ViewEvents to the caller's hooks, while
 * calls from the page pass through ScriptHost to the handler hook. Script results travel by
 * number: the handle files a callback under a token in ViewEvents, and the QML side returns that
 * token with the result.
 */
#include "features/side_panel/panel/media/web_engine/panel_web_engine_view.h"

#include <QDebug>
#include <QFile>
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
import QtWebChannel
import QtWebEngine

Item {
    id: root
    property alias webView: view
    property alias channel: channel
    property bool mediaWithoutGesture: false
    property bool keyboardFocus: false
    signal scriptFinished(int token, var result)
    signal rendererTerminated()
    function runScript(script, token) {
        view.runJavaScript(script, function(result) { root.scriptFinished(token, result) })
    }
    function showHtml(html, baseUrl) { view.loadHtml(html, baseUrl) }
    function useChannel() { view.webChannel = channel }
    WebChannel { id: channel }
    WebEngineView {
        id: view
        objectName: "panelWebEngineView"
        anchors.fill: parent
        // The keys stay with the panel's view, which sends the page what it needs, unless the
        // page is an editor.
        activeFocusOnPress: root.keyboardFocus
        settings.focusOnNavigationEnabled: false
        settings.localContentCanAccessFileUrls: false
        settings.localContentCanAccessRemoteUrls: false
        settings.javascriptCanOpenWindows: false
        settings.javascriptCanAccessClipboard: false
        settings.playbackRequiresUserGesture: !root.mediaWithoutGesture
        onFeaturePermissionRequested: function(origin, feature) { view.grantFeaturePermission(origin, feature, false) }
        onRenderProcessTerminated: function(status, exitCode) { root.rendererTerminated() }
    }
}
)";

class WebEngineHandle;

// The object the page's channel reaches: every callHandler of the page comes through call().
class ScriptHost : public QObject {
    Q_OBJECT
public:
    explicit ScriptHost(std::function<QVariant(const QString&, const QVariantList&)> handler)
        : m_handler(std::move(handler))
    {
    }
    Q_INVOKABLE QVariant call(const QString& name, const QVariantList& arguments)
    {
        // With no handler set the page still gets an answer, an invalid QVariant, instead of a
        // promise that stays open.
        return m_handler ? m_handler(name, arguments) : QVariant();
    }

private:
    std::function<QVariant(const QString&, const QVariantList&)> m_handler;
};

// The channel's page side, at document creation: the channel's own script kept inside one
// function, and the host's callHandler, whose promise answers null until the channel is up.
QString channelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // On failure the source is empty, so the page gets no __otHost object; the view is still
    // created.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[WebView] the channel script is missing";
        return {};
    }
    const QString library = QString::fromUtf8(file.readAll());
    // The library text sits between the function's opening and its tail, which keeps QWebChannel a
    // local name that page scripts don't see. The first argument of callHandler is cut off as the
    // name: callHandler('save', 1, 2) arrives in ScriptHost::call() as "save" with the list 1, 2.
    // The property can't be rewritten and its value is frozen, so scripts that run later can't
    // swap the function.
    return QStringLiteral("(function(){\nif (window.__otHost) return;\n") + library
        + QStringLiteral("\nvar ready = new Promise(function(resolve){\n"
                         "  try { new QWebChannel(qt.webChannelTransport, function(channel){ resolve(channel.objects.host || null); }); }\n"
                         "  catch (e) { resolve(null); }\n"
                         "});\n"
                         "Object.defineProperty(window, '__otHost', { configurable: false, writable: false, value: Object.freeze({\n"
                         "  callHandler: function(name) {\n"
                         "    var args = Array.prototype.slice.call(arguments, 1);\n"
                         "    return ready.then(function(host){\n"
                         "      if (!host) return null;\n"
                         "      return new Promise(function(answer){ host.call(String(name), args, function(r){ answer(r === undefined ? null : r); }); });\n"
                         "    });\n"
                         "  }\n"
                         "}) });\n"
                         "})();\n");
}

QWebEngineScript::InjectionPoint injectionPointOf(const QString& name)
{
    if (name == QLatin1String("DocumentReady")) return QWebEngineScript::DocumentReady;
    if (name == QLatin1String("Deferred")) return QWebEngineScript::Deferred;
    // Any other text, an empty one included, means the earliest point, before the page's own
    // scripts run.
    return QWebEngineScript::DocumentCreation;
}

// Receives the view's signals (string connections: the view's class is the browser's private
// one) and passes them to the hooks.
class ViewEvents : public QObject {
    Q_OBJECT
public:
    ViewEvents(QUrl pageUrl, bool stayOnPage, bool inlineDocument, QList<QUrl> alsoAllowed, PanelWebViewHooks hooks)
        : m_pageUrl(std::move(pageUrl))
        , m_stayOnPage(stayOnPage)
        , m_inlineDocument(inlineDocument)
        , m_alsoAllowed(std::move(alsoAllowed))
        , m_hooks(std::move(hooks))
    {
    }
    // Callbacks waiting for a script result, keyed by the handle's token. They are dropped
    // uncalled when this object is destroyed.
    QHash<int, std::function<void(const QVariant&)>> pending;

public Q_SLOTS:
    void loadingChanged(const QWebEngineLoadingInfo& info)
    {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        // A load that was stopped midway is reported like one that succeeded; the hook can't tell
        // the two apart.
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            if (m_hooks.loadStopped) m_hooks.loadStopped();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (m_hooks.loadFailed) {
                // Only an HTTP status is passed on as a number. A page answered with 404 gives
                // 404, while a failure below HTTP, such as a host name that does not resolve,
                // gives 0 whatever its own error code is.
                m_hooks.loadFailed(info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain ? info.errorCode() : 0);
            }
            break;
        case QWebEngineLoadingInfo::LoadStartedStatus:
            break;
        }
    }
    void navigationRequested(QWebEngineNavigationRequest* request)
    {
        const auto type = request->navigationType();
        // True for navigations that start in the page's content. Typed, reload, back and forward
        // and other kinds count as the view's own.
        const bool fromPage = type == QWebEngineNavigationRequest::LinkClickedNavigation
            || type == QWebEngineNavigationRequest::FormSubmittedNavigation || type == QWebEngineNavigationRequest::RedirectNavigation;
        // The text the view was handed arrives as a data: address of the main frame, when the view
        // asks for it (never from a link, a form or a redirect of the page).
        const bool ownDocument = m_inlineDocument && request->isMainFrame() && !fromPage
            && request->url().scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
        // The view's own inline document passes before the address rules are asked. Otherwise
        // m_stayOnPage picks the rule: the staying one looks at fromPage and ignores
        // m_alsoAllowed, the other one does the reverse.
        const bool allowed = ownDocument
            || (m_stayOnPage ? panel_web_view::allowsStayingNavigation(m_pageUrl, request->url(), request->isMainFrame(), fromPage)
                             : panel_web_view::allowsNavigation(m_pageUrl, request->url(), request->isMainFrame(), m_alsoAllowed));
        if (allowed) {
            request->accept();
            return;
        }
        request->reject();
        // The request is already rejected when the hook hears of it, so the hook can't change the
        // outcome; it can only react to the address, for example by opening it elsewhere.
        if (m_hooks.navigationRefused) m_hooks.navigationRefused(request->url());
    }
    void rendererTerminated()
    {
        if (m_hooks.rendererTerminated) m_hooks.rendererTerminated();
    }
    void scriptFinished(int token, const QVariant& result)
    {
        // take() removes the entry, so a callback runs at most once. An unknown token, or one
        // filed with an empty callback, yields an empty function and ends here.
        auto done = pending.take(token);
        if (!done) return;
        QVariant value = result;
        // A QML var arrives as a QJSValue.
        if (value.metaType().id() == qMetaTypeId<QJSValue>()) value = value.value<QJSValue>().toVariant();
        done(value);
    }

private:
    QUrl m_pageUrl;
    bool m_stayOnPage = false;
    bool m_inlineDocument = false;
    QList<QUrl> m_alsoAllowed;
    PanelWebViewHooks m_hooks;
};

// Owns the QML item, its profile and the event object. The first two are held through QPointer
// because the item may be destroyed before the handle is.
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
        // The listeners go first: from here on no signal of the dying view reaches the hooks, and
        // script callbacks still pending are not called.
        m_events.reset();
        if (m_root) {
            // Deletion is deferred to the event loop, so the item is hidden and taken out of the
            // scene now rather than staying visible until then.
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
            // The item is already gone, so there is no destroyed signal left to wait for.
            m_profile->deleteLater();
        }
    }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        // Without a view the script is dropped and done is never called, so a caller must not
        // count on an answer.
        if (!m_root || !m_events) return;
        const int token = ++m_tokens;
        // Filed before the script is started, so the result finds its callback however soon it
        // arrives. Tokens count up from 1 and are not reused when a result comes in.
        m_events->pending.insert(token, std::move(done));
        // Functions declared in QML take their untyped parameters as QVariant, so the string and
        // the number are wrapped; a plain QString argument would not match the signature.
        QMetaObject::invokeMethod(m_root, "runScript", Q_ARG(QVariant, script), Q_ARG(QVariant, token));
    }
    void reload() override
    {
        if (QObject* view = webView()) QMetaObject::invokeMethod(view, "reload");
    }
    QUrl currentUrl() const override
    {
        QObject* view = webView();
        return view ? view->property("url").toUrl() : QUrl();
    }

private:
    // Looked up through the root's alias on each use, so no second pointer to the view has to be
    // kept valid.
    QObject* webView() const { return m_root ? m_root->property("webView").value<QObject*>() : nullptr; }
    QPointer<QQuickItem> m_root;
    QPointer<QQuickWebEngineProfile> m_profile;
    std::unique_ptr<ViewEvents> m_events;
    int m_tokens = 0;
};

} // namespace

std::unique_ptr<PanelWebViewHandle> createPanelWebEngineView(QQuickItem* host, const PanelWebViewSettings& settings, PanelWebViewHooks hooks)
{
    QQmlEngine* engine = host ? qmlEngine(host) : nullptr;
    // An item that QML did not create has no engine; the caller then gets null and no view.
    if (!engine) return nullptr;
    // Off the record: nothing kept on disk, nothing shared with the app or any other view.
    auto* profile = new QQuickWebEngineProfile();
    profile->setOffTheRecord(true);
    profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
    QObject* scripts = profile->property("userScripts").value<QObject*>();
    // The collection's insert takes the script through the meta-object system.
    qRegisterMetaType<QWebEngineScript>();
    QVariantList userScripts = settings.userScripts;
    if (settings.scriptHandlers) {
        // Put in front of the caller's scripts, so that the channel's script is the first one
        // added to the collection.
        userScripts.prepend(QVariantMap{{QStringLiteral("name"), QStringLiteral("script-host")},
                                        {QStringLiteral("sourceCode"), channelScript()},
                                        {QStringLiteral("injectionPoint"), QStringLiteral("DocumentCreation")}});
    }
    for (const QVariant& entry : std::as_const(userScripts)) {
        const QVariantMap map = entry.toMap();
        QWebEngineScript script;
        script.setName(map.value(QStringLiteral("name")).toString());
        script.setSourceCode(map.value(QStringLiteral("sourceCode")).toString());
        script.setInjectionPoint(injectionPointOf(map.value(QStringLiteral("injectionPoint")).toString()));
        // The main world is the page's own, so these scripts share its window object and the page
        // can reach what they define there. With sub frames off, they run in the main frame only.
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        // A script that can't be added is logged and skipped; the rest are still tried and the
        // view is still made.
        if (!scripts || !QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script)))
            qWarning().noquote() << "[WebView] the user script could not be added:" << script.name();
    }

    QQmlComponent component(engine);
    component.setData(kViewQml, QUrl(QStringLiteral("qrc:/morvane/PanelWebEngineView.qml")));
    // beginCreate() leaves the item unfinished, so that the properties and the profile set below
    // are in place before completeCreate() lets the component start.
    QObject* created = component.beginCreate(engine->rootContext());
    auto* root = qobject_cast<QQuickItem*>(created);
    if (!root) {
        // No view has taken the profile yet, so it can be deleted directly instead of waiting for
        // an item to go.
        delete created;
        delete profile;
        qWarning().noquote() << "[WebView] panel web view failed:" << component.errorString();
        return nullptr;
    }
    root->setProperty("mediaWithoutGesture", settings.mediaWithoutGesture);
    root->setProperty("keyboardFocus", settings.keyboardFocus);
    QObject* view = root->property("webView").value<QObject*>();
    view->setProperty("profile", QVariant::fromValue(static_cast<QObject*>(profile)));
    component.completeCreate();
    // Keeps the QML engine's garbage collector from deleting the item; the handle decides when it
    // goes.
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    root->setParentItem(host);
    root->setSize(host->size());
    // The root is the context object of both connections, so they end with it and never touch a
    // deleted item.
    QObject::connect(host, &QQuickItem::widthChanged, root, [root, host] { root->setWidth(host->width()); });
    QObject::connect(host, &QQuickItem::heightChanged, root, [root, host] { root->setHeight(host->height()); });

    // For inline text the base address stands in as the page address that navigations are compared
    // with. The test is isNull(), so an empty but non-null text still counts as inline.
    const QUrl pageUrl = settings.html.isNull() ? settings.url : settings.baseUrl;
    if (settings.scriptHandlers) {
        // The channel is in place before the first load, so the page's first scripts reach it.
        QObject* channel = root->property("channel").value<QObject*>();
        // Inside this block "host" is the bridge object, not the item parameter. The handler is
        // copied out here because the hooks are moved away further down. As a child of the root,
        // the bridge lives as long as the view.
        auto* host = new ScriptHost(hooks.handlerCalled);
        host->setParent(root);
        // The name registered here must stay equal to the one the injected script reads from
        // channel.objects; otherwise every callHandler answers null.
        QMetaObject::invokeMethod(channel, "registerObject", Q_ARG(QString, QStringLiteral("host")), Q_ARG(QObject*, host));
        QMetaObject::invokeMethod(root, "useChannel");
    }
    auto events = std::make_unique<ViewEvents>(pageUrl, settings.stayOnPage, !settings.html.isNull(), settings.alsoAllowed, std::move(hooks));
    // String connections are checked at run time only: a changed signature in ViewEvents would
    // still compile and just fail to connect.
    QObject::connect(view, SIGNAL(loadingChanged(QWebEngineLoadingInfo)), events.get(), SLOT(loadingChanged(QWebEngineLoadingInfo)));
    QObject::connect(view, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)), events.get(),
                     SLOT(navigationRequested(QWebEngineNavigationRequest*)));
    QObject::connect(root, SIGNAL(scriptFinished(int, QVariant)), events.get(), SLOT(scriptFinished(int, QVariant)));
    QObject::connect(root, SIGNAL(rendererTerminated()), events.get(), SLOT(rendererTerminated()));
    auto handle = std::make_unique<WebEngineHandle>(root, profile, std::move(events));
    // Starting the load comes last, after the listeners are connected, so the first navigation
    // request is already judged by ViewEvents.
    if (settings.html.isNull()) view->setProperty("url", settings.url);
    else QMetaObject::invokeMethod(root, "showHtml", Q_ARG(QVariant, settings.html), Q_ARG(QVariant, settings.baseUrl));
    return handle;
}

#include "panel_web_engine_view.moc"
