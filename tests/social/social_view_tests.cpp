// The account page as a user sees it, against the local backend: the profile, the picture grid,
// an expanded post with its replies and an open reply field, the carousel and the insights
// panel, in light and dark mode (saved as screenshots); and what the card shows for its counts.

#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/root_theme.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/social/pages/account_detail_controller.h"
#include "features/social/pages/your_activity_controller.h"
#include "utils/frame_scheduler.h"

#include <QTest>

namespace {

// The tests load real QML pages into a test window, connect them to controllers and let those
// fetch from a local backend. ShownAccount holds that chain for the account page: open() starts
// the backend, points the client at it, builds service and controller, and loads the page. The
// slots then act through clicks or controller calls, wait for the view to follow, and compare
// texts or save a picture. Names, counts and post ids in the checks come from the backend's data,
// so they have to change together with it.
struct ShownAccount {
    TestEnv env;
    LocalBackendRig backend;
    // Both pointers stay null until open() has run, so a test must check its result before
    // touching the page.
    std::unique_ptr<SMAccountService> service;
    std::unique_ptr<AccountDetailController> page;
    // The harness is declared last and is therefore destroyed first. The window and its QML go
    // away while the controller they point to, the service and the environment still exist.
    KitHarness h{env.services()};

    // Returns false at the first step that fails. Call it once, before click(), text() or any use
    // of the page; callers print the harness errors when it fails.
    bool open(const QString& platform, const QString& id, int width = 1000, int height = 2100)
    {
        if (!backend.start({QStringLiteral("api"), QStringLiteral("sm")})) return false;
        // The client is pointed at the backend before the page exists, so the page's first
        // requests already go there.
        backend.pointClient(env.services().http());
        service = std::make_unique<SMAccountService>(env.services().http(), [] { return QStringLiteral("local-user"); });
        page = std::make_unique<AccountDetailController>(AccountDetailController::Route{platform, id, std::nullopt}, *service,
                                                         env.services().toasts(), env.services().clock(), env.services().frames());
        // The page is loaded through a Loader because setSource() hands over the controller as an
        // initial property. The page's bindings then find it when they are first evaluated,
        // instead of starting with no controller.
        if (!h.load("Loader { id: loader; objectName: \"loader\"; anchors.fill: parent\n"
                    "  function show(url, page) { loader.setSource(url, {controller: page}) } }", width, height)) return false;
        QObject* loader = h.object(QStringLiteral("loader"));
        QMetaObject::invokeMethod(loader, "show", Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/pages/AccountDetailPage.qml"))),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(page.get())));
        // The outcome of "show" is not returned, so the presence of the page's root item tells
        // whether the QML loaded.
        return h.item(QStringLiteral("accountDetailPage")) != nullptr;
    }
    void click(const QString& name)
    {
        // A missing item marks the test as failed but returns from this helper only, so the
        // calling slot still goes on to its next line.
        QQuickItem* item = h.item(name);
        QVERIFY2(item, qPrintable(name));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(item));
    }
    QString text(const QString& name) { return h.item(name) ? h.item(name)->property("text").toString() : QStringLiteral("<none>"); }
};

} // namespace

class SocialViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other two screenshot tests reuse this table, so a row added here gives them a further
    // run too.
    void accountShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void accountShots()
    {
        QFETCH(bool, dark);
        ShownAccount a;
        QVERIFY2(a.open(QStringLiteral("facebook"), QStringLiteral("1029384756")), qPrintable(a.h.errors()));
        AppTheme::of(a.h.services()).setDark(dark);
        // The posts arrive over the network, so the view is polled until it is ready. A plain
        // comparison at this point would run before the answer came.
        QTRY_COMPARE(a.page->postList()->view(), PageView::State::Ready);
        QTRY_VERIFY(a.h.item(QStringLiteral("profileHeader")));
        QCOMPARE(a.text(QStringLiteral("profileName")), QStringLiteral("Trevik Demo Page"));
        QCOMPARE(a.text(QStringLiteral("statValue0")), QStringLiteral("13.4K"));

        // The rally post: two pictures, five comments with replies.
        a.page->postList()->togglePost(QStringLiteral("1029384756_1003"));
        // Expanding the post is what brings its comments in. Waiting for a nested tile shows that
        // the replies are laid out as well as the top level.
        QTRY_VERIFY(a.h.item(QStringLiteral("commentTile_c-1-1")));
        QTRY_COMPARE(a.text(QStringLiteral("commentCountText")), QStringLiteral("5 comments"));
        a.click(QStringLiteral("replyAction"));
        // Several reply fields can carry this name, with some of them not visible, so it is enough
        // that one of them shows.
        const auto replyOpen = [&a] {
            for (QQuickItem* field : a.h.items(QStringLiteral("replyField"))) {
                if (field->isVisible()) return true;
            }
            return false;
        };
        QTRY_VERIFY(replyOpen());
        // Scroll so that the profile, the grid and the open comments are in the picture.
        a.h.item(QStringLiteral("accountScroller"))->setProperty("contentY", 0);
        const QString file = dark ? QStringLiteral("account_detail_dark.png") : QStringLiteral("account_detail_light.png");
        // A null result means that no picture could be taken, so the test also fails when the
        // window was not ready for a grab.
        QVERIFY(!saveGalleryShot(a.h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    void mediaShots_data() { accountShots_data(); }
    void mediaShots()
    {
        QFETCH(bool, dark);
        ShownAccount a;
        QVERIFY2(a.open(QStringLiteral("facebook"), QStringLiteral("1029384756"), 1280, 900), qPrintable(a.h.errors()));
        AppTheme::of(a.h.services()).setDark(dark);
        QTRY_COMPARE(a.page->postList()->view(), PageView::State::Ready);
        // The album of seven: the fourth picture carries "+3" and opens the carousel on "4 / 7".
        QQuickItem* album = a.h.item(QStringLiteral("postCard5"));
        QVERIFY(album);
        QQuickItem* veiled = nullptr;
        // The name "gridPicture3" can occur in more than one card. The ancestor check picks the
        // one inside the album; the first match in the window could belong to another post.
        for (QQuickItem* i : a.h.items(QStringLiteral("gridPicture3"))) {
            if (album->isAncestorOf(i)) veiled = i;
        }
        QVERIFY(veiled);
        // The contents of the picture are created after the item itself, so the search for the
        // veil waits until there are children.
        QTRY_VERIFY(veiled->childItems().size() > 0);
        QQuickItem* veil = nullptr;
        for (QQuickItem* i : a.h.items(QStringLiteral("moreVeil"))) {
            if (veiled->isAncestorOf(i)) veil = i;
        }
        QVERIFY(veil && veil->isVisible());
        // Scrolls the album to 40 units below the top edge. Its position is mapped into the
        // scroller's content and not the window, since contentY is measured there: a card at 1500
        // gives a contentY of 1460.
        a.h.item(QStringLiteral("accountScroller"))->setProperty("contentY", album->mapToItem(a.h.item(QStringLiteral("accountScroller"))->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y() - 40);
        QVERIFY(settleWindow(a.h.window()));
        // The veiled picture opens the carousel on its own index.
        QVERIFY(QMetaObject::invokeMethod(album, "carouselAsked", Q_ARG(QVariant, album->property("images")), Q_ARG(int, 3)));
        QTRY_COMPARE(a.text(QStringLiteral("carouselCounter")), QStringLiteral("4 / 7"));
        // The counter can be right before the picture is there, so the shot also waits for a
        // visible picture that has a width.
        const auto pictureShown = [&a] {
            for (QQuickItem* p : a.h.items(QStringLiteral("carouselPicture"))) {
                if (p->isVisible() && p->width() > 0 && p->property("status").toInt() == 1) return true;
            }
            return false;
        };
        QTRY_VERIFY(pictureShown());
        const QString carousel = dark ? QStringLiteral("post_media_dark.png") : QStringLiteral("post_media_light.png");
        QVERIFY(!saveGalleryShot(a.h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), carousel).isNull());
        // The mode is set again after the grab, so the insights shot below does not depend on the
        // mode the grab left behind.
        AppTheme::of(a.h.services()).setDark(dark);
        a.click(QStringLiteral("carouselClose"));
        QTRY_VERIFY(!a.h.item(QStringLiteral("carouselCounter"))->isVisible());

        a.page->postList()->showInsights(QStringLiteral("1029384756_1007"));
        // The item may not exist on the first tries, so its presence is tested before its
        // visibility.
        QTRY_VERIFY(a.h.item(QStringLiteral("insightsPostText")) && a.h.item(QStringLiteral("insightsPostText"))->isVisible());
        // The shot shows the panel with the page's Facebook figures, once they came.
        QTRY_VERIFY(a.h.item(QStringLiteral("insightsSection")) && a.h.item(QStringLiteral("insightsSection"))->isVisible());
        QTRY_VERIFY(a.h.item(QStringLiteral("insightTile")) && a.h.item(QStringLiteral("insightTile"))->isVisible());
        QCOMPARE(a.h.item(QStringLiteral("insightsSection"))->property("text").toString(), QStringLiteral("Performance"));
        const QString insights = dark ? QStringLiteral("post_insights_dark.png") : QStringLiteral("post_insights_light.png");
        // A grab taken while something still moves comes back empty and puts the light mode
        // back, so every try asks for the mode again.
        QTRY_VERIFY((AppTheme::of(a.h.services()).setDark(dark), !saveGalleryShot(a.h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), insights).isNull()));
    }

    void activityShots_data() { accountShots_data(); }
    void activityShots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("sm")}));
        backend.pointClient(env.services().http());
        SMAccountService service(env.services().http(), [] { return QStringLiteral("local-user"); });
        // Declared before the controller, whose callback writes to this list by reference. The
        // order of the locals matters throughout: service, list, controller, window, so that the
        // window goes first at the end.
        QStringList opened;
        // The callback takes the place of navigation: it notes the location and stays on the page,
        // so the test can compare where a click would lead.
        YourActivityController page(service, [&opened](const QString& location) { opened << location; });
        KitHarness h(env.services());
        QVERIFY(h.load("Loader { id: loader; objectName: \"loader\"; anchors.fill: parent\n"
                       "  function show(url, page) { loader.setSource(url, {controller: page}) } }", 1100, 700));
        QMetaObject::invokeMethod(h.object(QStringLiteral("loader")), "show",
                                  Q_ARG(QVariant, QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/pages/YourActivityPage.qml"))),
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(&page)));
        AppTheme::of(h.services()).setDark(dark);
        QTRY_COMPARE(page.view(), YourActivityController::ViewState::Content);
        page.toggle(QStringLiteral("FACEBOOK"));
        // The inbox's Facebook Page and profile are the same user's accounts.
        QCOMPARE(page.subtitle(), QStringLiteral("6 Facebook accounts"));
        QTRY_VERIFY(h.item(QStringLiteral("accountCard3")));
        // The click goes to the centre of a card as it is measured now. The layout has to be at
        // rest first, or the card could move away from that point.
        QVERIFY(settleWindow(h.window()));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("accountCard0"))));
        // Exactly one location must be noted, with the platform in lower case even though toggle()
        // takes "FACEBOOK".
        QCOMPARE(opened, QStringList{QStringLiteral("/your-activity/facebook/1029384756")});
        const QString file = dark ? QStringLiteral("your_activity_dark.png") : QStringLiteral("your_activity_light.png");
        QVERIFY(!saveGalleryShot(h.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }

    void cardCounts()
    {
        ShownAccount a;
        QVERIFY2(a.open(QStringLiteral("facebook"), QStringLiteral("1029384756")), qPrintable(a.h.errors()));
        QTRY_COMPARE(a.page->postList()->view(), PageView::State::Ready);
        QTRY_VERIFY(a.h.item(QStringLiteral("postCard0")));
        QQuickItem* first = a.h.item(QStringLiteral("postCard0"));
        // Looks inside the first card only, since other cards have metrics of the same names. A
        // metric that is hidden or missing gives a null text, which is how the shares are checked
        // below.
        const auto metric = [first](const char* name) {
            QQuickItem* m = first->findChild<QQuickItem*>(QString::fromLatin1(name));
            return m && m->isVisible() ? m->findChild<QQuickItem*>(QStringLiteral("metricValue"))->property("text").toString() : QString();
        };
        // The card shortens large counts, here to thousands with one decimal.
        QCOMPARE(metric("likesMetric"), QStringLiteral("1.5K"));
        QCOMPARE(metric("sharesMetric"), QString()); // 0 shares hide
        QVERIFY(first->findChild<QQuickItem*>(QStringLiteral("tapHint"))->isVisible());
        // The video without an address shows its block and does not play.
        QQuickItem* silent = a.h.item(QStringLiteral("postCard7"));
        QVERIFY(silent->findChild<QQuickItem*>(QStringLiteral("videoBlock"))->isVisible());
    }
};

MORVANE_TEST(SocialViewTest)
#include "social_view_tests.moc"
