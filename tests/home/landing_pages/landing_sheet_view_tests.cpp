// The landing pages side by side in both themes (the phone home with no cards): the desktop and
// phone homes, the command centre, the notifications and "Set your priorities".

#include "home/dashboard_page/body_rig.h"

#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/home/landing/command_centre_controller.h"
#include "features/home/landing/desktop_home_controller.h"
#include "features/home/landing/mobile_home_controller.h"
#include "features/home/notifications/notifications_page_controller.h"
#include "features/subjects/leader_profile_controller.h"
#include "features/subjects/subjects_feature.h"
#include "services/notification_service.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"

#include <QDir>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QTest>

// Renders five landing pages side by side into one PNG per theme, from canned loopback replies and
// fake card and audio sources. For each page a controller is made, the body is loaded into a
// window of its own, a named item is awaited and the window is grabbed; the grabs are then painted
// in list order onto a single sheet. No pixels are compared, so a row passes when the pages load,
// their awaited items show, the sheet is written and the closing check for QML warnings holds.
class LandingSheetViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    // Qt Test runs this before each data row, so the light and dark rows share no server, services
    // or session.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        m_env->services().notifications().setSignedInCheck([] { return true; });
        loopback::Server& server = m_env->server();
        server.route("GET", "/user/profile",
                     loopback::Reply::json(200, R"({"name":"Mira Sol","introduction":"Runs two salons in Corvessa.",
                       "researchContext":"Mira owns two salons; regulars come for colour work."})"));
        server.route("GET", "/user/prompts", loopback::Reply::json(200, R"({"tweetCreationPrompt":"Warm and short."})"));
        server.route("GET", "/decisions",
                     loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                       {"id":"d1","condition":"A review names a stylist","action":"Thank the reviewer and the stylist","description":"Thank reviewers","status":"ACTIVE","priority":"HIGH"},
                       {"id":"d2","condition":"A booking is cancelled","action":"Offer the slot to the waiting list","description":"Fill cancelled slots","status":"PAUSED"}]}})"));
        server.route("GET", "/competitors",
                     loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                       {"competitorUserId":"p1","name":"Salon Lumen","accounts":[{"id":"a1","platform":"INSTAGRAM","platformHandle":"salonlumen"}]}]}})"));
        server.route("GET", "/dashboard/menu-counts", loopback::Reply::json(200, R"({"status":"success","data":{"notificationsUnread":3}})"));
        server.route("GET", "/user/social-media-accounts", loopback::Reply::json(200, R"({"status":"success","data":{"accounts":[]}})"));
        server.route("GET", "/sm-audit/latest", loopback::Reply::json(200, R"({"status":"success","data":null})"));
        // The id "c1" is the one the notifications shot waits for as "notification_c1"; change
        // both together.
        server.route("GET", "/push-notification",
                     loopback::Reply::json(200, R"([{"id":"c1","title":"Your morning digest is ready","body":"Twelve stories.","timestamp":"2026-03-01T09:00:00Z","data":{"type":"CONTENT_READY"}}])"));
    }
    // The environment is torn down before the warning check, so warnings raised during teardown
    // can still count.
    void cleanup()
    {
        m_env.reset();
        NO_QML_WARNINGS();
    }

    // Each row names its own file, so the dark sheet does not overwrite the light one.
    void landingPagesInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "landing_light.png";
        QTest::newRow("dark") << true << "landing_dark.png";
    }
    void landingPagesInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Each page in a window of its own width (they lay out by the window), side by side.
        struct Shot {
            QByteArray body;
            int width;
            QString ready; // an item that shows once the page has loaded
            // The controller its route makes, handed to the page as "pageController".
            std::function<std::unique_ptr<QObject>(AppServices&)> controller = {};
        };
        // Gives the lambdas below the one return type that the std::function field expects, and
        // hands the raw controller to an owner at once.
        const auto made = [](auto* controller) { return std::unique_ptr<QObject>(controller); };
        // The profile page is the subjects feature's, given the controller its route makes.
        const QByteArray profileHost = "Item { objectName: \"profileHost\"; anchors.fill: parent }";
        // List order is left-to-right order on the sheet. The last shot has no controller
        // function; its bare host item is filled inside the loop instead.
        const QList<Shot> shots{
            {"DesktopHomePage { anchors.fill: parent; controller: pageController }", 1280, QStringLiteral("homePromptGrid"),
             [made](AppServices& services) { return made(new DesktopHomeController(services)); }},
            {"MobileHomePage { anchors.fill: parent; controller: pageController }", 390, QStringLiteral("mobileHomeEmptyTitle"),
             [made](AppServices& services) { return made(new MobileHomeController(services, nullptr)); }},
            {"CCCPage { anchors.fill: parent; controller: pageController }", 390, QStringLiteral("cccCard_INBOX"),
             [made](AppServices& services) { return made(new CommandCentreController(services)); }},
            {"NotificationsPage { anchors.fill: parent; controller: pageController }", 390, QStringLiteral("notification_c1"),
             [made](AppServices& services) { return made(new NotificationsPageController(services)); }},
            {profileHost, 390, QStringLiteral("profileLeaderCard")}};
        // The root's bridge binds the app's theme mode when first made (the phone home's cards
        // reach it): made now, before the mode is set.
        AppRootBridge::of(m_env->services());
        // The phone home's cards come from an orchestrator that has none.
        const QString origin = m_env->server().origin();
        // The factory holds the clock by address, which works because the environment outlives the
        // controllers made in the loop; the origin and frames are captured by value.
        m_env->services().made<DashboardCardSources>().make = [clock = &m_env->clock(), origin, frames = m_env->services().frameSource()] {
            return std::make_unique<dashboard_rig::FakeSource>(*clock, origin, frames);
        };
        m_env->services().made<DigestAudioPlayers>().make = [] { return std::make_unique<dashboard_rig::FakePlayer>(); };
        QList<QImage> images;
        for (const Shot& shot : shots) {
            // Declared before the harness, so it is destroyed after it and the page's bindings
            // never outlive their controller.
            const std::unique_ptr<QObject> pageController = shot.controller ? shot.controller(m_env->services()) : nullptr;
            KitHarness harness(m_env->services()); // starts in the light mode
            // Must precede the load, because the body reads "pageController" as it is created.
            if (pageController)
                harness.engine().rootContext()->setContextProperty(QStringLiteral("pageController"), pageController.get());
            // Set after the harness is made, since making it puts the mode back to light, and
            // before the load, so the page is built in the row's theme.
            AppTheme::of(m_env->services()).setDark(dark);
            QVERIFY2(harness.load(shot.body, shot.width, 900, "import Morvane.Home\n"), qPrintable(harness.errors()));
            // Declared ahead of the page, so that on an early return from a failed check the page
            // still goes first.
            std::unique_ptr<LeaderProfileController> controller;
            std::unique_ptr<QObject> profilePage;
            // Only the profile shot's body has this item; for the others the lookup gives null and
            // the block is skipped.
            if (QQuickItem* host = harness.item(QStringLiteral("profileHost"))) {
                controller = std::make_unique<LeaderProfileController>(m_env->services(), nullptr);
                QQmlComponent made(&harness.engine(), SubjectsFeature::page(QStringLiteral("LeaderProfilePage.qml")));
                // Passing the controller as an initial property sets it before the page's bindings
                // first run. The caller owns the created object, hence the unique_ptr.
                profilePage.reset(made.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}}));
                QVERIFY2(profilePage, qPrintable(made.errorString()));
                auto* item = qobject_cast<QQuickItem*>(profilePage.get());
                // This sets only the visual parent; ownership stays with profilePage. Nothing
                // anchors the page to the host, so its size is copied once.
                item->setParentItem(host);
                item->setSize(host->size());
            }
            // The item may not exist yet on early tries, so the null test comes before
            // isVisible().
            QTRY_VERIFY(harness.item(shot.ready) && harness.item(shot.ready)->isVisible());
            // The cast gives null for the other controllers and for the profile shot's empty
            // pointer. The sheet thus shows the notifications with a type filter on, grabbed once
            // both the dot and the list are visible.
            if (auto* notifications = qobject_cast<NotificationsPageController*>(pageController.get())) {
                notifications->toggleTypeGroup(QStringLiteral("content"));
                QTRY_VERIFY(harness.item(QStringLiteral("filterDot"))->isVisible());
                QTRY_VERIFY(harness.item(QStringLiteral("notificationsList"))->isVisible());
            }
            images << settledGrab(harness.window());
            QVERIFY(!images.last().isNull());
            profilePage.reset();
        }
        AppTheme::of(m_env->services()).setDark(false);
        int width = 0;
        for (const QImage& image : images) width += image.width() + 8;
        // Each image added a gap of 8, and the one after the last is taken off: grabs of 1280 and
        // four times 390 pixels sum to 2880, giving a sheet of 2872.
        QImage sheet(width - 8, 900, QImage::Format_RGB32);
        // A new QImage starts with undefined pixels; the fill also colours the gaps.
        sheet.fill(Qt::gray);
        QPainter painter(&sheet);
        // With those widths the pages start at 0, 1288, 1686, 2084 and 2482.
        int x = 0;
        for (const QImage& image : images) {
            painter.drawImage(x, 0, image);
            x += image.width() + 8;
        }
        // Painting must end before the image is saved.
        painter.end();
        // The suffix picks the format. Saving does not create the folder, so a missing one makes
        // save() return false and fails the row.
        QVERIFY(sheet.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
};

MORVANE_TEST(LandingSheetViewTests)

#include "landing_sheet_view_tests.moc"
