#include "widgets/auth/web_engine_auth_session.h"

#include "widgets/auth/web_auth_window_plugin.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <QCoroSignal>

#include <optional>

namespace {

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
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const auto api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGLRhi && api != QSGRendererInterface::Software) {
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
