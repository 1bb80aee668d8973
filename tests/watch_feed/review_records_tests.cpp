// The review records read leniently (fallback keys, the rating rule, lenient dates, a draft only
// from a map) and written in a fixed order, the listing page, the provider vocabulary, and the
// reviews client's requests, replies and failures.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/watch_feed/clients/reviews_service.h"
#include "net/dio_client.h"

#include <QTest>

// The first cases parse and write JSON with no server, fixing how much disorder a record
// tolerates. The service cases then send real requests to the loopback server and check both the
// exact target and what the reply turns into. The split matters when one fails: a parsing rule
// broken in the record also shows up in the service's results.
class ReviewRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rating_data()
    {
        QTest::addColumn<QString>("review");
        QTest::addColumn<int>("rating");
        // A rating is a whole number or text that reads as one. 4.5 is not rounded, and "4.0"
        // gives 0 although its value is whole. 7 is kept as it is, so limiting to five stars is
        // left to whoever displays it.
        QTest::newRow("text 5") << R"({"rating":"5"})" << 5;
        QTest::newRow("4.5") << R"({"rating":4.5})" << 0;
        QTest::newRow("text 4.0") << R"({"rating":"4.0"})" << 0;
        QTest::newRow("missing") << R"({})" << 0;
        QTest::newRow("7 kept") << R"({"rating":7})" << 7;
    }
    void rating()
    {
        QFETCH(QString, review);
        QFETCH(int, rating);
        QCOMPARE(Review::fromJson(J(review.toUtf8().constData())).rating, rating);
    }

    void lenientReading()
    {
        // Each field here is off in its own way: the id sits under the fallback key and is a
        // number, the null subjectName must give way to subject_name, the date can't be read, and
        // the draft is text instead of a map. None of them may spoil the body beside them.
        const Review r = Review::fromJson(J(R"({"review_id":17,"subjectName":null,"subject_name":"Cafe","vendorCreatedAt":"soon","body":"Good","draft":"x"})"));
        QCOMPARE(r.reviewId, QStringLiteral("17"));
        QCOMPARE(r.subjectName, QStringLiteral("Cafe"));
        QVERIFY(!r.vendorCreatedAt);
        QCOMPARE(r.body, QStringLiteral("Good"));
        // The language was not given, so the default applies.
        QCOMPARE(r.language, QStringLiteral("en"));
        QVERIFY(!r.draft);
        // An empty map still counts as a draft, with empty texts and a default status, whereas the
        // text "x" above did not. Code that finds a draft therefore can't assume that it has an
        // action id.
        const Review empty = Review::fromJson(J(R"({"draft":{},"responseText":"   "})"));
        QVERIFY(empty.draft);
        QVERIFY(empty.draft->pendingActionId.isEmpty() && empty.draft->draftReplyText.isEmpty());
        QCOMPARE(empty.draft->status, QStringLiteral("PENDING"));
        // A reply made of spaces is no reply.
        QVERIFY(!empty.hasVendorResponse());
    }

    void writesInItsOrder()
    {
        const Review bare = Review::fromJson(J(R"({"reviewId":"r1","provider":"google_play_console","rating":3,"body":"Fine"})"));
        // Plain fields are written even when empty, such as vendorAccountId, while absent optional
        // ones such as title, the dates and the draft are left out altogether. The comparison is
        // on text, so the order of the keys counts as well.
        QCOMPARE(json::dumpQ(bare.toJson()),
                 QString::fromUtf8(R"({"reviewId":"r1","provider":"google_play_console","vendorAccountId":"","subjectId":"","subjectName":"","rating":3,"body":"Fine","language":"en"})"));
        // Fills in the optional fields too, so the round trip below notices one that is written
        // but not read back, or the reverse. A new field should be added here as well.
        const Review full = Review::fromJson(J(R"({"reviewId":"r2","provider":"app_store_connect","vendorAccountId":"va","subjectId":"s1","subjectName":"Cafe","rating":5,"title":"Great","body":"Loved it","authorName":"Ann","vendorCreatedAt":"2025-03-01T10:00:00Z","vendorUpdatedAt":"2025-03-02T10:00:00Z","vendorUrl":"https:\/\/apps.example\/r2","surface":"iPhone","territory":"GB","language":"de","appVersion":"2.1","responseText":"Thanks","draft":{"pendingActionId":"pa/1","draftReplyText":"Thank you!","status":"PENDING","createdAt":"2025-03-03T10:00:00Z"}})"));
        QCOMPARE(Review::fromJson(full.toJson()), full);
        // Shows that the order written is the order kept: an object that sorted its keys would
        // begin with appVersion.
        QCOMPARE(full.toJson().begin().key(), std::string("reviewId"));
    }

    void listingPage()
    {
        // Entries that aren't objects are dropped, so one of three remains. An empty cursor means
        // there is no further page, and the missing total falls back to the number of entries
        // kept, 1 and not 3.
        const ReviewPage page = ReviewPage::fromJson(J(R"({"items":[{"reviewId":"a"},1,"x"],"nextCursor":""})"));
        QCOMPARE(page.items.size(), 1);
        QVERIFY(!page.nextCursor);
        QCOMPARE(page.totalApprox, 1);
        QCOMPARE(ReviewPage::fromJson(J(R"({"items":[],"totalApprox":"12","nextCursor":"c2"})")).totalApprox, 12);
        // A total that can't be read as a number is treated like a missing one.
        QCOMPARE(ReviewPage::fromJson(J(R"({"items":[{}],"totalApprox":"x"})")).totalApprox, 1);
        QCOMPARE(ReviewPage::fromJson(J(R"({"items":[],"totalApprox":"12","nextCursor":"c2"})")).nextCursor, QStringLiteral("c2"));
        // A bare array is not taken for the items; it reads as an empty page.
        QVERIFY(ReviewPage::fromJson(J(R"([{"reviewId":"a"}])")).items.isEmpty());
    }

    void providers()
    {
        QCOMPARE(ReviewProvider::byKey(QStringLiteral("google_business_profile"))->listName, QStringLiteral("Google Business Profile"));
        // byKey() matches the case exactly, while byLowerKey() accepts the upper-case spelling
        // too. Choosing the wrong one makes a known provider look unknown.
        QVERIFY(!ReviewProvider::byKey(QStringLiteral("APP_STORE_CONNECT")));
        QCOMPARE(ReviewProvider::byLowerKey(QStringLiteral("APP_STORE_CONNECT"))->titleFallback, QStringLiteral("App Store review"));
        QCOMPARE(ReviewProvider::byLowerKey(QStringLiteral("google_play_console"))->headerName, QStringLiteral("Play Store"));
    }

    void serviceRequests_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("rating"); // -1 none
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<QString>("target");
        QTest::newRow("state alone") << "" << -1 << "" << "" << "/reviews?state=drafted&limit=20";
        // A rating of 0 is a real filter value and has to reach the server, so an unset rating
        // can't be represented by zero.
        QTest::newRow("rating 0 sent") << "" << 0 << "" << "" << "/reviews?state=drafted&limit=20&rating=0";
        // The parameters have a fixed order, since whole targets are compared. The state and the
        // limit are never set by the case, so they come from the query's defaults.
        QTest::newRow("all of them") << "app_store_connect" << 3 << "s1" << "c2"
                                     << "/reviews?state=drafted&limit=20&provider=app_store_connect&rating=3&subjectId=s1&cursor=c2";
    }
    void serviceRequests()
    {
        QFETCH(QString, provider);
        QFETCH(int, rating);
        QFETCH(QString, subject);
        QFETCH(QString, cursor);
        QFETCH(QString, target);
        WatchFeedRig rig;
        rig.server().route("GET", "/reviews", loopback::Reply::json(200, R"({"items":[{"reviewId":"a"}]})"));
        ReviewsService service(rig.core().http());
        ReviewsService::ListQuery q;
        q.provider = provider;
        // Left unset for -1, so that the parameter is missing from the target instead of being
        // sent as -1.
        if (rating >= 0) q.rating = rating;
        q.subjectId = subject;
        q.cursor = cursor;
        const ClientReply<ReviewPage> page = await(service.listReviews(q));
        QVERIFY(page.ok());
        QCOMPARE(page.value->items.size(), 1);
        // Comparing the whole list also proves that a single request was sent.
        QCOMPARE(rig.targets(QStringLiteral("/reviews")), QStringList{target});
    }

    void serviceFailuresAndOneReview()
    {
        WatchFeedRig rig;
        ReviewsService service(rig.core().http());
        // The wrong shape in a successful reply is not a failure for the list: it gives an empty
        // page with a total of 0. Only the 500 below makes the call fail.
        rig.server().route("GET", "/reviews", loopback::Reply::json(200, R"([{"reviewId":"a"}])"));
        const ClientReply<ReviewPage> bare = await(service.listReviews({}));
        QVERIFY(bare.ok() && bare.value->items.isEmpty() && bare.value->totalApprox == 0);
        rig.server().route("GET", "/reviews", loopback::Reply::json(500, "{}"));
        QVERIFY(!await(service.listReviews({})).ok());

        rig.server().setFallback([](const loopback::Request& r) {
            // The path is matched here with its slash decoded, while the target checked below is
            // the raw text.
            return r.path.endsWith(QStringLiteral("a/b")) ? loopback::Reply::json(200, R"({"reviewId":"a/b","rating":4})")
                                                           : loopback::Reply::json(200, "[]");
        });
        const ClientReply<Review> one = await(service.getReview(QStringLiteral("google_business_profile"), QStringLiteral("a/b")));
        QVERIFY(one.ok());
        QCOMPARE(one.value->rating, 4);
        // The slash in the id must travel as %2F, or the id would split into two path segments.
        QCOMPARE(rig.targets(QStringLiteral("/reviews/")).last(), QStringLiteral("/reviews/google_business_profile/a%2Fb"));
        // For a single review, an array in place of an object is a failure, unlike for the list:
        // there is no sensible empty review to show.
        QVERIFY(!await(service.getReview(QStringLiteral("x"), QStringLiteral("list"))).ok());
    }
};

MORVANE_TEST(ReviewRecordsTest)
#include "review_records_tests.moc"
