// A signed-in start maps none of the embedded browser's libraries either: the client's own
// entry wiring restores a session against the local backend, shows the shell's home, and then
// a markdown document opens in the side panel, drawn, with the browser still not loaded. (A
// process of its own: the sign-in window test loads the browser, and nothing unloads it.)

#include "demo_account.h"
#include "mapped_libraries.h"

#include "support/local_backend_rig.h"
#include "support/qml_warnings.h"
#include "support/test_main.h"
#include "support/test_env.h"
#include "support/open_panel_artifact.h"

#include "app_main.h"

#include "widgets/app/app_root_bridge.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "widgets/auth/web_engine_auth_session.h"
#include "widgets/router/router_bridge.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {
const bool g_browserPrepared = morvane::test::registerBeforeApplication([] {
    // As the sign-in window test: no sandbox as root, no GPU.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    prepareWebAuthBeforeApplication();
});

QString currentPageName(QQuickWindow* window, const char* stackName)
{
    auto* stack = window->findChild<QQuickItem*>(QString::fromLatin1(stackName));
    auto* page = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    return page ? page->objectName() : QString();
}

bool shownItem(QQuickWindow* window, const char* name)
{
    const QList<QQuickItem*> items = window->findChildren<QQuickItem*>(QString::fromLatin1(name));
    return std::any_of(items.cbegin(), items.cend(), [](QQuickItem* item) { return item->isVisible(); });
}
} // namespace

class SignedInShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { morvane::test::WarningLog::arm(); }
    void cleanup() { NO_QML_WARNINGS(); }

    void signedInShellWithMarkdownMapsNoBrowser()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads /proc/self/maps");
#endif
        QVERIFY(g_browserPrepared);
        AppServices::Seams seams;
        seams.webAuth = std::make_shared<WebEngineAuthSession>();
        TestEnv env(seams);
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("auth"), QStringLiteral("api"), QStringLiteral("sm"), QStringLiteral("ai")}));
        // A session kept from an earlier sign-in of the demo account.
        const nlohmann::ordered_json tokens = local_auth::issueTokens();
        for (const char* key : {"access_token", "refresh_token"})
            await(env.credentials().write(QString::fromLatin1(key), QString::fromStdString(tokens.value(key, std::string()))));
        await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
        env.preferences().setString(QStringLiteral("user_data"), QString::fromStdString(local_auth::demoUser().dump()));
        {
            ClientApp client(env.services());
            RouterBridge::of(client.services()).setAnimated(false);
            client.start();
            QTRY_VERIFY_WITH_TIMEOUT(client.running(), 20000);
            QQuickWindow* window = client.window();
            QVERIFY(window);
            QTRY_COMPARE_WITH_TIMEOUT(currentPageName(window, "rootStack"), QStringLiteral("page_ShellHost"), 30000);
            QTRY_COMPARE_WITH_TIMEOUT(currentPageName(window, "shellStack"), QStringLiteral("page_V2DashboardPage"), 30000);

            auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(client.services()).artifactPanel());
            QVERIFY(panel);
            openPanelArtifact(*panel, QStringLiteral("Launch plan.md"));
            QTRY_VERIFY_WITH_TIMEOUT(shownItem(window, "markdownPreview"), 20000);
            // A frame with the document in the panel has been drawn.
            QSignalSpy frames(window, &QQuickWindow::frameSwapped);
            window->update();
            QTRY_VERIFY(frames.count() > 0);
            QCOMPARE(mappedBrowserLibraries(), QStringList());
            panel->close();
        }
        uninstallFrameworkMessageHookForTests();
    }
};

MORVANE_TEST(SignedInShellTest)
#include "signed_in_shell_test.moc"
