// The notifications page offscreen at a phone's and a desktop's width: skeleton, rows, a tap
// clearing the unread dot, the filter's tooltip and dot, the empty state, and its look with a
// filter set in both themes.

#include "support/kit_harness.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/home/notifications/notifications_page_controller.h"
#include "services/notification_service.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QTest>

namespace {

// Three items, of which m1 is the one marked read, so c1 and s1 count as unread. The tests lean on
// these ids: c1 is the row that gets tapped and s1 is the ONBOARDING row that a content filter
// must drop.
const char* kInbox = R"([
  {"id":"c1","title":"Your morning digest is ready","body":"Twelve stories.","timestamp":"2026-03-01T09:00:00Z","data":{"type":"CONTENT_READY"}},
  {"id":"m1","title":"A reporter mentioned you on X","body":"@citydesk asked.","timestamp":"2026-03-01T08:00:00Z","read":true,"data":{"type":"ENGAGEMENT_ALERT"}},
  {"id":"s1","title":"Finish setting up","body":"Two steps left.","timestamp":"2026-02-28T08:00:00Z","data":{"type":"ONBOARDING"}}])";

} // namespace

// Each test runs against its own TestEnv: init() signs in and sets the routes a tap needs, load()
// builds controller and page, and cleanup() takes them down again. Assertions poll with QTRY_
// macros wherever they wait on a server reply or a binding.
class NotificationsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // The page's QML context holds a bare pointer to this controller, so the harness must be
    // destroyed before it. The order of these three fields gives that on destruction as well,
    // because members go in reverse order of declaration.
    std::unique_ptr<NotificationsPageController> m_controller;
    std::unique_ptr<KitHarness> m_harness;

    // Looked up afresh on each call, so a polling check also sees items created later. The result
    // may be null until then, which is why waits test the pointer before asking isVisible().
    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    void load(int width, const char* reply = kInbox)
    {
        // Set before controller and page exist, so their first request already finds its answer.
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/push-notification"), loopback::Reply::json(200, reply));
        // An earlier page must be gone before its controller is replaced below, or its context
        // property would point at a deleted object.
        m_harness.reset();
        // The controller the route makes.
        m_controller = std::make_unique<NotificationsPageController>(m_env->services());
        m_harness = std::make_unique<KitHarness>(m_env->services());
        // Has to come before load(), since the QML text names pageController. The engine takes no
        // ownership of it; m_controller keeps that.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        QVERIFY2(m_harness->load("NotificationsPage { anchors.fill: parent; controller: pageController }", width, 800, "import Morvane.Home\n"),
                 qPrintable(m_harness->errors()));
    }
    // Sends a real mouse press and release through the window at the item's centre, so the page's
    // own input handling runs instead of a slot being called directly.
    static void click(QQuickItem* target)
    {
        QVERIFY(target);
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        m_env->services().notifications().setSignedInCheck([] { return true; });
        // The tap on c1 sends this PUT. A test that taps another row needs a route of its own.
        m_env->server().route(QStringLiteral("PUT"), QStringLiteral("/push-notification/c1/read"), loopback::Reply::json(200, "{}"));
    }
    void cleanup()
    {
        // Harness, controller and environment go in the reverse of their making. The warning check
        // stands last so that it also covers warnings raised while the page is torn down.
        m_harness.reset();
        m_controller.reset();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void showsRowsAndMarksTapRead_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 390;
        QTest::newRow("desktop") << 1280;
    }
    void showsRowsAndMarksTapRead()
    {
        QFETCH(int, width);
        // Holding replies keeps the page in its loading state long enough for the skeleton to be
        // seen. It must be set before load() sends the first request.
        m_env->server().setHeld(true);
        load(width);
        QTRY_VERIFY(item(QStringLiteral("notificationsSkeleton")) && item(QStringLiteral("notificationsSkeleton"))->isVisible());
        m_env->server().releaseHeld();
        // Without this the PUT from the tap would be held too.
        m_env->server().setHeld(false);
        QTRY_VERIFY(item(QStringLiteral("notification_s1")) && item(QStringLiteral("notificationsList"))->isVisible());
        QVERIFY(!item(QStringLiteral("notificationsSkeleton"))->isVisible());
        QQuickItem* row = item(QStringLiteral("notification_c1"));
        QVERIFY(row->findChild<QQuickItem*>(QStringLiteral("unreadDot"))->isVisible());
        click(row);
        QTRY_VERIFY(!row->findChild<QQuickItem*>(QStringLiteral("unreadDot"))->isVisible());
        // The dot going out shows the page's own state; this shows that the change was also sent
        // to the server.
        QTRY_COMPARE(m_env->server().count(QStringLiteral("PUT"), QStringLiteral("/push-notification/c1/read")), 1);
    }

    void emptyStateSaysAllCaughtUp()
    {
        load(390, "[]");
        QTRY_VERIFY(item(QStringLiteral("notificationsEmpty")) && item(QStringLiteral("notificationsEmpty"))->isVisible());
        QCOMPARE(item(QStringLiteral("emptyTitle"))->property("text").toString(), QStringLiteral("No notifications"));
        QCOMPARE(item(QStringLiteral("emptyHint"))->property("text").toString(), QStringLiteral("You're all caught up!"));
    }

    void filterLooksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "notifications_light.png";
        QTest::newRow("dark") << true << "notifications_dark.png";
    }
    void filterLooksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load(390);
        // Switched on a page that is already loaded, so its bindings have to follow the change.
        AppTheme::of(m_env->services()).setDark(dark);
        QTRY_VERIFY(item(QStringLiteral("notification_c1")));
        QQuickItem* filter = item(QStringLiteral("notificationsFilter"));
        QVERIFY(filter);
        QCOMPARE(filter->property("tooltip").toString(), QStringLiteral("Filter"));
        QVERIFY(!item(QStringLiteral("filterDot"))->isVisible());
        // The menu's choice, as the filter popup reports it.
        m_controller->toggleTypeGroup(QStringLiteral("content"));
        QTRY_COMPARE(filter->property("tooltip").toString(), QStringLiteral("Content"));
        QVERIFY(item(QStringLiteral("filterDot"))->isVisible());
        // One GET came from loading and the second from the filter change. The route answers both
        // with the same three items, so s1 vanishing below shows that the row is dropped on this
        // side, not by the server.
        QTRY_VERIFY(m_env->server().count(QStringLiteral("GET"), QStringLiteral("/push-notification")) == 2);
        QTRY_VERIFY(item(QStringLiteral("notificationsList"))->isVisible() && !item(QStringLiteral("notification_s1")));
        // Taken after the filtered list is back. The file name comes from the data row, so the two
        // themes don't overwrite each other's picture.
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }
};

MORVANE_TEST(NotificationsViewTests)

#include "notifications_view_tests.moc"
