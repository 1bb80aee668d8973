#include "widgets/auth/web_engine_auth_session.h"

#include "utils/log_categories.h"
#include "widgets/auth/web_auth_window_plugin.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <QCoroSignal>

#include <optional>

#include <unistd.h>

// QtGui's process-wide shared context, which the browser draws through (the same declarations
// QtWebEngine makes for itself).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

// The browser draws through an OpenGL context shared with Qt, and checks for it as soon as its
// library is loaded. A client whose windows draw with OpenGL asked for it before the
// application object (prepareWebAuthBeforeApplication); one that draws in software has no
// OpenGL context anywhere yet, so the shared one is made now, before the browser comes in.
void ensureSharedOpenGLContext()
{
    if (qt_gl_global_share_context() || QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) return;
    auto* context = new QOpenGLContext(qApp);
    if (context->create()) {
        qt_gl_set_global_share_context(context);
        return;
    }
    delete context;
    // No OpenGL here at all: the browser then draws in software, once it knows that Qt shares
    // what contexts there are (Qt notes that the attribute comes late; it still holds).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The browser will not start its sandbox for the superuser and ends the whole process instead;
// a client run as root (a container, a test machine) runs its sign-in window without it rather
// than crash when the window opens.
void allowBrowserWithoutSandboxForRoot()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCInfo(lcAuth).noquote() << "[WebAuth] Running as root: the sign-in window runs without the browser sandbox";
}

QString& webViewPluginError()
{
    static QString error;
    return error;
}

// The plugin sits beside the executable; a build tree also keeps it in its own output folder,
// which is where the test binaries find it.
QStringList webViewPluginCandidates()
{
    QStringList candidates;
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/morvane_webview");
#ifdef MORVANE_WEBVIEW_PLUGIN_DIR
    candidates << QStringLiteral(MORVANE_WEBVIEW_PLUGIN_DIR "/morvane_webview");
#endif
    return candidates;
}

// Loaded once and kept for the life of the process: the browser cannot be unloaded.
WebAuthWindowPlugin* webViewPlugin()
{
    static WebAuthWindowPlugin* plugin = nullptr;
    if (plugin) return plugin;
    ensureSharedOpenGLContext();
    allowBrowserWithoutSandboxForRoot();
    QStringList failures;
    for (const QString& candidate : webViewPluginCandidates()) {
        auto* loader = new QPluginLoader(candidate, qApp);
        if (auto* found = qobject_cast<WebAuthWindowPlugin*>(loader->instance())) {
            plugin = found;
            webViewPluginError().clear();
            return plugin;
        }
        failures << candidate + QStringLiteral(": ") + loader->errorString();
        delete loader;
    }
    webViewPluginError() = failures.join(QStringLiteral("; "));
    return nullptr;
}

// Ends the wait for one window.
class WindowWait : public QObject {
    Q_OBJECT
public:
    void finish(WebAuthWindowOutcome outcome)
    {
        m_outcome = std::move(outcome);
        Q_EMIT finished();
    }
    const std::optional<WebAuthWindowOutcome>& outcome() const { return m_outcome; }

Q_SIGNALS:
    void finished();

private:
    std::optional<WebAuthWindowOutcome> m_outcome;
};

} // namespace

void prepareWebAuthBeforeApplication()
{
    // Where Qt Quick draws in software on a screen, no window of the client has an OpenGL
    // context, so the shared one can wait for the first sign-in window (see
    // ensureSharedOpenGLContext); asked for here it would load the OpenGL driver at every start
    // for a window that may never open. Off screen there is no driver to load.
    const bool softwareScene = QQuickWindow::sceneGraphBackend() == QLatin1String("software")
        || qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software")
        || qEnvironmentVariable("QMLSCENE_DEVICE") == QLatin1String("softwarecontext");
    const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"));
    if (softwareScene && !offscreen) return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGLRhi && !softwareScene) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    }
}

QString WebEngineAuthSession::pluginError() { return webViewPluginError(); }

QCoro::Task<QUrl> WebEngineAuthSession::authenticate(Options options)
{
    WebAuthWindowPlugin* plugin = webViewPlugin();
    if (!plugin) {
        throw WebAuthError(WebAuthError::Kind::failed, ("the sign-in window is not available: " + webViewPluginError()).toStdString());
    }
    // The window may end after this coroutine is gone (its caller destroyed): the wait is
    // shared with the window's report, so a late report still has somewhere to go.
    auto wait = std::make_shared<WindowWait>();
    plugin->open(options.url, options.callbackScheme, options.timeout,
                 [wait](WebAuthWindowOutcome outcome) { wait->finish(std::move(outcome)); });
    if (!wait->outcome()) co_await qCoro(wait.get(), &WindowWait::finished);
    const WebAuthWindowOutcome outcome = *wait->outcome();
    switch (outcome.end) {
    case WebAuthWindowOutcome::End::callback:
        co_return outcome.callback;
    case WebAuthWindowOutcome::End::closed:
        throw WebAuthError(WebAuthError::Kind::canceled, outcome.message.toStdString());
    case WebAuthWindowOutcome::End::timedOut:
        throw WebAuthError(WebAuthError::Kind::timedOut, outcome.message.toStdString());
    case WebAuthWindowOutcome::End::failed:
        break;
    }
    throw WebAuthError(WebAuthError::Kind::failed, outcome.message.toStdString());
}

#include "web_engine_auth_session.moc"
