// The outside sign-in window over QtWebEngine, built into the browser's plugin (see
// web_auth_window_plugin.h and web_view_plugin_main.cpp): an off-the-record profile (no cookies or storage shared with any
// other sign-in), and the callback scheme caught by a handler of that profile, so the callback
// URL never leaves the process and nothing is registered with the desktop.

#include "widgets/auth/web_view/web_view_auth_window.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWebEngineProfile>
#include <QSet>
#include <QTimer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <memory>

namespace {

// The window's view: a web view filling it.
const char* const kViewQml = R"(
import QtQuick
import QtWebEngine

Item {
    id: root
    property alias webView: view
    width: 520
    height: 720
    WebEngineView {
        id: view
        objectName: "authWebView"
        anchors.fill: parent
    }
}
)";

// A scheme is known to the browser only when it is registered before the browser starts, that
// is before the first profile exists; the plugin is loaded for the first sign-in window, so
// registering here, ahead of that window's profile, is early enough.
void registerCallbackScheme(const QString& scheme)
{
    static QSet<QString> registered;
    if (registered.contains(scheme)) return;
    registered.insert(scheme);
    QWebEngineUrlScheme callback(scheme.toLatin1());
    callback.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    callback.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(callback);
}

// One open sign-in window. It ends once, on the callback, the window closed by the user, the
// time-out or a failure, and then takes itself and its window down.
class SignInWindow : public QObject {
public:
    explicit SignInWindow(std::function<void(WebAuthWindowOutcome)> done)
        : m_done(std::move(done))
    {
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] {
            finish({WebAuthWindowOutcome::End::timedOut, {}, QStringLiteral("sign-in timed out")});
        });
    }

    void open(const QUrl& url, const QString& callbackScheme, std::chrono::milliseconds timeout);

    void finish(WebAuthWindowOutcome outcome)
    {
        if (m_finished) return;
        m_finished = true;
        m_outcome = std::move(outcome);
        // Queued: the sign-in goes on from the event loop, never from inside the browser's
        // request callback or the window's close handling.
        QMetaObject::invokeMethod(this, [this] { end(); }, Qt::QueuedConnection);
    }

private:
    void end()
    {
        m_timeout.stop();
        if (m_view) {
            m_view->hide();
            // The view and its profile go once the event loop is back: the web view may still be
            // delivering the aborted callback request.
            m_view->deleteLater();
        }
        auto done = std::move(m_done);
        const WebAuthWindowOutcome outcome = m_outcome;
        deleteLater();
        done(outcome);
    }

    std::function<void(WebAuthWindowOutcome)> m_done;
    QPointer<QQuickView> m_view;
    QTimer m_timeout;
    bool m_finished = false;
    WebAuthWindowOutcome m_outcome;
};

// Catches every request to the callback scheme inside the profile and refuses to load it.
class CallbackCatcher : public QWebEngineUrlSchemeHandler {
public:
    CallbackCatcher(SignInWindow* window, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_window(window)
    {
    }
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        job->fail(QWebEngineUrlRequestJob::RequestAborted);
        if (m_window) m_window->finish({WebAuthWindowOutcome::End::callback, url, {}});
    }

private:
    QPointer<SignInWindow> m_window;
};

// Closing the window by hand ends the sign-in as canceled.
class CloseWatcher : public QObject {
public:
    CloseWatcher(SignInWindow* window, QObject* parent)
        : QObject(parent)
        , m_window(window)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && m_window) {
            m_window->finish({WebAuthWindowOutcome::End::closed, {}, QStringLiteral("sign-in window closed")});
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<SignInWindow> m_window;
};

void SignInWindow::open(const QUrl& url, const QString& callbackScheme, std::chrono::milliseconds timeout)
{
    registerCallbackScheme(callbackScheme);
    auto* view = new QQuickView();
    m_view = view;
    view->setTitle(QStringLiteral("Sign in"));

    // A profile of its own for every sign-in: nothing is kept on disk, nothing is shared.
    // It outlives the view: a profile deleted while its page still exists brings the browser down.
    auto* profile = new QQuickWebEngineProfile();
    QObject::connect(view, &QObject::destroyed, profile, [profile] { profile->deleteLater(); });
    profile->setOffTheRecord(true);
    profile->installUrlSchemeHandler(callbackScheme.toLatin1(), new CallbackCatcher(this, profile));

    auto* component = new QQmlComponent(view->engine(), view);
    component->setData(kViewQml, QUrl(QStringLiteral("qrc:/morvane/WebAuthView.qml")));
    QObject* root = component->create();
    auto* item = qobject_cast<QQuickItem*>(root);
    if (!item) {
        delete root;
        finish({WebAuthWindowOutcome::End::failed, {}, QStringLiteral("sign-in view failed: ") + component->errorString()});
        return;
    }
    view->setContent(QUrl(), component, item);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QObject* webView = item->property("webView").value<QObject*>();
    webView->setProperty("profile", QVariant::fromValue(static_cast<QObject*>(profile)));

    view->installEventFilter(new CloseWatcher(this, view));
    m_timeout.start(timeout);
    webView->setProperty("url", url);
    view->show();
}

} // namespace

void openSignInWebWindow(const QUrl& url, const QString& callbackScheme, std::chrono::milliseconds timeout,
                         std::function<void(WebAuthWindowOutcome)> done)
{
    auto* window = new SignInWindow(std::move(done));
    window->open(url, callbackScheme, timeout);
}
