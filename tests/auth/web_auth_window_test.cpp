// The embedded sign-in window: a page of the loopback server that redirects to the callback
// scheme completes the sign-in inside the process; the time-out ends it. And the X hand-off
// sheet, which answers its request from the view.

#include "support/test_env.h"
#include "support/quick_items.h"
#include "support/qml_warnings.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "app/x_link_hijack_guard.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrlQuery>

namespace {
// The redirect target and the session options must use the same scheme, otherwise the session
// would not recognise the callback.
const QString kScheme = QStringLiteral("morvanetest-auth");

// The initializer runs during static initialization, before main, and registers the steps that
// must precede the application object. The bool exists only to trigger that registration.
const bool g_prepared = morvane::test::registerBeforeApplication([] {
    // Root in a container: the browser's sandbox cannot start, and there is no GPU.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});

// After a run that returns, exactly one of the two is set: the callback on success, or the kind of
// error when the session threw.
struct Result {
    std::optional<QUrl> callback;
    std::optional<WebAuthError::Kind> error;
};

// The options are taken by value so that they live in the coroutine's own frame while it is
// suspended; the session lives there too and lasts until the result is known. Only WebAuthError
// becomes a result; another exception would pass on to the caller.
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

// Two tests drive a real embedded browser against the local server, and the third drives the sheet
// alone in its own QML engine. Warnings are recorded from init, before each test or row, and
// checked in cleanup.
class WebAuthWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    void redirectToCallbackIsCaught()
    {
        TestEnv env;
        // The token travels in the query of the redirect, so finding tok in the result shows that
        // the full address was handed back and not just its scheme.
        const QByteArray target = kScheme.toLatin1() + "://callback?state=abc&access_token=tok";
        env.server().route(QStringLiteral("GET"), QStringLiteral("/oauth/start"),
                           loopback::Reply::text(302, "").withHeader("Location", target));
        WebAuthSession::Options options;
        options.url = QUrl(env.server().origin() + QStringLiteral("/oauth/start"));
        options.callbackScheme = kScheme;
        options.timeout = std::chrono::milliseconds(20000);
        // The outer wait of 30 s is longer than the session's 20 s, so a stalled sign-in ends as a
        // result that can be examined below.
        const Result result = await(run(options), 30000);
        if (result.error) {
            // The request count tells two failures apart. With no request the browser never got as
            // far as loading, so the test is skipped; with one, the redirect was missed and that
            // is a real failure.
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
        // The server takes the request but never replies, so the session has only its own 300 ms
        // limit to end on.
        silent.neverRespond = true;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/oauth/slow"), silent);
        WebAuthSession::Options options;
        options.url = QUrl(env.server().origin() + QStringLiteral("/oauth/slow"));
        options.callbackScheme = kScheme;
        options.timeout = std::chrono::milliseconds(300);
        const Result result = await(run(options), 15000);
        QVERIFY(!result.callback);
        QCOMPARE(result.error, std::optional<WebAuthError::Kind>(WebAuthError::Kind::timedOut));
    }

    // The button answers "open settings"; a tap outside the sheet answers "dismissed".
    void handoffSheet_data()
    {
        QTest::addColumn<bool>("pressButton");
        QTest::addColumn<QString>("choice");
        QTest::newRow("button") << true << "openSettings";
        QTest::newRow("tap outside") << false << "dismissed";
    }
    void handoffSheet()
    {
        QFETCH(bool, pressButton);
        QFETCH(QString, choice);
        // The root the view's engine takes its kit objects from.
        AppServices services;
        // Declared after the services so that it is destroyed before them, as its objects use
        // them.
        QQmlEngine engine;
        services.attachTo(&engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The window passes its request on to the sheet and exposes the sheet's opened state,
        // which the test cannot reach by id from C++.
        component.setData("import QtQuick\nimport Morvane\n"
                          "Window { id: window; width: 900; height: 700; visible: true\n"
                          "  property QtObject request: null\n"
                          "  readonly property bool sheetOpened: sheet.opened\n"
                          "  XLinkHandoffSheet { id: sheet; request: window.request; Component.onCompleted: open() }\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/handoff_test.qml")));
        auto* request = new XLinkHandoffSheetRequest();
        const auto state = request->state();
        // Initial properties are set before creation completes, so the request is already in place
        // when Component.onCompleted opens the sheet.
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("request"), QVariant::fromValue<QObject*>(request)}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(object.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QQuickItem* button = nullptr;
        // The button is searched for again on each try, since the sheet's content may not exist
        // yet when the window is first exposed.
        QTRY_VERIFY((button = findVisualItem(window->contentItem(), QStringLiteral("xLinkHandoffSettingsButton"))) && button->isVisible());
        QQuickItem* title = findVisualItem(window->contentItem(), QStringLiteral("xLinkHandoffTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("X is set to open Twitter links in its own app"));
        // The sheet has finished rising before anything is pressed.
        QTRY_VERIFY(window->property("sheetOpened").toBool());
        // The button's centre is mapped to scene coordinates because the click is sent to the
        // window. The point (20, 20) lies near the top left corner of the 900 by 700 window,
        // outside the sheet.
        const QPoint at = pressButton ? button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint() : QPoint(20, 20);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        // The answer is read from the shared state rather than from the request, which may be gone
        // once it has answered.
        QTRY_VERIFY(state->choice.has_value());
        QCOMPARE(xLinkHandoffChoiceName(*state->choice), choice);
    }
};
MORVANE_TEST(WebAuthWindowTest)

#include "web_auth_window_test.moc"
