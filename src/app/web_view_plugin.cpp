#include "app/web_view_plugin.h"

#include "utils/log_categories.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QStringList>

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
// a client run as root (a container, a test machine) runs its web views without it rather
// than crash when the first one opens.
void allowBrowserWithoutSandboxForRoot()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCInfo(lcUi).noquote() << "[WebView] Running as root: the embedded browser runs without its sandbox";
}

QString& lastError()
{
    static QString error;
    return error;
}

// The plugin sits beside the executable; a build tree also keeps it in its own output folder,
// which is where the test binaries find it.
QStringList candidates()
{
    QStringList found;
    found << QCoreApplication::applicationDirPath() + QStringLiteral("/morvane_webview");
#ifdef MORVANE_WEBVIEW_PLUGIN_DIR
    found << QStringLiteral(MORVANE_WEBVIEW_PLUGIN_DIR "/morvane_webview");
#endif
    return found;
}

} // namespace

QObject* web_view_plugin::instance()
{
    static QObject* plugin = nullptr;
    if (plugin) return plugin;
    ensureSharedOpenGLContext();
    allowBrowserWithoutSandboxForRoot();
    QStringList failures;
    for (const QString& candidate : candidates()) {
        auto* loader = new QPluginLoader(candidate, qApp);
        if (QObject* loaded = loader->instance()) {
            plugin = loaded;
            lastError().clear();
            return plugin;
        }
        failures << candidate + QStringLiteral(": ") + loader->errorString();
        delete loader;
    }
    lastError() = failures.join(QStringLiteral("; "));
    return nullptr;
}

QString web_view_plugin::error()
{
    return lastError();
}
