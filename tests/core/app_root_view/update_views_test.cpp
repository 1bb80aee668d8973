/*
 * Drives the update toast, progress card and forced-update gate in a real window, with an update
 * service that reads its manifest and installer from a loopback server. One environment, service
 * and view are built before the first view test and shared, so what one test leaves is where the
 * next starts. A view test publishes a manifest, has the service check it, then finds items by
 * object name and clicks them. The theme tests use none of this and check dark-mode resolution and
 * colour blending.
 */
#include "update_views_test.h"

#include "support/qml_warnings.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "app/theme_provider.h"
#include "app/toast_queue.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"
#include "view_models/update_view_model.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QVariantAnimation>

using loopback::Reply;

namespace {
// The installer the server hands out. serve() hashes these same 2000 bytes, so the good digest
// matches the download.
const QByteArray kFile(2000, 'q');

// The host item plays the toast around UpdateToastCard: it offers toastData and closeToast(), and
// counts the closings for the tests. The rectangle named page shows whether PageWrapper still
// displays its content.
const char* kScene = "import QtQuick\n"
                     "import Morvane\n"
                     "Item {\n"
                     "  width: 900; height: 700\n"
                     "  PageWrapper { anchors.fill: parent\n"
                     "    Rectangle { objectName: 'page'; anchors.fill: parent } }\n"
                     "  UpdateToastObserver {}\n"
                     "  UpdateProgressCardSlot {}\n"
                     "  Item { id: host; objectName: 'toastHost'; width: 360; height: 200\n"
                     "    property var toastData: ({ title: 'T', message: 'M' })\n"
                     "    property int closed: 0\n"
                     "    function closeToast() { closed++ }\n"
                     "    UpdateToastCard {} }\n"
                     "}\n";

// Emits clicked through the meta-object system, with no mouse event. Direct handlers run before
// this returns, so callers can compare results at once. False means a null item or one without a
// parameterless clicked.
bool click(QQuickItem* button)
{
    return button && QMetaObject::invokeMethod(button, "clicked");
}
} // namespace

void UpdateViewsTest::initTestCase()
{
    morvane::test::WarningLog::arm();
    m_env = new TestEnv;
    EnvConfig::overrideBaseUrlsForTests(m_env->server().origin());
    m_env->server().route(QStringLiteral("GET"), QStringLiteral("/files/setup.exe"),
                          Reply::text(200, kFile, "application/octet-stream"));
    // The running version is 1.0.0: below 1.2.0, which gives the notice, and below the minimum
    // 1.5.0, which gives the gate. The launcher and exit doubles start no installer and leave the
    // test process running.
    m_service = new UpdateService(m_env->clock(), QStringLiteral("1.0.0"), std::make_shared<RecordingLauncher>(), std::make_shared<IgnoredExit>(),
                                  m_env->dir() + QStringLiteral("/updates"), EnvConfig::Environment::local);
    m_env->services().hold(m_service);
    m_env->services().toasts().attachLayer();
    // The page wrapper schedules the deferred start-up; here it has nothing to start.
    AppRootBridge::of(m_env->services()).setDeferredSteps([] {
        DeferredStartupSteps steps;
        steps.debug = [](const QString&) {};
        return steps;
    });

    m_view = new QQuickView;
    m_env->services().attachTo(m_view->engine());
    // The import path has to be known before setData() compiles the scene, or import Morvane would
    // not resolve.
    m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(m_view->engine());
    component.setData(kScene, QUrl(QStringLiteral("qrc:/update_scene.qml")));
    QObject* root = component.create();
    QVERIFY2(root, qPrintable(component.errorString()));
    m_view->setContent(QUrl(), &component, root);
    m_view->resize(900, 700);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void UpdateViewsTest::cleanup() { NO_QML_WARNINGS(); }

// The view goes first, while the services its items use still exist. The service goes before the
// environment whose clock it was given.
void UpdateViewsTest::cleanupTestCase()
{
    delete m_view;
    m_env->services().toasts().detachLayer();
    delete m_service;
    delete m_env;
}

// Publishes a manifest under the same path on each call; the service learns of it at its next
// checkManifest(). The false digest is 64 times f, the length of a SHA-256 in hex, so it is well
// formed but does not match. An empty minimum leaves the key out.
void UpdateViewsTest::serve(const char* version, const char* minimum, bool goodDigest)
{
    const QString digest = goodDigest ? QString::fromLatin1(QCryptographicHash::hash(kFile, QCryptographicHash::Sha256).toHex())
                                      : QString(64, 'f');
    Json m = {{"version", version},
              {"notes", "Better sync"},
              {"platforms",
               {{"windows-x64",
                 {{"url", json::toStd(m_env->server().origin() + QStringLiteral("/files/setup.exe"))}, {"sha256", json::toStd(digest)}}}}}};
    if (*minimum) m["minSupported"] = minimum;
    m_env->server().route(QStringLiteral("GET"), QStringLiteral("/ostrel/latest.json"),
                          Reply::json(200, QByteArray::fromStdString(m.dump())));
}

// Searches the whole tree below the root and gives null when no item has the name. The progress
// card comes and goes, so callers look it up afresh.
QQuickItem* UpdateViewsTest::find(const char* name) const
{
    return m_view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
}

void UpdateViewsTest::noticeInstallsFromTheToast()
{
    serve("1.2.0", "", true);
    QVERIFY(await(m_service->checkManifest()));
    // The observer on screen queued the notice with the update's card.
    QCOMPARE(m_env->services().toasts().count(), 1);
    QCOMPARE(m_env->services().toasts().titleOf(m_env->services().toasts().ids().first()), QStringLiteral("Ostrel Trevik 1.2.0 is ready"));

    QQuickItem* host = find("toastHost");
    QVERIFY(click(find("updateInstallButton")));
    QCOMPARE(host->property("closed").toInt(), 1);
    QCOMPARE(m_service->phase(), UpdateService::Phase::Downloading);
    // The download's card is made for the download and goes with it.
    QVERIFY(find("updateProgressCard") && find("updateProgressCard")->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_service->phase(), UpdateService::Phase::ReadyToInstall, 10000);
    // The host counts closings without removing its card, so the card can be clicked again and the
    // count goes from 1 to 2.
    QVERIFY(click(find("updateLaterButton")));
    QCOMPARE(host->property("closed").toInt(), 2);
    m_service->dismissProgress();
    QTRY_VERIFY(!find("updateProgressCard"));
}

void UpdateViewsTest::gateReplacesThePageAndFollowsTheDownload()
{
    QQuickItem* page = find("page");
    QQuickItem* blocker = find("forceUpdateBlocker");
    QVERIFY(page && blocker);
    QVERIFY(page->isVisible());
    QVERIFY(!blocker->isVisible());

    serve("2.0.0", "1.5.0", false);
    QVERIFY(await(m_service->checkManifest()));
    QVERIFY(blocker->isVisible());
    QVERIFY(!page->isVisible());
    QVERIFY(find("forceUpdateText")->property("text").toString().startsWith(QStringLiteral("Version 2.0.0 includes")));
    QQuickItem* button = find("forceUpdateButton");
    QCOMPARE(button->property("text").toString(), QStringLiteral("Check for Update"));

    // The digest does not match: the blocker shows the failure and its retry.
    QVERIFY(click(button));
    QTRY_VERIFY_WITH_TIMEOUT(find("forceUpdateProgress")->isVisible(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->phase(), UpdateService::Phase::Error, 10000);
    QQuickItem* progress = find("forceUpdateProgress");
    QQuickItem* action = progress->findChild<QQuickItem*>(QStringLiteral("updateCardAction"));
    QCOMPARE(action->property("text").toString(), QStringLiteral("Try again"));
    QVERIFY(!button->isVisible());

    // A good file on the retry: the blocker offers the restart.
    serve("2.0.0", "1.5.0", true);
    // The corrected digest reaches the service through the manifest, so this check has to come
    // before the retry.
    QVERIFY(await(m_service->checkManifest()));
    QVERIFY(click(action));
    QTRY_COMPARE_WITH_TIMEOUT(action->property("text").toString(), QStringLiteral("Restart to update"), 10000);
}

// The light and dark rows give the platform the opposite value, so a platform setting that leaked
// through would fail them.
void AppThemeFollowTest::resolve_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<bool>("dark");
    QTest::newRow("system, dark platform") << int(ThemeProvider::ThemeMode::System) << true << true;
    QTest::newRow("system, light platform") << int(ThemeProvider::ThemeMode::System) << false << false;
    QTest::newRow("light") << int(ThemeProvider::ThemeMode::Light) << true << false;
    QTest::newRow("dark") << int(ThemeProvider::ThemeMode::Dark) << false << true;
}

void AppThemeFollowTest::resolve()
{
    QFETCH(int, mode);
    QFETCH(bool, systemDark);
    QFETCH(bool, dark);
    QCOMPARE(AppTheme::resolveDark(mode, systemDark), dark);
}

void AppThemeFollowTest::animatesTheChange()
{
    TestEnv env;
    ThemeProvider provider(env.preferences());
    provider.setThemeMode(ThemeProvider::ThemeMode::Light);
    AppTheme& theme = AppTheme::of(env.services());
    theme.followThemeProvider(&provider);
    QVERIFY(!theme.isDark());
    const QColor light = theme.bg();

    provider.setThemeMode(ThemeProvider::ThemeMode::Dark);
    QVERIFY(theme.isDark());
    QVariantAnimation* animation = theme.themeAnimation();
    QVERIFY(animation);
    QCOMPARE(animation->duration(), AppTheme::kThemeChangeMs);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::Linear);
    // Pausing and setting the time by hand makes the blend independent of the real clock.
    animation->pause();
    animation->setCurrentTime(100);
    const QColor dark = QColor::fromRgba(0xFF1E1E1E);
    // 100 of 200 ms on a linear curve is half way: from a light red of 250 to the dark 0x1E, which
    // is 30, it gives 250 - 220 * 0.5 = 140.
    QCOMPARE(theme.bg().red(), qRound(light.red() + (dark.red() - light.red()) * 0.5));
    animation->setCurrentTime(200);
    QCOMPARE(theme.bg(), dark);

    // The provider is a local destroyed before env, so the theme taken from env's services has to
    // let go of it here.
    theme.followThemeProvider(nullptr);
    theme.setDark(false);
}

MORVANE_TEST(UpdateViewsTest)
MORVANE_TEST(AppThemeFollowTest)
