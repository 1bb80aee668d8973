#include "support/test_main.h"
#include "support/test_env.h"

#include "app_main.h"

#include "net/dio_client.h"
#include "app/app_root_values.h"
#include "services/auth_service.h"
#include "app/auth_state.h"
#include "services/notification_service.h"
#include "app/startup_sequence.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "services/session_context_cache.h"
#include "widgets/app/app_root_bridge.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlContext>
#include <QSet>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>

using loopback::Reply;

namespace {
constexpr int kSessionDelayMs = 3000;

// Watches the application for the main window: when it first reached the screen, what the
// start-up had done by then, and whether any of its frames ever held the sign-in form.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(const QElapsedTimer& clock)
        : m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    bool shown = false;
    bool loggedInWhenShown = false;
    bool sessionKnownWhenShown = true;
    bool decoratedWhenShown = false;
    qint64 exposedAt = -1;
    bool formSeen = false;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Only the two events looked at: a window being destroyed still sends others, and a cast of
        // it then (its QML type still told, its C++ part gone) is undefined.
        if (event->type() != QEvent::Show && event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QQuickWindow*>(object);
        if (window && event->type() == QEvent::Show && !m_window) {
            m_window = window;
            shown = true;
            AppServices& root = *AppServices::of(qmlEngine(window));
            loggedInWhenShown = root.authState().loggedIn();
            sessionKnownWhenShown = AppRootBridge::of(root).sessionKnown();
            const auto* decorations = window->findChild<QObject*>(QStringLiteral("startupDecorations"));
            decoratedWhenShown = decorations && decorations->property("active").toBool();
            connect(window, &QQuickWindow::afterAnimating, this, [this] { lookForForm(); });
        }
        if (window && window == m_window && event->type() == QEvent::Expose && exposedAt < 0 && window->isExposed()) {
            exposedAt = m_clock.elapsed();
            lookForForm();
        }
        return false;
    }

private:
    void lookForForm()
    {
        if (m_window && m_window->findChild<QQuickItem*>(QStringLiteral("emailSignInButton"))) formSeen = true;
    }
    const QElapsedTimer& m_clock;
    QPointer<QQuickWindow> m_window;
};

// The QML files of what the window shows that import the control templates or controls: a
// start that shows only them then has to register those modules (and map their libraries)
// before its first frame.
QStringList filesImportingControls(QQuickWindow* window)
{
    QSet<QUrl> files;
    const QList<QObject*> shown = window->contentItem()->findChildren<QObject*>();
    for (QObject* object : shown) {
        if (const QQmlContext* context = qmlContext(object)) files.insert(context->baseUrl());
    }
    QStringList importing;
    for (const QUrl& url : std::as_const(files)) {
        QFile file(url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith("import QtQuick.Templates") || line.startsWith("import QtQuick.Controls")) {
                importing << url.toString();
                break;
            }
        }
    }
    return importing;
}

// Fresh sign-in services over the test's own stores and loopback server, as at process start.
void freshServices(TestEnv& env)
{
    env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
}
} // namespace

class WindowFirstTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The real client's start-up against a backend that takes 3 s over the session calls: the
    // window is on screen before the first of them is answered, shows the sign-in backdrop
    // until the session is known (its decorations only when no kept session is expected), and
    // then the router's first location (the sign-in form only for a signed-out user).
    void windowBeforeSession_data()
    {
        QTest::addColumn<bool>("storedSession");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void windowBeforeSession()
    {
        QFETCH(bool, storedSession);
        TestEnv env;
        freshServices(env);
        if (storedSession) {
            env.preferences().setString(QStringLiteral("user_data"), QStringLiteral(R"({"id":"u1","email":"u1@example.test","name":"User 1"})"));
            await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("acc-1")));
            await(env.credentials().write(QStringLiteral("refresh_token"), QStringLiteral("ref-1")));
            await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600 * 1000)));
        }
        const QByteArray session = R"({"status":"success","data":{"userId":"u1","hasOwnWorkspace":true,)"
                                   R"("ownWorkspace":{"onboardingComplete":true},"supporterOf":[],"teamMemberships":[]}})";
        env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"), Reply::json(200, session).withDelay(kSessionDelayMs));
        env.server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"),
                           Reply::json(200, R"({"user":{"id":"u1","email":"u1@example.test"}})").withDelay(kSessionDelayMs));
        QElapsedTimer clock;
        qint64 firstSessionRequestAt = -1;
        connect(&env.server(), &loopback::Server::requestReceived, this, [&](const loopback::Request& request) {
            const bool sessionCall = request.path == QLatin1String("/auth/me") || request.path == QLatin1String("/user/profile");
            if (sessionCall && firstSessionRequestAt < 0) firstSessionRequestAt = clock.elapsed();
        });

        WindowWatch watch(clock);
        clock.start();
        {
            ClientApp client(env.services());
            client.start();
            QTRY_VERIFY_WITH_TIMEOUT(client.running(), 20000);
            QVERIFY(client.window());
            QVERIFY(watch.shown);
            QVERIFY(!watch.loggedInWhenShown);
            QVERIFY(!watch.sessionKnownWhenShown);
            QCOMPARE(watch.decoratedWhenShown, !storedSession);
            QTRY_VERIFY(watch.exposedAt >= 0);
            QCOMPARE(env.services().authState().loggedIn(), storedSession);
            if (storedSession) {
                QVERIFY(firstSessionRequestAt >= 0);
                // On screen before the session call was answered, kSessionDelayMs after it came.
                QVERIFY2(watch.exposedAt < firstSessionRequestAt + kSessionDelayMs,
                         qPrintable(QStringLiteral("shown at %1 ms, first session request at %2 ms").arg(watch.exposedAt).arg(firstSessionRequestAt)));
            } else {
                QCOMPARE(firstSessionRequestAt, -1);
            }

            // Then the routed pages: the form only for a signed-out user, never as a flash.
            QQuickWindow* window = client.window();
            QTRY_VERIFY(window->findChild<QQuickItem*>(QStringLiteral("rootRouterView")));
            QVERIFY(!window->findChild<QQuickItem*>(QStringLiteral("startupBackdrop"))->isVisible());
            if (!storedSession) QTRY_VERIFY(window->findChild<QQuickItem*>(QStringLiteral("emailSignInButton")));
            // A frame has to be drawn with the form for the watch to see it.
            if (storedSession) QVERIFY(!watch.formSeen);
            else QTRY_VERIFY(watch.formSeen);
            // The sign-in page and everything around it are built on Qt Quick's own items.
            if (!storedSession) QCOMPARE(filesImportingControls(window), QStringList());

            // A window still hidden when the re-show check runs is shown again.
            window->hide();
            env.clock().advance(std::chrono::milliseconds(kWindowReshowMs));
            QTRY_VERIFY(window->isVisible());
        }
        uninstallFrameworkMessageHookForTests();
    }

    // Every module of the client takes its plugin as optional, so the engine takes each module
    // without setting its plugin up: that set-up makes the loader thread wait for the UI thread
    // at the module's first import, however busy the UI thread is (drawing the window's first
    // frame, making a page).
    void modulesNeedNoPluginSetUp()
    {
        QStringList modules;
        QStringList required;
        QDirIterator it(QStringLiteral(":/qt/qml/Morvane"), {QStringLiteral("qmldir")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            modules << file.fileName();
            while (!file.atEnd()) {
                if (file.readLine().simplified().startsWith("plugin ")) required << file.fileName();
            }
        }
        // The kit and the features the sign-in page and the shell come from, at the least.
        for (const char* module : {":/qt/qml/Morvane/qmldir", ":/qt/qml/Morvane/Auth/qmldir", ":/qt/qml/Morvane/Shell/qmldir"})
            QVERIFY2(modules.contains(QLatin1String(module)), module);
        QCOMPARE(required, QStringList());
    }
};

MORVANE_TEST(WindowFirstTest)
#include "window_first_test.moc"
