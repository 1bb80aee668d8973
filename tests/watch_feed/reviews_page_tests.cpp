// The reviews page's controller over the loopback server: the first request with and without a
// subject, the filter menus (the current value sends nothing), the row texts and tones, paging
// by cursor, a subject change while the first page is held, an overtaken filter, the empty
// texts, the snapshot summaries and the route a row opens.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/watch_feed/reviews/review_detail_controller.h"
#include "features/watch_feed/reviews/reviews_page_controller.h"
#include "view_models/scope_context_view_model.h"

#include <QTest>

namespace {

// Holds the reviews page's controller with its client, its subject scope and a record of the
// locations it pushes. The page is declared last, so it is destroyed first, while the scope it
// points to and the list its callback writes to still exist.
struct ReviewsRig {
    WatchFeedRig rig;
    ReviewsService reviews{rig.core().http()};
    // The orchestrator is looked up when the scope asks for it, not while this member is being
    // built.
    ScopeContextViewModel scope{rig.core().http(), rig.core().preferences(), [this]() -> QObject* { return rig.core().dashboardOrchestrator(); }};
    QStringList pushed;
    std::unique_ptr<ReviewsPageController> page;

    // Starts the page at once, so routes, holds and the current subject have to be set before this
    // call if the first request is to see them.
    ReviewsPageController* open()
    {
        page = std::make_unique<ReviewsPageController>(reviews, rig.clock(), &scope, [this](const QString& l) { pushed << l; },
                                                       &rig.core().activeScreen(), rig.core().frames());
        page->start();
        return page.get();
    }
    // The targets of the list requests so far, in order. Many checks count these to show that an
    // action did or did not send one.
    QStringList listed() const { return rig.targets(QStringLiteral("/reviews")); }
};

Review reviewOf(const char* text) { return Review::fromJson(J(text)); }

} // namespace

// Most cases compare the targets the server saw, since a filter, a subject or a cursor shows its
// effect there first. Those that need an action to overlap a request hold the server's replies and
// release them later. The row and summary cases call the controller's static functions on parsed
// reviews and need no server for that.
class ReviewsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRequestAndMenus()
    {
        ReviewsRig r;
        // The provider is unknown and holds a slash, which matters at the end of the case, where
        // it becomes part of a location.
        r.rig.server().route("GET", "/reviews", loopback::Reply::json(200, R"({"items":[{"reviewId":"a","provider":"a/b","rating":7}]})"));
        ReviewsPageController* page = r.open();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(r.listed(), QStringList{QStringLiteral("/reviews?state=drafted&limit=20")});
        // Index 0 is the state the page starts with, so choosing it must change nothing. The
        // settle() gives an unwanted request time to appear before the count is checked.
        page->chooseState(0);
        QVERIFY(settle());
        QCOMPARE(r.listed().size(), 1);
        page->chooseState(1);
        QTRY_COMPARE(r.listed().size(), 2);
        // Choosing the same state again sends nothing, so the third request comes from the rating
        // alone. It carries both filters, which shows that they add up.
        page->chooseState(1);
        page->chooseRating(3);
        QTRY_COMPARE(r.listed().size(), 3);
        QCOMPARE(r.listed().last(), QStringLiteral("/reviews?state=replied&limit=20&rating=3"));
        QCOMPARE(page->ratingLabel(), QStringLiteral("3-star"));
        QVERIFY(page->ratingFilled());
        QCOMPARE(page->ratingItems().at(3).toMap().value(QStringLiteral("selected")).toBool(), true);
        page->chooseProvider(2);
        QTRY_COMPARE(r.listed().size(), 4);
        QVERIFY(r.listed().last().contains(QStringLiteral("provider=app_store_connect")));
        QCOMPARE(page->providerLabel(), QStringLiteral("App Store"));
        // The row must come from the finished reply, so the page has to be ready again before a
        // row is opened.
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        page->openRow(0);
        // The provider's slash is escaped so that the location still splits into a provider and an
        // id.
        QCOMPARE(r.pushed, QStringList{QStringLiteral("/reviews/a%2Fb/a")});
    }

    // The routes make their pages' controllers with the path's segments decoded.
    void routesMakeTheirControllers()
    {
        WatchFeedRig rig;
        // Answers whatever else is requested while the routes open, so that only the detail's
        // route needs a reply of its own.
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"items":[]})"); });
        QVERIFY(rig.open<ReviewsPageController>(QStringLiteral("/reviews")));
        rig.server().route("GET", "/reviews/a%2Fb/r%201", loopback::Reply::json(200, R"({"reviewId":"r 1","provider":"a/b"})"));
        auto* detail = rig.push<ReviewDetailController>(QStringLiteral("/reviews/a%2Fb/r%201"));
        QVERIFY(detail);
        detail->start();
        QTRY_COMPARE(detail->viewState(), ReviewDetailController::ViewState::Loaded);
        // The segments were decoded once for the controller and encoded once for the request,
        // which gives back the same text. If the decoding were left out, the slash would show up
        // as %252F.
        QCOMPARE(rig.targets(QStringLiteral("/reviews/")).last(), QStringLiteral("/reviews/a%2Fb/r%201"));
    }

    void subjectIsSentAndFollowed()
    {
        ReviewsRig r;
        // Set before the page opens, so the very first request already carries the subject.
        await(r.scope.setCurrent(QStringLiteral("s1")));
        r.rig.server().setHeld(true);
        r.rig.server().route("GET", "/reviews", loopback::Reply::json(200, R"({"items":[]})"));
        ReviewsPageController* page = r.open();
        QVERIFY(r.rig.server().waitForRequests(1));
        QCOMPARE(r.listed().last(), QStringLiteral("/reviews?state=drafted&limit=20&subjectId=s1"));
        // The subject changes while the first page is still held. No second request may go out
        // yet, so the count below stays at one.
        await(r.scope.setCurrent(QStringLiteral("s2")));
        QVERIFY(settle());
        QCOMPARE(r.listed().size(), 1);
        r.rig.server().setHeld(false);
        r.rig.server().releaseHeld();
        // Once the first reply is in, the page asks again by itself, now for s2. Without this it
        // would go on showing the reviews of the old subject.
        QTRY_COMPARE(r.listed().size(), 2);
        QCOMPARE(r.listed().last(), QStringLiteral("/reviews?state=drafted&limit=20&subjectId=s2"));
        QTRY_COMPARE(page->view(), PageView::State::Empty);
    }

    void overtakenFilterAndPaging()
    {
        ReviewsRig r;
        r.rig.server().setHeld(true);
        r.rig.server().setFallback([](const loopback::Request& q) {
            if (q.queryValue(QStringLiteral("state")) == u"new") return loopback::Reply::json(200, R"({"items":[{"reviewId":"n1"}],"nextCursor":"c2"})");
            if (q.queryValue(QStringLiteral("cursor")) == u"c2") return loopback::Reply::json(200, R"({"items":[{"reviewId":"n2"}]})");
            return loopback::Reply::json(200, R"({"items":[{"reviewId":"d1"}]})");
        });
        ReviewsPageController* page = r.open();
        QVERIFY(r.rig.server().waitForRequests(1));
        // Unlike a subject change, a new filter does not wait for the request in flight: the
        // second request goes out while the first is still held.
        page->chooseState(2);
        QVERIFY(r.rig.server().waitForRequests(2));
        r.rig.server().setHeld(false);
        r.rig.server().releaseHeld();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QVERIFY(settle());
        QCOMPARE(page->rows()->count(), 1);
        // Both replies have been released by now, and only the one for the newer filter may fill
        // the list. The row d1 from the overtaken request must not appear, whichever reply arrives
        // last.
        QCOMPARE(page->rows()->row(0)->review.reviewId, QStringLiteral("n1"));
        // At 0 of 500 the end is too far off to load more; at 400 of 500, just below, the next
        // page is fetched.
        page->onScroll(0, 500);
        QVERIFY(settle());
        QCOMPARE(r.listed().size(), 2);
        page->onScroll(400, 500);
        QTRY_COMPARE(page->rows()->count(), 2);
        QVERIFY(r.listed().last().endsWith(QStringLiteral("cursor=c2")));
        // Past the last page nothing more is asked: the requests seen are the three pages, no
        // other. (Distinct ones: the network stack may send an idempotent request again on a
        // connection the server closed, and the server counts that copy.)
        page->onScroll(0, 0);
        QVERIFY(settle());
        QStringList distinct = r.listed();
        distinct.removeDuplicates();
        QCOMPARE(distinct, (QStringList{QStringLiteral("/reviews?state=drafted&limit=20"), QStringLiteral("/reviews?state=new&limit=20"),
                                        QStringLiteral("/reviews?state=new&limit=20&cursor=c2")}));
    }

    void rowTexts()
    {
        // A fixed time keeps the bylines independent of the day the test runs.
        const QDateTime now = QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
        // The record keeps a rating of 7, and the row shows it as five stars with the tone of a
        // good review.
        ReviewRow seven = ReviewsPageController::rowOf(reviewOf(R"({"rating":7,"title":" Great ","provider":"app_store_connect"})"), now);
        QCOMPARE(seven.starText, QStringLiteral("5★"));
        QCOMPARE(seven.starTone, int(ReviewsPageController::Tone::Success));
        QCOMPARE(seven.title, QStringLiteral("Great"));
        // Every fallback at once: a rating of 0 shows a dash and not zero stars, a blank subject
        // gives the plain word for a title, an unknown provider has no logo, and a missing date
        // reads as "Never".
        ReviewRow zero = ReviewsPageController::rowOf(reviewOf(R"({"rating":0,"subjectName":"  ","provider":"yelp"})"), now);
        QCOMPARE(zero.starText, QStringLiteral("—"));
        QCOMPARE(zero.starTone, int(ReviewsPageController::Tone::Neutral));
        QCOMPARE(zero.title, QStringLiteral("Review"));
        QVERIFY(zero.logo.isEmpty());
        QCOMPARE(zero.byline, QStringLiteral("Never"));
        QCOMPARE(ReviewsPageController::rowOf(reviewOf(R"({"rating":2,"authorName":"Ann"})"), now).starTone, int(ReviewsPageController::Tone::Critical));
        QCOMPARE(ReviewsPageController::rowOf(reviewOf(R"({"authorName":" Ann "})"), now).byline, QStringLiteral("Ann · Never"));
        Json body = Json::object();
        // The run of spaces and the line break shrinks to one space, leaving 40 + 1 + 58 = 99
        // characters. The excerpt keeps the first 80, that is 40 + 1 + 39, and then adds the
        // ellipsis.
        body["body"] = std::string(40, 'a') + "  \n " + std::string(58, 'b');
        const ReviewRow cut = ReviewsPageController::rowOf(Review::fromJson(body), now);
        QCOMPARE(cut.excerpt, QString(40, QLatin1Char('a')) + QLatin1Char(' ') + QString(39, QLatin1Char('b')) + QStringLiteral("…"));
        const Review both = reviewOf(R"({"reviewId":"b","draft":{"pendingActionId":"p"},"responseText":"Thanks"})");
        QCOMPARE(ReviewsPageController::rowOf(both, now).statusChip, QStringLiteral("Reply drafted"));
        // With both a draft and a reply the two outputs differ: the chip names the draft, while
        // the snapshot reports the review as replied.
        QCOMPARE(json::dumpQ(ReviewsPageController::snapshotItem(both)), QString::fromUtf8(R"({"id":"b","provider":"","rating":0,"state":"replied"})"));
    }

    void summariesAndEmptyTexts()
    {
        QList<Review> twelve;
        for (int i = 0; i < 12; ++i) {
            // Indexes 0 to 2 get a draft, 3 and 4 a reply, and the other seven neither, which
            // gives the 3 and 2 in the summary.
            twelve << reviewOf(i < 3 ? R"({"draft":{}})" : i < 5 ? R"({"responseText":"ok"})" : R"({})");
        }
        QCOMPARE(ReviewsPageController::snapshotSummary(twelve), QStringLiteral("12 reviews · 3 drafted, 2 replied"));
        // The four from index 5 on have neither a draft nor a reply, so the breakdown is dropped
        // instead of listing zeros.
        QCOMPARE(ReviewsPageController::snapshotSummary(twelve.mid(5, 4)), QStringLiteral("4 reviews"));

        ReviewsRig r;
        // A failed first read ends in the empty view with its usual title, and the snapshot still
        // has a module that says there is nothing to show.
        r.rig.server().route("GET", "/reviews", loopback::Reply::json(500, "{}"));
        ReviewsPageController* page = r.open();
        QTRY_COMPARE(page->view(), PageView::State::Empty);
        QCOMPARE(page->emptyTitle(), QStringLiteral("No drafts waiting on you"));
        QCOMPARE(page->snapshot().buildSnapshot()->modules.first().summary, QStringLiteral("No reviews to show."));
        const QStringList titles{"No drafts waiting on you", "No replies sent yet", "No new reviews", "No reviews this week"};
        // Begins at 1 because state 0 is the current one and was checked above. The title is read
        // right after the choice, so it follows the chosen state without waiting for a reply.
        for (int i = 1; i < 4; ++i) {
            page->chooseState(i);
            QCOMPARE(page->emptyTitle(), titles.at(i));
        }
        QVERIFY(page->emptyMessage().isEmpty());
    }
};

MORVANE_TEST(ReviewsPageTest)
#include "reviews_page_tests.moc"
