// Both developer pages offscreen: the push diagnostics page after its start with a failed
// record, its buttons following the busy state, the log following its end; the gallery on its
// second draft, the card's buttons showing their message and sending nothing, and the notes box
// absent for blank notes. Screenshots in both themes.

#include "developer_rig.h"

#include "support/kit_harness.h"
#include "support/page_driving.h"
#include "support/test_main.h"

#include "features/developer/fcm_diagnostics.h"
#include "features/developer/strategy_card_gallery.h"
#include "theme/app_theme.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

// Each test builds its own View, loads one page into a real window and reaches the page's items by
// object name. Replies, bindings and list delegates arrive through the event loop, so anything
// that depends on them is polled with the QTRY macros. Delays run on the rig's fake clock and pass
// only when a test advances it.
class DeveloperViewsTest : public QObject {
    Q_OBJECT

    struct View {
        DeveloperRig rig;
        std::unique_ptr<KitHarness> harness;
        QPointer<QObject> page;
        // The window and its QML engine go first, while the rig behind the page's controller is
        // still whole, so no binding is left reading a destroyed object.
        ~View() { harness.reset(); }
        // A null controller, such as a route that gave no page, returns false before any window is
        // made, so the caller's QVERIFY reports it instead of the test crashing later.
        bool load(QObject* controller, const char* qml, bool dark, int height)
        {
            page = controller;
            if (!page) return false;
            harness = std::make_unique<KitHarness>(rig.feature.env().services());
            // The theme is chosen before the page is created, so the page is built in the right
            // colours from the start.
            AppTheme::of(rig.feature.env().services()).setDark(dark);
            // The name must exist before load() runs, because the page's controller binding looks
            // up pageController while the page is being created.
            harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), controller);
            // The page name becomes a whole QML object here: "FCMDebugPage" turns into
            // "FCMDebugPage { anchors.fill: parent; controller: pageController }". The width is
            // 900 for both pages; only the height varies.
            return harness->load(QByteArray(qml) + " { anchors.fill: parent; controller: pageController }", 900, height,
                                 "import Morvane.Developer\n")
                != nullptr;
        }
        QQuickItem* item(const QString& name) const { return harness->item(name); }
        // A missing item gives a text such as "<missing fcmFailedId>", so a failed comparison
        // names the item instead of dereferencing null.
        QString text(const QString& name) const
        {
            QQuickItem* found = item(name);
            return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
        }
        bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    };

private Q_SLOTS:
    // Each row has its own file name, so the dark picture does not overwrite the light one.
    void fcmPage_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "fcm_debug_light.png";
        QTest::newRow("dark") << true << "fcm_debug_dark.png";
    }
    void fcmPage()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        // The record has to be stored before the page opens, since the history is read when the
        // page starts.
        view.rig.seedFailed({Json{{"notification", {{"title", "New mention on LinkedIn"}, {"body", "Ada Mensah replied to your post"}}},
                                  {"error", "Unregistered device token"}, {"timestamp", "2026-03-05T09:07"}, {"messageId", "msg-4821"}}});
        // The controller is handed over without being started, and this test never calls start()
        // itself; the log line awaited below depends on the loaded page doing so.
        QVERIFY(view.load(view.rig.openPush(false), "FCMDebugPage", dark, 1500));
        auto* page = qobject_cast<FcmDebugController*>(view.page);
        QTRY_VERIFY(page->logs().contains(QStringLiteral("✅ Loaded 1 failed notification records")));
        QTRY_VERIFY(view.shows(QStringLiteral("fcmFailed-0")));
        QVERIFY(!view.shows(QStringLiteral("fcmNoFailed")));
        QCOMPARE(view.text(QStringLiteral("fcmFailedTitle")), QStringLiteral("New mention on LinkedIn"));
        // Day comes before month and nothing is padded: 2026-03-05T09:07 is shown as 5/3 9:7.
        QCOMPARE(view.text(QStringLiteral("fcmFailedTime")), QStringLiteral("Time: 5/3 9:7"));
        QCOMPARE(view.text(QStringLiteral("fcmFailedId")), QStringLiteral("ID: msg-4821"));
        // The list and the log card keep these heights whatever they hold; here the list has a
        // single record.
        QCOMPARE(view.item(QStringLiteral("fcmFailedList"))->height(), 200.0);
        QCOMPARE(view.item(QStringLiteral("fcmLogsCard"))->height(), 300.0);
        // One button per type, in the types' order.
        QList<QQuickItem*> types;
        // A name without a button appends null, so the count of 19 would hold even with buttons
        // missing. The check for nullptr is what proves that each one exists.
        for (const QString& name : page->notificationTypes()) types << view.item(QStringLiteral("fcmType-") + name);
        QCOMPARE(types.size(), 19);
        QVERIFY(!types.contains(nullptr));
        QCOMPARE(types.first()->property("text").toString(), QStringLiteral("NEW_TWEET"));
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    // The guarded buttons wait with the check; the type buttons do not.
    void fcmButtonsFollowBusy()
    {
        View view;
        // The check is made to fail, so the end of the test shows that the buttons come back after
        // an error too.
        view.rig.feature.server().route(QStringLiteral("POST"), QString::fromLatin1(FCMDiagnostics::kSendTestPath),
                                        loopback::Reply::json(500, R"({"message":"refused"})"));
        QVERIFY(view.load(view.rig.openPush(false), "FCMDebugPage", false, 1500));
        auto* page = qobject_cast<FcmDebugController*>(view.page);
        const QStringList guarded = {"fcmRegister", "fcmVerify", "fcmPermissions", "fcmSendTest", "fcmClearHistory"};
        // The work begun at the start also counts as busy; clicking before it ends would hit a
        // disabled button.
        QTRY_VERIFY(!page->busy());
        // Holding the reply keeps the check running for as long as the test needs to look at the
        // buttons. Waiting for the request then proves that the click started it.
        view.rig.feature.server().setHeld(true);
        clickWhenStill(view.item(QStringLiteral("fcmSendTest")));
        QVERIFY(view.rig.feature.server().waitForRequests(1));
        for (const QString& name : guarded) QVERIFY2(!view.item(name)->isEnabled(), qPrintable(name));
        QVERIFY(view.item(QStringLiteral("fcmType-NEW_NEWS"))->isEnabled());
        view.rig.feature.server().releaseHeld();
        QTRY_VERIFY(page->logs().contains(QStringLiteral("❌ Test notification failed")));
        // Polled one by one, because the failure line can be in the log before the buttons are
        // enabled again.
        for (const QString& name : guarded) QTRY_VERIFY2(view.item(name)->isEnabled(), qPrintable(name));
    }

    // Once the log outgrows its box, a finished action brings its last line into view.
    void fcmLogFollowsItsEnd()
    {
        View view;
        QVERIFY(view.load(view.rig.openPush(false), "FCMDebugPage", false, 1500));
        auto* page = qobject_cast<FcmDebugController*>(view.page);
        QTRY_VERIFY(!page->busy());
        // Indexes 0 to 18 cover all 19 types. Each press logs two lines on the desktop, so 38
        // lines join those from the start.
        for (int i = 0; i < 19; ++i) page->testNotificationType(i);
        // Registering is a guarded action that asks for the log to move 100 ms after it ends.
        page->registerDevice();
        QTRY_VERIFY(!page->busy());
        auto* list = view.item(QStringLiteral("fcmLogList"));
        // With more than two boxes of content, a list still at its top cannot also be at its end,
        // so the last check means something.
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height() * 2);
        // The fake clock has not moved, so the view must still be at its top. The top is originY
        // and not a plain 0, since a ListView may shift its origin.
        QCOMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
        view.rig.feature.clock().advance(std::chrono::milliseconds(100));
        QTRY_VERIFY(list->property("atYEnd").toBool());
    }

    void gallery_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "strategy_gallery_light.png";
        QTest::newRow("dark") << true << "strategy_gallery_dark.png";
    }
    // The second chip shows the second draft and its notes; the card's buttons show their
    // message and send nothing.
    void gallery()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        View view;
        QVERIFY(view.load(view.rig.feature.open<StrategyCardGalleryController>(QStringLiteral("/_dev/strategy-card")),
                          "StrategyCardGalleryPage", dark, 1300));
        auto* page = qobject_cast<StrategyCardGalleryController*>(view.page);
        QTRY_VERIFY(view.shows(QStringLiteral("galleryCard")));
        QCOMPARE(view.text(QStringLiteral("fixtureNotesText")), strategyGalleryFixtures().at(0).notes);
        clickWhenStill(view.item(QStringLiteral("fixtureChip-1")));
        // The index changes within the click itself, while the notes text follows through a
        // binding and is polled.
        QCOMPARE(page->selectedIndex(), 1);
        QTRY_COMPARE(view.text(QStringLiteral("fixtureNotesText")), strategyGalleryFixtures().at(1).notes);
        QVERIFY(view.item(QStringLiteral("fixtureNotesText"))->property("font").value<QFont>().italic());
        // The window is 900 wide, so a card that merely filled it would fail this limit.
        QVERIFY(view.item(QStringLiteral("galleryCard"))->width() <= 720.0);
        QVERIFY(view.item(QStringLiteral("lockInButton"))->isEnabled());

        clickWhenStill(view.item(QStringLiteral("lockInButton")));
        QTRY_VERIFY(view.shows(QStringLiteral("gallerySnack")));
        QCOMPARE(view.text(QStringLiteral("snackBarText")), QStringLiteral("Lock it in tapped"));
        // A second on the fake clock ends the message. It has to be gone before the next tap, so
        // that the text read afterwards belongs to that tap.
        view.rig.feature.clock().advance(std::chrono::milliseconds(1000));
        QTRY_VERIFY(!view.shows(QStringLiteral("gallerySnack")));
        clickWhenStill(view.item(QStringLiteral("tweakButton")));
        QTRY_COMPARE(view.text(QStringLiteral("snackBarText")), QStringLiteral("Tweak something tapped"));
        view.rig.feature.clock().advance(std::chrono::milliseconds(1000));
        QTRY_VERIFY(!view.shows(QStringLiteral("gallerySnack")));
        // Asked only after both buttons have been used, so one check covers both.
        QVERIFY(view.rig.feature.server().requests().isEmpty());

        // Taken once the message has gone, so the picture shows the second draft without a snack
        // bar over it.
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    void galleryWithoutNotes()
    {
        View view;
        StrategyGalleryFixture blank = strategyGalleryFixtures().at(1);
        // Spaces instead of an empty text: notes that hold only white space must count as blank.
        blank.notes = QStringLiteral("   ");
        StrategyCardGalleryController controller(view.rig.feature.clock(), {blank});
        QVERIFY(view.load(&controller, "StrategyCardGalleryPage", false, 2400));
        QTRY_VERIFY(view.shows(QStringLiteral("galleryCard")));
        // The box must not exist at all; a hidden one would still be found by name.
        QVERIFY(!view.item(QStringLiteral("fixtureNotes")));
        // The controller is a local declared after the view, so it is destroyed before it. The
        // page has to go here, while the controller it is bound to is still alive.
        view.harness.reset();
    }
};
MORVANE_TEST(DeveloperViewsTest)

#include "developer_views_tests.moc"
