// The embedded browser is loaded with the first outside sign-in window, not at start: a start
// to the sign-in page maps none of its libraries (nor the Controls style, the image format
// plugins, or the libraries of the modules loaded at first use: WebSockets and the ZIP reader),
// and the outside sign-in window still opens and catches its callback afterwards.

#include "support/test_main.h"
#include "support/test_env.h"
#include "support/qml_warnings.h"

#include "mapped_libraries.h"

#include "app_main.h"

#include "app/app_root_values.h"
#include "app/auth_state.h"
#include "app/startup_sequence.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "net/dio_client.h"
#include "services/session_context_cache.h"
#include "widgets/auth/web_engine_auth_session.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>

namespace {
const QString kBrowserScheme = QStringLiteral("morvanestart-auth");

const bool g_browserPrepared = morvane::test::registerBeforeApplication([] {
    // Root in a container: the browser's sandbox cannot start, and there is no GPU.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});


QCoro::Task<QUrl> signInThroughWindow(WebAuthSession& window, WebAuthSession::Options options)
{
    co_return co_await window.authenticate(options);
}
} // namespace

class BrowserOnDemandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    void startMapsNoBrowserAndSignInLoadsIt()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads /proc/self/maps");
#endif
        // As the entry does: the browser sign-in is in place from the start.
        AppServices::Seams seams;
        seams.webAuth = std::make_shared<WebEngineAuthSession>();
        TestEnv env(seams);
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        {
            ClientApp client(env.services());
            client.start();
            QTRY_VERIFY_WITH_TIMEOUT(client.running(), 20000);
            QQuickWindow* window = client.window();
            QVERIFY(window);
            QTRY_VERIFY(window->findChild<QQuickItem*>(QStringLiteral("emailSignInButton")));
            // A frame of the sign-in page has been drawn.
            QSignalSpy frames(window, &QQuickWindow::frameSwapped);
            window->update();
            QTRY_VERIFY(frames.count() > 0);
            QCOMPARE(mappedBrowserLibraries(), QStringList());
            // Nor does it load the Controls style (the page is made on the templates alone), or
            // any image format plugin but the one of its SVG marks (the first Image, or a
            // reader left to guess, brings in all of them).
            QCOMPARE(mappedLibraries("/qml/QtQuick/Controls/"), QStringList());
            const QStringList formats = mappedLibraries("/plugins/imageformats/");
            QVERIFY2(std::all_of(formats.cbegin(), formats.cend(), [](const QString& plugin) { return plugin == QLatin1String("libqsvg.so"); }),
                     qPrintable(formats.join(QLatin1Char(' '))));
            // The voice services' WebSocket and the workbook reader's archives come in with their
            // modules, the first time each is used.
            QCOMPARE(mappedLibraries("libQt6WebSockets"), QStringList());
            QCOMPARE(mappedLibraries("libquazip"), QStringList());
            QCOMPARE(mappedLibraries("libQt6Core5Compat"), QStringList());

            // The outside sign-in window: a page that redirects to the callback scheme.
            const QByteArray target = kBrowserScheme.toLatin1() + "://callback?state=s1&access_token=tok";
            env.server().route(QStringLiteral("GET"), QStringLiteral("/oauth/start"),
                               loopback::Reply::text(302, "").withHeader("Location", target));
            WebAuthSession::Options options;
            options.url = QUrl(env.server().origin() + QStringLiteral("/oauth/start"));
            options.callbackScheme = kBrowserScheme;
            options.timeout = std::chrono::milliseconds(20000);
            QUrl callback;
            try {
                callback = await(signInThroughWindow(*env.services().webAuth(), options), 30000);
            } catch (const WebAuthError& e) {
                // A plugin that cannot be loaded is a fault of the build; a browser that loads
                // but cannot start its page is the machine's.
                QVERIFY2(WebEngineAuthSession::pluginError().isEmpty(), qPrintable(WebEngineAuthSession::pluginError()));
                if (env.server().count(QStringLiteral("GET"), QStringLiteral("/oauth/start")) == 0) {
                    QSKIP("the embedded browser could not start here");
                }
                QFAIL(e.what());
            }
            QCOMPARE(callback.scheme(), kBrowserScheme);
            QCOMPARE(QUrlQuery(callback).queryItemValue(QStringLiteral("access_token")), QStringLiteral("tok"));
            const QStringList mapped = mappedBrowserLibraries();
            QVERIFY2(std::any_of(mapped.cbegin(), mapped.cend(), [](const QString& library) { return library.startsWith(QLatin1String("libQt6WebEngineCore.so")); }),
                     qPrintable(mapped.join(QLatin1Char(' '))));
        }
        uninstallFrameworkMessageHookForTests();
    }
};

MORVANE_TEST(BrowserOnDemandTest)
#include "browser_on_demand_test.moc"
