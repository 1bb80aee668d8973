#include "support/test_main.h"
#include "support/test_env.h"

#include "features/home/home_feature.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "theme/app_theme.h"
#include "utils/responsive_utils.h"
#include "widgets/app/startup_preloads.h"
#include "widgets/router/router_bridge.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <algorithm>

namespace {
QStringList fileNames(const QList<QUrl>& urls)
{
    QStringList names;
    for (const QUrl& url : urls) names << url.fileName();
    return names;
}
} // namespace

class StartupPreloadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void likelyHome_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("storedUser");
        QTest::addColumn<QStringList>("leading");
        QTest::addColumn<QStringList>("imports");
        QTest::newRow("wide window: the dashboard and its body")
            << 1280.0 << true << QStringList{"V2DashboardPage.qml", "DashboardBody.qml"} << QStringList{"DashboardImports.qml"};
        QTest::newRow("narrow window: the unified home") << 500.0 << true << QStringList{"UnifiedHomePage.qml"} << QStringList{};
        QTest::newRow("no stored user: nothing") << 1280.0 << false << QStringList{} << QStringList{};
    }
    // Start-up lists the home's files before the session is restored, while the router's
    // sign-in gate still sends every location to the sign-in page: the home is what the router
    // shows past that gate, never the sign-in page.
    void likelyHome()
    {
        QFETCH(double, width);
        QFETCH(bool, storedUser);
        QFETCH(QStringList, leading);
        QFETCH(QStringList, imports);
        TestEnv env;
        HomeFeature home(env.services());
        // As the window reports its width.
        RouterBridge::of(env.services()).setWindowWidth(width);
        const std::unique_ptr<Router> router
            = AppRouter::createRouter(env.services(), {[] { return SignInFlags{false, false}; }, nullptr, nullptr});
        QCOMPARE(router->currentPath(), QStringLiteral("/login"));

        const QStringList names = fileNames(likelyHomeUrls(env.services(), *router, RouterBridge::of(env.services()), storedUser));
        QCOMPARE(names.mid(0, leading.size()), leading);
        QVERIFY(!names.contains(QStringLiteral("LoginScreen.qml")));
        // The home's imports file compiles: the preloader reports no error, so a module it
        // names that no longer exists would go unnoticed there.
        const QList<QUrl> importUrls = likelyHomeImportUrls(env.services(), *router, RouterBridge::of(env.services()), storedUser);
        QCOMPARE(fileNames(importUrls), imports);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        for (const QUrl& url : importUrls) {
            QQmlComponent component(&engine, url, QQmlComponent::PreferSynchronous);
            QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        }
        if (leading.isEmpty()) {
            QVERIFY(names.isEmpty());
            return;
        }
        // Both homes sit in the shell, which makes its composer once the page is in: last, and
        // a file the loader finds (else the shell would still wait for it).
        QCOMPARE(names.constLast(), QStringLiteral("FloatingComposerHost.qml"));
        QVERIFY(QFile::exists(QLatin1Char(':') + shellComposerUrl().path()));
    }
    // What the dashboard makes later is found beside its page, wherever the feature keeps it:
    // a file the loader cannot find would be compiled for nothing and the body's first use would
    // wait for it.
    void laterDashboardFilesExist()
    {
        TestEnv env;
        HomeFeature home(env.services());
        const QList<QUrl> urls = laterDashboardUrls(RouterBridge::of(env.services()));
        QCOMPARE(fileNames(urls), (QStringList{"DashboardCards.qml", "DashboardBriefingTile.qml", "WidgetSettingsSheet.qml",
                                               "WidgetCatalogDrawer.qml", "AddWidgetChatSheet.qml",
                                               "WidgetTileMoreMenu.qml"}));
        for (const QUrl& url : urls) QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
    }
    // A start without a kept session makes the sign-in page's fonts ahead and no others: each
    // one of the theme's first pages' fonts (the same font the page asks for, or the engine made
    // ahead would not be the one the page finds), none twice, the icon font among them.
    void signInFontsAreFirstPageFonts()
    {
        TestEnv env;
        const AppTheme& theme = AppTheme::of(env.services());
        const QList<QFont> fonts = signInPageFonts(theme);
        const QList<QFont> firstPages = theme.firstPageFonts();
        QVERIFY(!fonts.isEmpty());
        QVERIFY(fonts.size() < firstPages.size());
        for (qsizetype i = 0; i < fonts.size(); ++i) {
            QVERIFY2(firstPages.contains(fonts.at(i)), qPrintable(fonts.at(i).toString()));
            QVERIFY2(fonts.indexOf(fonts.at(i)) == i, qPrintable(fonts.at(i).toString()));
        }
        QVERIFY(std::any_of(fonts.begin(), fonts.end(), [&](const QFont& f) { return f.family() == theme.iconFontFamily(); }));
    }
};

MORVANE_TEST(StartupPreloadsTest)
#include "startup_preloads_test.moc"
