// The embedded sign-in window: a page of the loopback server that redirects to the callback
// scheme completes the sign-in inside the process; the time-out ends it.

#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>
#include <QtQml/QQmlExtensionPlugin>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// A statically linked QML plugin is not found by itself; this import links it in and registers it
// with the engine.
Q_IMPORT_QML_PLUGIN(MorvanePlugin)

namespace {
const QString kScheme = QStringLiteral("morvanetest-auth");

// The variable exists for its initialiser, which hands over the set-up during static
// initialisation. Qt WebEngine needs its custom schemes registered and its initialize() called
// before the application object is created, which is too late to do from a test function.
const bool g_prepared = morvane::test::registerBeforeApplication([] {
    // Root in a container: the browser's sandbox cannot start, and there is no GPU.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    registerWebAuthScheme(kScheme);
    QtWebEngineQuick::initialize();
});

// After a run that returns, exactly one of the two is set.
struct Result {
    std::optional<QUrl> callback;
    std::optional<WebAuthError::Kind> error;
};

// Options are taken by value, so the coroutine keeps its own copy while it is suspended. The
// session lives in the coroutine's frame too, until the sign-in has ended. Only WebAuthError
// becomes a result; another exception passes on to the awaiting caller.
QCoro::Task<Result> run(WebAuthSession::Options options)
{
    WebEngineAuthSession session;
    Result result;
    try {
        const QUrl callback = co_await session.authenticate(options);
        result.callback = callback;
    } catch (const WebAuthError& e) {
        result.error = e.kind();
    }
    co_return result;
}
} // namespace

class WebAuthWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirectToCallbackIsCaught()
    {
        TestEnv env;
        const QByteArray target = kScheme.toLatin1() + "://callback?state=abc&access_token=tok";
        env.server().route(QStringLiteral("GET"), QStringLiteral("/oauth/start"),
                           loopback::Reply::text(302, "").withHeader("Location", target));
        WebAuthSession::Options options;
        options.url = QUrl(env.server().origin() + QStringLiteral("/oauth/start"));
        options.callbackScheme = kScheme;
        // Shorter than the 30 seconds given to await, so a stuck sign-in ends through the
        // session's own time-out and arrives as an error that can be examined below.
        options.timeout = std::chrono::milliseconds(20000);
        const Result result = await(run(options), 30000);
        if (result.error) {
            // The request count tells two failures apart: with no request the browser never got to
            // the server, which is skipped as a limit of the machine, while a page that was
            // requested but gave no callback is a real failure.
            if (env.server().count(QStringLiteral("GET"), QStringLiteral("/oauth/start")) == 0) {
                QSKIP("the embedded browser could not start here");
            }
            QFAIL("the page was loaded but its callback was not caught");
        }
        QVERIFY(result.callback);
        QCOMPARE(result.callback->scheme(), kScheme);
        QCOMPARE(QUrlQuery(*result.callback).queryItemValue(QStringLiteral("access_token")), QStringLiteral("tok"));
    }

    void timesOut()
    {
        TestEnv env;
        loopback::Reply silent;
        // The server takes the request and stays silent, so neither a redirect nor a load error
        // can end the sign-in before its 300 ms are over.
        silent.neverRespond = true;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/oauth/slow"), silent);
        WebAuthSession::Options options;
        options.url = QUrl(env.server().origin() + QStringLiteral("/oauth/slow"));
        options.callbackScheme = kScheme;
        options.timeout = std::chrono::milliseconds(300);
        const Result result = await(run(options), 15000);
        QVERIFY(!result.callback);
        // Comparing optionals makes a missing error an ordinary test failure, where dereferencing
        // an empty one would be undefined.
        QCOMPARE(result.error, std::optional<WebAuthError::Kind>(WebAuthError::Kind::timedOut));
    }
};
MORVANE_TEST(WebAuthWindowTest)

#include "web_auth_window_test.moc"
