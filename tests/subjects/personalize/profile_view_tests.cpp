// The Personalize page as a user sees it, offscreen at 1280 and 390 px: the desktop and phone
// bodies with their previews, the decisions block, the "Add Tracker" dialog, the skeleton
// before the first answer, and the screenshots (the desktop body in both modes, the phone one).

#include "subjects_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/profile_page_controller.h"
#include "storage/data_cache.h"
#include "theme/app_theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Holds what one test needs: the rig with its server, the controller, the harness with its window
// and QML engine, and the page. The constructor only sets up replies and show() ends by starting
// the reads, so a test that wants another reply queues it between the two.
struct ProfileView {
    SubjectsRig rig;
    std::unique_ptr<ProfilePageController> controller;
    std::unique_ptr<KitHarness> harness;
    QPointer<QQuickItem> page;

    ProfileView()
    {
        // Answers cached under these two keys would give the page something to show at once, and
        // the skeleton test needs a first read with nothing kept.
        DataCache::clear(rig.core().preferences(), QStringLiteral("profile"));
        DataCache::clear(rig.core().preferences(), QStringLiteral("user_prompts"));
        startSignedInClient(rig.env());
        // The raw literal stops inside the researchContext string, so 201 letters are appended and
        // then the closing quote and brace. That length is what bodies() measures the two layouts
        // against.
        rig.server().route("GET", "/user/profile",
                           loopback::Reply::json(200, R"({"name":"Mira Sol","email":"mira@example.org","introduction":"Runs two salons in Chennai.","researchContext":")"
                                                          + QByteArray(201, 'a') + "\"}"));
        rig.server().route("GET", "/user/prompts", loopback::Reply::json(200, R"({"relevancePrompt":"Salon news only"})"));
        // Three decisions are one more than the phone body previews, so d3 tells the two layouts
        // apart while d2, paused and without a description, has to appear in both.
        rig.server().route("GET", "/decisions", loopback::Reply::json(200, R"({"status":"success","data":{"items":[
 {"id":"d1","condition":"A review mentions a stylist","action":"Thank them","description":"Thank reviewers","status":"ACTIVE","priority":"CRITICAL"},
 {"id":"d2","condition":"A competitor posts a price cut","action":"Tell me","description":"","status":"PAUSED","priority":"LOW"},
 {"id":"d3","condition":"c3","action":"a3","description":"Third","status":"ACTIVE","priority":"MEDIUM"}],
 "pagination":{"page":1,"limit":5,"total":3,"totalPages":1}}})"));
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, R"({"status":"success","data":{"items":[
 {"competitorUserId":"p1","name":"Dara Mehta","accounts":[{"id":"a1","platform":"LINKEDIN","platformHandle":"in/dara-mehta"}]}]}})"));
    }
    ~ProfileView()
    {
        // The page goes first because its bindings run in the harness's engine and it holds a bare
        // pointer to the controller. Its visual parent doesn't own it, hence the explicit delete;
        // the QPointer is null if the page is already gone, and deleting null does nothing. The
        // caches are cleared last, once no controller is left to fill them again.
        delete page;
        harness.reset();
        controller.reset();
        DataCache::clear(rig.core().preferences(), QStringLiteral("profile"));
        DataCache::clear(rig.core().preferences(), QStringLiteral("user_prompts"));
    }
    // Returns false when the host or the page can't be created, so callers wrap it in QVERIFY. On
    // true the reads have been started but not waited for: checks on loaded content must poll.
    bool show(bool dark, int width, int height = 1500)
    {
        controller = std::make_unique<ProfilePageController>(&rig.core(), &rig.router());
        harness = std::make_unique<KitHarness>(rig.core());
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", width, height)) return false;
        QQmlComponent component(&harness->engine(), SubjectsFeature::page(QStringLiteral("ProfilePage.qml")));
        // The controller is handed over as an initial property so that it is set before the page's
        // bindings first run; setting it after creation would let them see null.
        QObject* object = component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller.get())}});
        if (!object) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // This sets the visual parent only, which is what puts the page in the window. The size is
        // copied from the host once, so a later resize of the window would not reach the page.
        page->setParentItem(host);
        page->setWidth(host->width());
        page->setHeight(host->height());
        // Started last, so the page is already attached and sized when loading begins and the
        // skeleton can be checked straight after show().
        controller->start();
        return true;
    }
    // isVisible() also takes the ancestors into account, so an item inside a hidden body counts as
    // not shown. A name that isn't found gives false too, so a negated check holds for an absent
    // item as well as a hidden one.
    bool shows(const QString& name) const
    {
        QQuickItem* found = harness->item(name);
        return found && found->isVisible();
    }
    // The click is sent to the window at the item's centre, so the item must lie within the window
    // and uncovered. A failed QVERIFY here marks the test as failed but returns only from tap(),
    // not from the calling test.
    void tap(const QString& name) const
    {
        QQuickItem* target = harness->item(name);
        QVERIFY(target);
        QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(target));
    }
    // Reads the item directly, so call it once the body that contains it is known to be up.
    QString textOf(const QString& name) const { return harness->item(name)->property("text").toString(); }
    // True once two grabs in a row are identical, false if that doesn't happen within qWaitFor's
    // default timeout. The first grab is compared with an empty image and so can't match; the
    // isNull() test keeps two failed grabs, which would be equal, from passing as a still picture.
    bool standsStill() const
    {
        QImage last;
        return QTest::qWaitFor([&] {
            const QImage now = harness->window()->grabWindow();
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        });
    }
};

} // namespace

class ProfileViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodies_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("previews");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<int>("researchLength");
        // The reply carries 201 characters of research text. The desktop shows all 201, while the
        // phone text comes to 203, so the phone body doesn't show it as sent.
        QTest::newRow("phone") << 390 << "profilePhoneBody" << 2 << "View all decisions \u2192" << 203;
        QTest::newRow("desktop") << 1280 << "profileDesktopBody" << 3 << "Manage decisions \u2192" << 201;
    }
    void bodies()
    {
        QFETCH(int, width);
        QFETCH(QString, body);
        QFETCH(int, previews);
        QFETCH(QString, footer);
        QFETCH(int, researchLength);
        ProfileView view;
        QVERIFY(view.show(false, width));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(body), 10000);
        QCOMPARE(view.textOf(QStringLiteral("profileResearchText")).size(), researchLength);
        QCOMPARE(view.textOf(QStringLiteral("profileDecisionsFooter")), footer);
        // At 390 the argument is false and two previews are expected, at 1280 it is true and three
        // are. The d3 check below ties that count to what is really on screen.
        QCOMPARE(view.controller->decisionPreviews(width >= 840).size(), previews);
        QVERIFY(view.shows(QStringLiteral("profileDecision-d2")));
        QCOMPARE(view.shows(QStringLiteral("profileDecision-d3")), previews == 3);
        QVERIFY(view.shows(QStringLiteral("profileIntroDivider")));
        QVERIFY(view.shows(QStringLiteral("profilePersonIcon")));
        QVERIFY(!view.shows(QStringLiteral("profileNoDecisions")));
        // The competitors come from a request of their own, so their row may appear after the body
        // and is waited for separately.
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionRow-a1")), 10000);
    }

    void addTrackerDialogOpensTheForm()
    {
        ProfileView view;
        QVERIFY(view.show(false, 1280, 900));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("profileDesktopBody")), 10000);
        view.tap(QStringLiteral("profileAddTracker"));
        QTRY_VERIFY(view.shows(QStringLiteral("addTracker-youtube")));
        QVERIFY(view.harness->item(QStringLiteral("addTracker-news"))->width() <= 400);
        QObject* dialog = view.page->findChild<QObject*>(QStringLiteral("addTrackerDialog"));
        QVERIFY(dialog);
        // The dialog's buttons count as visible while it is still opening, so the test waits for
        // opened before it taps Cancel.
        QTRY_VERIFY(dialog->property("opened").toBool());
        view.tap(QStringLiteral("addTrackerCancel"));
        QTRY_VERIFY(!view.shows(QStringLiteral("addTracker-youtube")));
        // Cancelling must not navigate: the router still has the empty path it began with. Only
        // the second round, which picks YouTube, may change it.
        QCOMPARE(view.rig.router().currentPath(), QString());
        view.tap(QStringLiteral("profileAddTracker"));
        QTRY_VERIFY(view.shows(QStringLiteral("addTracker-youtube")));
        view.tap(QStringLiteral("addTracker-youtube"));
        QTRY_COMPARE(view.rig.router().currentPath(), QStringLiteral("/profile/track/youtube/add"));
        QTRY_VERIFY(!view.shows(QStringLiteral("addTracker-youtube")));
    }

    void skeletonOnlyBeforeTheFirstAnswer()
    {
        ProfileView view;
        // The queued reply is used once, ahead of the routed one, and its 300 ms delay leaves time
        // to see the skeleton before the first answer arrives.
        view.rig.server().enqueue("GET", "/user/profile", loopback::Reply::json(200, R"({"name":"Mira Sol"})").withDelay(300));
        QVERIFY(view.show(false, 1280));
        QVERIFY(view.shows(QStringLiteral("profileSkeleton")));
        QCOMPARE(view.harness->items(QStringLiteral("profileSkeletonRow")).size(), 9);
        QVERIFY(!view.shows(QStringLiteral("profileDesktopBody")));
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("profileDesktopBody")), 10000);
        QVERIFY(!view.shows(QStringLiteral("profileSkeleton")));
        // A refresh keeps the content in place while it reads again.
        view.rig.server().enqueue("GET", "/user/profile", loopback::Reply::json(200, R"({"name":"Mira Sol"})").withDelay(300));
        view.controller->refresh();
        // These checks follow refresh() without a wait in between, so they see the state while the
        // delayed reply is still outstanding.
        QVERIFY(view.controller->loading());
        QVERIFY(view.shows(QStringLiteral("profileDesktopBody")));
        QVERIFY(!view.shows(QStringLiteral("profileSkeleton")));
        // Waiting for the end of the refresh also means the view isn't torn down with that read
        // under way.
        QTRY_VERIFY_WITH_TIMEOUT(!view.controller->loading(), 10000);
    }

    void screenshot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << 1280 << "profileDesktopBody" << "personalize_light.png";
        QTest::newRow("dark") << true << 1280 << "profileDesktopBody" << "personalize_dark.png";
        QTest::newRow("phone") << false << 390 << "profilePhoneBody" << "personalize_phone_light.png";
    }
    void screenshot()
    {
        QFETCH(bool, dark);
        QFETCH(int, width);
        QFETCH(QString, body);
        QFETCH(QString, file);
        ProfileView view;
        // Tall enough for the whole desktop body, down to the relevance block.
        QVERIFY(view.show(dark, width, 2300));
        // The body, the competitor row and a still picture are awaited in turn: a grab taken
        // earlier could lack the row or catch an animation halfway.
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(body), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(view.shows(QStringLiteral("sectionRow-a1")), 10000);
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

// The class is declared in a .cpp, so its moc output has to be included after it, under this
// source file's own name; renaming the file means changing the include.
MORVANE_TEST(ProfileViewTest)
#include "profile_view_tests.moc"
