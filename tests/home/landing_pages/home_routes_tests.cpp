// The home's routes: each page gets the controller its route made (the dashboard and the desktop
// home in a wide window, the narrow home with its phone controller in a narrow one, the command
// centre, the notifications), and the component each route shows is the feature's page made
// over that controller.

#include "features/home/dashboard/dashboard_page_controller.h"
#include "features/home/home_feature.h"
#include "features/home/landing/command_centre_controller.h"
#include "features/home/landing/desktop_home_controller.h"
#include "features/home/landing/mobile_home_controller.h"
#include "features/home/landing/unified_home_controller.h"
#include "features/home/notifications/notifications_page_controller.h"
#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/routed_page.h"
#include "support/signed_in_client.h"
#include "support/test_main.h"
#include "utils/responsive_utils.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {
// A rig whose window has the width from its first page on.
FeatureRig<HomeFeature>::Seams windowOf(double width)
{
    FeatureRig<HomeFeature>::Seams seams;
    seams.windowWidth = width;
    return seams;
}
} // namespace

class HomeRoutesTests : public QObject {
    Q_OBJECT

    // The class of the controller the route's page got, or empty when it got none.
    static QString controllerClass(FeatureRig<HomeFeature>& rig)
    {
        QObject* controller = rig.top<QObject>();
        return controller ? QString::fromLatin1(controller->metaObject()->className()) : QString();
    }

private Q_SLOTS:
    void routesMakeTheirController_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("controller");
        QTest::newRow("the dashboard") << 1280.0 << "/dashboard" << "V2DashboardPage" << "DashboardPageController";
        QTest::newRow("a scope's dashboard") << 1280.0 << "/scope" << "V2DashboardPage" << "DashboardPageController";
        QTest::newRow("the desktop home") << 1280.0 << "/unified-home" << "DesktopHomePage" << "DesktopHomeController";
        QTest::newRow("the narrow home") << 390.0 << "/unified-home" << "UnifiedHomePage" << "UnifiedHomeController";
        QTest::newRow("the command centre") << 390.0 << "/unified-home/ccc" << "CCCPage" << "CommandCentreController";
        QTest::newRow("the notifications") << 1280.0 << "/notifications" << "NotificationsPage" << "NotificationsPageController";
    }
    void routesMakeTheirController()
    {
        QFETCH(double, width);
        QFETCH(QString, location);
        FeatureRig<HomeFeature> rig(windowOf(width));
        rig.router().go(location);
        QVERIFY(rig.router().currentPage());
        QTEST(rig.router().currentPage()->page, "page");
        QTEST(controllerClass(rig), "controller");
    }

    // The narrow home hands its phone page a controller of its own, tied to it; a second narrow
    // home makes its own.
    void narrowHomeMakesThePhoneController()
    {
        FeatureRig<HomeFeature> rig(windowOf(390));
        auto* home = rig.open<UnifiedHomeController>(QStringLiteral("/unified-home"));
        QVERIFY(home);
        QVERIFY(home->phone());
        QCOMPARE(home->phone()->home(), home);
        FeatureRig<HomeFeature> other(windowOf(390));
        auto* second = other.open<UnifiedHomeController>(QStringLiteral("/unified-home"));
        QVERIFY(second && second->phone() != home->phone());
    }

    // A conversation the narrow home's location names reaches the phone controller before it
    // starts, so the header reads the conversation's record (its first line) as when the phone
    // page is opened on it directly, rather than renewing the chat after the start with the
    // default title.
    void narrowHomeOpensTheLocationsConversation()
    {
        FeatureRig<HomeFeature> rig(windowOf(390));
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"userId":"u1","hasOwnWorkspace":true,"teamMemberships":[]}})"));
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/conversations/c1"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"id":"c1","title":"Server title","messages":[)"
                                                      R"({"id":"m1","conversationId":"c1","content":"Plan the launch\nwith details",)"
                                                      R"("type":"TEXT","direction":"OUTBOUND","metadata":{"role":"user"},"createdAt":"2026-03-01T08:00:00Z"}]}})"));
        startSignedInClient(rig.env());
        auto* home = rig.open<UnifiedHomeController>(QStringLiteral("/unified-home?conversationId=c1&from=notifications"));
        QVERIFY(home);
        // The route hands the phone controller its conversation and origin before any view.
        QCOMPARE(home->phone()->conversationId(), QStringLiteral("c1"));
        QCOMPARE(home->phone()->origin(), QStringLiteral("notifications"));
        KitHarness harness(rig.core());
        QVERIFY(harness.load("", 390, 844));
        std::unique_ptr<QObject> shown;
        makeRoutedPage(harness, rig.core().made<PageRegistry>().component(QStringLiteral("UnifiedHomePage")),
                       {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(home)},
                        {QStringLiteral("routeArguments"), rig.router().currentPage()->arguments}},
                       shown);
        QVERIFY(shown);
        qobject_cast<QQuickItem*>(shown.get())->setParentItem(harness.window()->contentItem());
        MobileHomeController* phone = home->phone();
        QTRY_VERIFY(phone->conversation());
        QCOMPARE(phone->conversationId(), QStringLiteral("c1"));
        QCOMPARE(phone->title(), QStringLiteral("Plan the launch"));
        QCOMPARE(phone->backTarget(), QStringLiteral("/notifications"));
    }

    void pagesShowTheirController_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("objectName");
        QTest::newRow("the desktop home") << 1280.0 << "/unified-home" << "DesktopHomePage" << "desktopHomePage";
        QTest::newRow("the narrow home") << 390.0 << "/unified-home" << "UnifiedHomePage" << "unifiedHomePage";
        QTest::newRow("the command centre") << 390.0 << "/unified-home/ccc" << "CCCPage" << "cccPage";
        QTest::newRow("the notifications") << 1280.0 << "/notifications" << "NotificationsPage" << "notificationsPage";
    }
    void pagesShowTheirController()
    {
        QFETCH(double, width);
        QFETCH(QString, location);
        QFETCH(QString, page);
        FeatureRig<HomeFeature> rig(windowOf(width));
        rig.router().go(location);
        QObject* controller = rig.top<QObject>();
        QVERIFY(controller);
        KitHarness harness(rig.core());
        QVERIFY(harness.load("", 640, 640));
        std::unique_ptr<QObject> shown;
        makeRoutedPage(harness, rig.core().made<PageRegistry>().component(page), {{QStringLiteral("controller"), QVariant::fromValue(controller)}}, shown);
        QVERIFY(shown);
        QTEST(shown->objectName(), "objectName");
        QCOMPARE(shown->property("controller").value<QObject*>(), controller);
    }
};

MORVANE_TEST(HomeRoutesTests)
#include "home_routes_tests.moc"
