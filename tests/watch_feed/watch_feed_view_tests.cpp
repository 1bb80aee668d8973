// The feed and the detail of an update as a user sees them, loaded offscreen over the loopback
// server: the rows with their scores and thumbnails, the filter chips, the detail's cards and
// the story timeline open on a row, in the light and the dark mode (the screenshots).

#include "watch_feed_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/watch_feed/detail/update_detail_controller.h"
#include "features/watch_feed/feed/updates_page_controller.h"
#include "features/watch_feed/reviews/review_detail_controller.h"
#include "features/watch_feed/reviews/reviews_page_controller.h"
#include "theme/screen_environment.h"
#include "view_models/scope_context_view_model.h"
#include "theme/app_theme.h"

#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

// Holds one page in an offscreen window over a rig. The rig is declared first and so destroyed
// last, since the harness is built over its core.
struct WatchFeedView {
    WatchFeedRig rig;
    std::unique_ptr<KitHarness> harness;
    // Clears itself when the item is deleted, so a test may delete the page early and the
    // destructor's delete then does nothing.
    QPointer<QQuickItem> page;
    QString picture;

    // Draws the thumbnail: squares of 24 pixels in two colours, 8 across and 6 down. Pixel (0,0)
    // gives 0 + 0, even, and keeps the fill; pixel (24,0) gives 1 + 0, odd, and is painted over.
    WatchFeedView()
    {
        QImage image(192, 144, QImage::Format_RGB32);
        image.fill(QColor(0x3d, 0x6a, 0x94));
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 192; ++x)
                if ((x / 24 + y / 24) % 2) image.setPixelColor(x, y, QColor(0xe8, 0xb0, 0x4a));
        // Written to the rig's own directory, so the picture loads from a file and needs no answer
        // from the server.
        picture = rig.env().dir() + QStringLiteral("/thumb.png");
        image.save(picture);
    }
    // The page goes before the harness, whose engine made it and whose window it stands in.
    ~WatchFeedView()
    {
        delete page;
        harness.reset();
    }
    QString pictureUrl() const { return QUrl::fromLocalFile(picture).toString(); }

    // Loads a bare host item, makes the feature's page with its controller and fits it into the
    // host. It returns false when either QML part fails to load. The controller is not taken over
    // and has to outlive the page.
    bool show(const QString& component, QObject* controller, bool dark, int width, int height)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        // The mode is set before anything is loaded, so the page is drawn in it from the start and
        // no change of colours is under way.
        AppTheme::of(rig.core()).setDark(dark);
        if (!harness->load("Item { objectName: \"host\"; anchors.fill: parent }", width, height)) return false;
        QQmlComponent made(&harness->engine(), WatchFeedFeature::page(component));
        // The controller is given at creation, so the page's first bindings already find it.
        QObject* object = made.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
        if (!object) {
            // Without this line a QML error would show up just as a failed check, with no hint of
            // the cause.
            qWarning().noquote() << made.errorString();
            return false;
        }
        page = qobject_cast<QQuickItem*>(object);
        QQuickItem* host = harness->item(QStringLiteral("host"));
        // This sets the visual parent, not the owner, which is why the destructor deletes the page
        // itself.
        page->setParentItem(host);
        // The size is copied once and does not follow the host later; the window keeps its size
        // during a test.
        page->setWidth(host->width());
        page->setHeight(host->height());
        return true;
    }
    QQuickItem* item(const QString& name) const { return harness->item(name); }
    // Waits until the window draws the same picture twice in a row (ripples and openings done).
    bool standsStill() const
    {
        QImage last;
        return QTest::qWaitFor([&] {
            const QImage now = harness->window()->grabWindow();
            // A failed grab is a null image and would equal the empty one that last starts with,
            // so null is ruled out first. At least two grabs are needed before the result can be
            // true.
            const bool same = !now.isNull() && now == last;
            last = now;
            return same;
        });
    }
    // False for an item that does not exist as well as for a hidden one. An item inside a hidden
    // parent counts as hidden too, but one scrolled out of the window does not.
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // Clicks the middle of an item once it has stopped moving. It returns false for a missing item
    // or one that does not come to rest in time, so the caller's check fails at that line.
    static bool click(QQuickItem* target)
    {
        if (!target) return false;
        QPoint last(-1, -1);
        int still = 0;
        if (!QTest::qWaitFor([&] {
                const QPoint now = KitHarness::centre(target);
                // Counts the polls in a row that find the same centre and no layout pending. The
                // first poll compares with (-1,-1) and gives 0, the next three give 1, 2 and 3; a
                // move or a pending layout starts the count again.
                still = !QQuickTest::qIsPolishScheduled(target->window()) && now == last ? still + 1 : 0;
                last = now;
                return still >= 3;
            }))
            return false;
        // The click goes to the window at the point last measured, as a user's would, so the item
        // has to lie within the window.
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, last);
        return true;
    }
};

// Three kinds of row: one with a summary, a score and a picture, one with a score and a picture,
// and one with an empty title that has neither and leaves its story to be shown.
Json feedFixture(const QString& picture)
{
    Json items = J(R"([
        {"id":"f1","title":"Council moves the harbour vote to next week","contentType":"news","source":"Harbour Gazette",
         "publishedAt":"2025-03-04T09:05:00Z","relevanceScore":9.5,"relevanceReason":"Names you directly","developmentCount":4,
         "developmentCard":{"principalSummary":"The delay gives you a week to answer the budget questions before the vote."}},
        {"id":"f2","title":"Twenty minutes on the transit plan","contentType":"youtube","source":"Transit Talk",
         "publishedAt":"2025-03-04T07:40:00Z","relevanceScore":7.2,"relevanceReason":"About a subject you watch"},
        {"id":"f3","title":"","story":"Reporters are asking about the harbour budget again this morning.","contentType":"tweet",
         "authorName":"City Desk","authorUsername":"citydesk","publishedAt":"2025-03-03T18:20:00Z"}
    ])");
    // The picture's path differs from run to run, so it is put in after the literal is parsed. The
    // third item stays without one.
    items[0]["imageUrl"] = json::toStd(picture);
    items[1]["imageUrl"] = json::toStd(picture);
    return items;
}

// Filled so that each card checked in detail() has something to show. Three siblings stand against
// a siblingCount of 4, which gives the timeline an item to report as not shown. The moments at 75
// and 3725 seconds are 1:15 and 1:02:05, one below an hour and one above.
Json detailFixture(const QString& picture)
{
    Json item = J(R"({"id":"d1","title":"Council moves the harbour vote to next week","contentType":"youtube","platform":"youtube",
        "url":"https:\/\/example.org\/watch?v=harbour","publishedAt":"2025-03-04T09:05:00Z","relevanceScore":9.5,
        "authorName":"Transit Talk","authorUsername":"transittalk","story":"The channel's description of the interview.",
        "quotedTweetId":"1844","quotedAuthorUsername":"harbourwatch","engagement":{"views":"12k","likes":340,"comments":41},
        "developmentCard":{"principalSummary":"This touches **your** harbour plan: the vote moves to next week.",
          "smartBrevitySummary":"The vote moved. Expect questions from the press before Friday.",
          "suggestedPrompts":["Draft a statement on the delay","Who else covered this?"],
          "keyMoments":[{"startSeconds":75,"title":"The plan's cost","speaker":"Host","summary":"Asks where the money comes from."},
                        {"startSeconds":3725,"summary":"Closing remarks on the timeline."}]},
        "siblings":[{"id":"s1","title":"Reporters ask about the budget","contentType":"tweet","publishedAt":"2025-03-04T10:00:00Z","source":"City Desk"},
                    {"id":"s2","title":"The council posts the new date","contentType":"post","publishedAt":"2025-03-03T16:00:00Z"},
                    {"id":"s3","title":"First report of the delay","contentType":"news","source":"Harbour Gazette"}],
        "siblingCount":4,"developmentCount":4})");
    item["imageUrl"] = json::toStd(picture);
    return item;
}

} // namespace

class WatchFeedViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The two rows run feed() once per mode, each with its own file name, so that one picture does
    // not overwrite the other.
    void feed_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "updates_feed_light.png";
        QTest::newRow("dark") << true << "updates_feed_dark.png";
    }
    void feed()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        WatchFeedView view;
        const Json items = feedFixture(view.pictureUrl());
        // The same three items answer whatever is asked, so choosing platforms below changes the
        // chips but not the rows.
        view.rig.server().setFallback([items](const loopback::Request&) { return feedReply(Json{{"items", items}}); });
        auto* page = view.rig.open<UpdatesPageController>(QStringLiteral("/updates"));
        // Narrower than the desktop shell, so the page's own bar carries its actions.
        QVERIFY(view.show(QStringLiteral("feed/UpdatesPage.qml"), page, dark, 820, 1000));
        // The test does not call start() itself; the rows come once the page is shown.
        QTRY_VERIFY(view.shows(QStringLiteral("updateRow_f1")));
        page->chooseTab(3);
        page->chooseTab(1);
        QTRY_VERIFY(view.shows(QStringLiteral("filterChip_News")));
        // Each choice loads the feed anew, so the last row is waited for again before the picture
        // is taken.
        QTRY_VERIFY(view.shows(QStringLiteral("updateRow_f3")));
        QVERIFY(view.shows(QStringLiteral("filterChip_YouTube")));
        QVERIFY(!view.shows(QStringLiteral("updatesEmpty")));
        // Looked up inside row f1, so another row's thumbnail cannot stand in for it.
        QTRY_COMPARE(view.item(QStringLiteral("updateRow_f1"))->findChild<QQuickItem*>(QStringLiteral("thumbnail"))->isVisible(), true);
        // Taking the picture while a chip or a ripple still moves would give a different image at
        // each run.
        QVERIFY(view.standsStill());
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());

        // A row opens its update; a day without updates shows its empty state.
        view.rig.server().setFallback([](const loopback::Request&) { return feedReply(Json::array()); });
        // The answers were made empty before this, since choosing the day sends the request at
        // once.
        page->chooseDay(QDate(2025, 3, 4));
        QTRY_VERIFY(view.shows(QStringLiteral("updatesClearDate")));
        // Both platforms are still chosen here, yet the title names the day.
        QCOMPARE(view.item(QStringLiteral("updatesEmptyTitle"))->property("text").toString(), QStringLiteral("No updates for 04/03/2025"));
        QVERIFY(view.shows(QStringLiteral("updatesDayDot")));
    }

    void detail_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "update_detail_light.png";
        QTest::newRow("dark") << true << "update_detail_dark.png";
    }
    // Opens the update by id, checks its cards, opens the quoted post and the first timeline row,
    // and takes the picture with both open.
    void detail()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        WatchFeedView view;
        const Json item = detailFixture(view.pictureUrl());
        view.rig.server().route("GET", "/content/item/d1", feedReply(Json{{"data", item}}));
        // The item's own answer has no body for s1. This route supplies it when the row is opened.
        view.rig.server().route("GET", "/content/item/s1",
                                feedReply(J(R"({"data":{"id":"s1","developmentCard":{"principalSummary":"Three reporters asked the same question within an hour."}}})")));
        auto* page = view.rig.open<UpdateDetailController>(QStringLiteral("/updates/d1"));
        // The window is tall so that cards far down the page can be clicked and appear in the
        // picture without scrolling.
        QVERIFY(view.show(QStringLiteral("detail/UpdateDetailByIdPage.qml"), page, dark, 900, 2700));
        QTRY_VERIFY(view.shows(QStringLiteral("detailHeader")));
        // The card's name goes with the check, so a failure in the loop tells which one is
        // missing.
        for (const char* card : {"detailSeeing", "detailNext", "storyTimeline", "detailPicture", "detailQuoted", "detailTranscript",
                                 "detailSource", "detailEngagement"})
            QTRY_VERIFY2(view.shows(QString::fromLatin1(card)), card);
        // This item has a story, but as a YouTube update it does not show the card for what was
        // said.
        QVERIFY(!view.shows(QStringLiteral("detailSaid")));
        QVERIFY(WatchFeedView::click(view.item(QStringLiteral("detailQuoted"))));
        QTRY_VERIFY(view.shows(QStringLiteral("detailQuotedBody")));
        // Row 0 is s1, the sibling with the latest time and the one whose body has a route.
        QQuickItem* row = view.item(QStringLiteral("timelineRow_0"));
        QVERIFY(row);
        QVERIFY(WatchFeedView::click(row->findChild<QQuickItem*>(QStringLiteral("accordionHeader"))));
        QQuickItem* body = row->findChild<QQuickItem*>(QStringLiteral("timelineRowBody"));
        QVERIFY(body);
        QTRY_VERIFY(body->isVisible());
        // The sentence is found just in the answer to s1's own request, so this also proves that
        // opening the row sent it.
        QTRY_COMPARE(body->property("text").toString(),
                     QStringLiteral("Three reporters asked the same question within an hour."));
        QVERIFY(view.shows(QStringLiteral("timelineNotShown")));
        // The row's progress reaches 1.0 when it is fully open; a picture taken before would catch
        // it half way.
        QTRY_COMPARE(row->property("progress").toReal(), 1.0);
        // The pointer was left on the header by the click. Moving it into the corner keeps a hover
        // effect out of the picture.
        QTest::mouseMove(view.harness->window(), QPoint(2, 2));
        QVERIFY(view.standsStill());
        const QImage image = saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
    }

    void reviews_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "reviews_light.png";
        QTest::newRow("dark") << true << "reviews_dark.png";
    }
    void reviews()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        WatchFeedView view;
        // The rows cover a review with a draft, one with a reply, one with neither, and r4 with an
        // empty subject and body, a rating of 0 and no author or date. Waiting for r4 below shows
        // that such a sparse record still gets its row.
        view.rig.server().route("GET", "/reviews", loopback::Reply::json(200, R"({"items":[
            {"reviewId":"r1","provider":"google_business_profile","subjectName":"Corvessa Central","rating":2,"title":"Cold coffee","body":"The coffee was cold and the wait was long, but the staff apologised and brought a fresh one quickly.","authorName":"Ann K.","vendorCreatedAt":"2025-03-09T10:00:00Z","draft":{"pendingActionId":"p1","draftReplyText":"Sorry, Ann."}},
            {"reviewId":"r2","provider":"app_store_connect","subjectName":"Corvessa Riverside","rating":5,"body":"Booked online, everything worked.","authorName":"Mei","vendorCreatedAt":"2025-03-08T10:00:00Z","responseText":"Thank you!","vendorUpdatedAt":"2025-03-09T08:00:00Z"},
            {"reviewId":"r3","provider":"google_play_console","subjectName":"Corvessa Central","rating":3,"body":"Good value. Parking was hard to find.","vendorCreatedAt":"2025-03-07T10:00:00Z"},
            {"reviewId":"r4","provider":"yelp","subjectName":"","rating":0,"body":""}]})"));
        ScopeContextViewModel scope(view.rig.core().http(), view.rig.core().preferences(), [&view]() -> QObject* { return view.rig.core().dashboardOrchestrator(); });
        // Declared before the page's controller, which uses it by reference, and so destroyed
        // after it.
        ReviewsService reviews(view.rig.core().http());
        auto page = std::make_unique<ReviewsPageController>(reviews, view.rig.clock(), &scope, [](const QString&) {},
                                                            &view.rig.core().activeScreen(), view.rig.core().frames());
        QVERIFY(view.show(QStringLiteral("reviews/ReviewsPage.qml"), page.get(), dark, 820, 900));
        QTRY_VERIFY(view.shows(QStringLiteral("reviewRow_r4")));
        page->chooseRating(0);
        QVERIFY(view.shows(QStringLiteral("reviewsStateChip")));
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
        // The page is bound to a controller that is a local of this test. The view was declared
        // first and would be destroyed last, so without this line the page would outlive its
        // controller.
        delete view.page;
    }

    void reviewDetail_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "review_detail_light.png";
        QTest::newRow("dark") << true << "review_detail_dark.png";
    }
    // Shows one drafted review to a user who may act on it, and checks that the draft can be
    // edited and approved.
    void reviewDetail()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        WatchFeedView view;
        view.rig.server().route("GET", "/reviews/google_business_profile/r1", loopback::Reply::json(200, R"({"reviewId":"r1","provider":"google_business_profile","subjectName":"Corvessa Central","rating":2,"title":"Cold coffee","body":"The coffee was cold and the wait was long, but the staff apologised and brought a fresh one quickly.","authorName":"Ann K.","vendorCreatedAt":"2025-03-09T10:00:00Z","vendorUrl":"https:\/\/maps.example\/r1","draft":{"pendingActionId":"p1","draftReplyText":"We are sorry we let you down, Ann. The machine is fixed, and your next coffee is on us."}})"));
        ReviewsService reviews(view.rig.core().http());
        PendingActionRepository pending(view.rig.core().http());
        ReviewDetailController::Seams seams;
        // With leave to act the page offers the approve button and hides its view-only note, as
        // checked below.
        seams.mayAct = [] { return true; };
        auto page = std::make_unique<ReviewDetailController>(reviews, pending, view.rig.core().toasts(), QStringLiteral("google_business_profile"),
                                                             QStringLiteral("r1"), seams, routedScreenEnvironment(view.rig.core()));
        QVERIFY(view.show(QStringLiteral("reviews/ReviewDetailPage.qml"), page.get(), dark, 820, 1000));
        QTRY_VERIFY(view.shows(QStringLiteral("reviewDraft")));
        // The editor takes its text from the controller. Comparing the two, and not a literal,
        // checks that binding.
        QTRY_COMPARE(view.item(QStringLiteral("reviewDraftEditor"))->property("text").toString(), page->draftText());
        QVERIFY(view.shows(QStringLiteral("reviewApprove")));
        QVERIFY(!view.shows(QStringLiteral("reviewViewOnly")));
        QVERIFY(view.standsStill());
        QVERIFY(!saveGalleryShot(view.harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
        // As in reviews(), the page has to go before its controller does at the end of this test.
        delete view.page;
    }
};

MORVANE_TEST(WatchFeedViewTest)
#include "watch_feed_view_tests.moc"
