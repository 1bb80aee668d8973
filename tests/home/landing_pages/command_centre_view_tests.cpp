// The command centre offscreen at a phone's width: its cards from the menu tables, the audit
// card once the report came, a tap on a row leading on, and its look in both themes.

#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/home/landing/command_centre_controller.h"

#include "features/dashboard/data/menu_counts_bus.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

// Loads the CCCPage offscreen with a controller fed by the loopback server, once in each theme,
// and finds its parts by object name. init() sets the three replies first, since the page's loads
// depend on them. showsCards() then waits for the cards, the audit and the counts before it saves
// the picture, so the picture holds loaded data. cleanup() drops the environment and then checks
// for QML warnings.
class CommandCentreViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        loopback::Server& server = m_env->server();
        // These numbers reappear in the object names looked up below, "cccRow_2 waiting too long"
        // and "cccRow_4 unread".
        server.route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                     loopback::Reply::json(200, R"({"status":"success","data":{"notificationsUnread":4,"stalled":2}})"));
        server.route(QStringLiteral("GET"), QStringLiteral("/user/social-media-accounts"),
                     loopback::Reply::json(200, R"({"status":"success","data":{"accounts":[{"platform":"twitter","accountStatus":"ACTIVE"}]}})"));
        server.route(QStringLiteral("GET"), QStringLiteral("/sm-audit/latest"),
                     loopback::Reply::json(200, R"({"status":"success","data":{"startDate":"2026-03-05T00:00:00Z",
                       "endDate":"2026-04-04T00:00:00Z","platforms":["twitter"],"dashboardTeaser":"Reach grew 18%."}})"));
    }
    void cleanup()
    {
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void showsCards_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "command_centre_light.png";
        QTest::newRow("dark") << true << "command_centre_dark.png";
    }
    void showsCards()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // The controller the route makes.
        CommandCentreController controller(m_env->services());
        // Declared after the controller, so it is destroyed first and the QML never outlives the
        // object it is bound to.
        KitHarness harness(m_env->services());
        // Set before load(), because the loaded text refers to pageController.
        harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), &controller);
        AppTheme::of(m_env->services()).setDark(dark);
        QVERIFY2(harness.load("CCCPage { anchors.fill: parent; controller: pageController }", 390, 900, "import Morvane.Home\n"),
                 qPrintable(harness.errors()));
        QTRY_VERIFY(harness.item(QStringLiteral("cccCard_INBOX")));
        QVERIFY(harness.item(QStringLiteral("cccCard_ANALYTICS BY PLATFORM")));
        QTRY_COMPARE(harness.item(QStringLiteral("cccAuditTitle"))->property("text").toString(), QStringLiteral("Latest Audit"));
        QCOMPARE(harness.item(QStringLiteral("cccAuditSummary"))->property("text").toString(), QStringLiteral("Reach grew 18%."));
        // The gap item is part of the page even when it is not needed; it is hidden, not absent.
        QVERIFY(!harness.item(QStringLiteral("cccBannerGap"))->isVisible());
        // The page asks for the counts itself: "RIGHT NOW" once the bus has loaded them.
        QTRY_VERIFY(harness.item(QStringLiteral("cccRow_2 waiting too long")));
        // No waiting is needed here: both rows come from the same counts reply, and the first has
        // already appeared.
        QVERIFY(harness.item(QStringLiteral("cccRow_4 unread")));
        const QImage image = saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }
};

MORVANE_TEST(CommandCentreViewTests)

#include "command_centre_view_tests.moc"
