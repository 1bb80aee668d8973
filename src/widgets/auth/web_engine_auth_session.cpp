#include "widgets/auth/web_engine_auth_session.h"

#include "app/web_view_plugin.h"
#include "utils/log_categories.h"
#include "widgets/auth/web_auth_window_plugin.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <QCoroSignal>

#include <optional>

namespace {

// The sign-in window's side of the browser's plugin.
WebAuthWindowPlugin* webViewPlugin()
{
    return qobject_cast<WebAuthWindowPlugin*>(web_view_plugin::instance());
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
    // app/web_view_plugin.cpp); asked for here it would load the OpenGL driver at every start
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

QString WebEngineAuthSession::pluginError() { return web_view_plugin::error(); }

QCoro::Task<QUrl> WebEngineAuthSession::authenticate(Options options)
{
    WebAuthWindowPlugin* plugin = webViewPlugin();
    if (!plugin) {
        throw WebAuthError(WebAuthError::Kind::failed, ("the sign-in window is not available: " + web_view_plugin::error()).toStdString());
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
