#include "widgets/auth/web_engine_auth_session.h"

#include <QDebug>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWebEngineProfile>
#include <QTimer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <QCoroSignal>

#include <memory>
#include <optional>

namespace {

// The window's view: a web view filling it. Kept here rather than in the module's QML so that
// only code that opens a sign-in window needs the embedded browser.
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

// Ends one sign-in: the callback, the window closed by the user, the time-out or a failure.
class SignInWait : public QObject {
    Q_OBJECT
public:
    void finish(std::optional<QUrl> callback, WebAuthError::Kind kind, const QString& message)
    {
        if (m_done) return;
        m_done = true;
        m_callback = std::move(callback);
        m_kind = kind;
        m_message = message;
        // Queued: the sign-in goes on from the event loop, never from inside the browser's
        // request callback or the window's close handling.
        QMetaObject::invokeMethod(this, &SignInWait::finished, Qt::QueuedConnection);
    }
    bool done() const { return m_done; }
    std::optional<QUrl> callback() const { return m_callback; }
    WebAuthError::Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    std::optional<QUrl> m_callback;
    WebAuthError::Kind m_kind = WebAuthError::Kind::failed;
    QString m_message;
};

// Catches every request to the callback scheme inside the profile and refuses to load it.
class CallbackCatcher : public QWebEngineUrlSchemeHandler {
public:
    explicit CallbackCatcher(SignInWait* wait, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_wait(wait)
    {
    }
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        job->fail(QWebEngineUrlRequestJob::RequestAborted);
        if (m_wait) m_wait->finish(url, WebAuthError::Kind::failed, {});
    }

private:
    QPointer<SignInWait> m_wait;
};

// Closing the window by hand ends the sign-in as canceled.
class CloseWatcher : public QObject {
public:
    CloseWatcher(SignInWait* wait, QObject* parent)
        : QObject(parent)
        , m_wait(wait)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && m_wait) {
            m_wait->finish(std::nullopt, WebAuthError::Kind::canceled, QStringLiteral("sign-in window closed"));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<SignInWait> m_wait;
};

} // namespace

void registerWebAuthScheme(const QString& scheme)
{
    QWebEngineUrlScheme callback(scheme.toLatin1());
    callback.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    callback.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(callback);
}

QCoro::Task<QUrl> WebEngineAuthSession::authenticate(Options options)
{
    auto wait = std::make_unique<SignInWait>();
    auto view = std::make_unique<QQuickView>();
    view->setTitle(QStringLiteral("Sign in"));

    // A profile of its own for every sign-in: nothing is kept on disk, nothing is shared.
    // It outlives the view: a profile deleted while its page still exists brings the browser down.
    auto* profile = new QQuickWebEngineProfile();
    QObject::connect(view.get(), &QObject::destroyed, profile, [profile] { profile->deleteLater(); });
    profile->setOffTheRecord(true);
    profile->installUrlSchemeHandler(options.callbackScheme.toLatin1(), new CallbackCatcher(wait.get(), profile));

    auto* component = new QQmlComponent(view->engine(), view.get());
    component->setData(kViewQml, QUrl(QStringLiteral("qrc:/morvane/WebAuthView.qml")));
    QObject* root = component->create();
    auto* item = qobject_cast<QQuickItem*>(root);
    if (!item) {
        delete root;
        throw WebAuthError(WebAuthError::Kind::failed, ("sign-in view failed: " + component->errorString()).toStdString());
    }
    view->setContent(QUrl(), component, item);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QObject* webView = item->property("webView").value<QObject*>();
    webView->setProperty("profile", QVariant::fromValue(static_cast<QObject*>(profile)));

    view->installEventFilter(new CloseWatcher(wait.get(), view.get()));
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, wait.get(), [w = wait.get()] {
        w->finish(std::nullopt, WebAuthError::Kind::timedOut, QStringLiteral("sign-in timed out"));
    });
    timeout.start(options.timeout);

    webView->setProperty("url", options.url);
    view->show();

    co_await qCoro(wait.get(), &SignInWait::finished);
    view->hide();
    // The view and its profile go once the event loop is back: the web view may still be
    // delivering the aborted callback request.
    view.release()->deleteLater();
    if (auto callback = wait->callback()) co_return *callback;
    throw WebAuthError(wait->kind(), wait->message().toStdString());
}

#include "web_engine_auth_session.moc"
