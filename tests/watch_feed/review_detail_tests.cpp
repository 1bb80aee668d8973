// The review detail's controller over the loopback server: which next step shows, who may act,
// the exact text an approval posts and where the page goes after it, a failed decision keeping
// the text, a regenerated draft replacing unsent edits (and a failed read putting the old draft
// back), a skip, a page closed mid-decision, the header's texts and the snapshot.

#include "watch_feed_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/watch_feed/reviews/review_detail_controller.h"
#include "theme/screen_environment.h"

#include <QTest>

namespace {

// The page most cases here open. The author name is padded with spaces and the pending action id
// holds a slash, so the trimming in the byline and the escaping in request paths are both
// exercised. The regenerate case swaps the words "Sorry, Ann!" in a copy; if that text changes
// here and not there, the replace matches nothing and the fresh draft equals the old one.
const char* kDrafted = R"({"reviewId":"r1","provider":"google_business_profile","subjectName":"Brennick Cafe","rating":2,"body":"Cold coffee.","authorName":" Ann ","vendorCreatedAt":"2025-03-04T09:05:00Z","draft":{"pendingActionId":"pa/1","draftReplyText":"Sorry, Ann!"}})";

// Holds one controller with everything it is constructed from, and records what it does to the
// outside through its seams. The members are built in order, so rig comes first: both clients take
// its http().
struct ReviewDetailRig {
    WatchFeedRig rig;
    ReviewsService reviews{rig.core().http()};
    PendingActionRepository pending{rig.core().http()};
    bool allowed = true;
    bool canPop = true;
    QStringList went;
    int pops = 0;
    QList<QUrl> opened;
    std::unique_ptr<ReviewDetailController> page;

    ReviewDetailRig() { rig.core().toasts().attachLayer(); }
    // The seams capture this rig and the controller is built over both clients, so it must go
    // before them. The explicit reset keeps that order even if page is moved up among the members.
    ~ReviewDetailRig() { page.reset(); }
    // The review's route is registered before start(), because start() sends the read. The page is
    // not loaded yet on return, so callers wait for viewState() or the draft text. The rig keeps
    // ownership, and a second call would destroy the first controller.
    ReviewDetailController* open(const QByteArray& review, const QString& provider = QStringLiteral("google_business_profile"))
    {
        rig.server().route("GET", "/reviews/" + provider + "/r1", loopback::Reply::json(200, review));
        ReviewDetailController::Seams seams;
        // Reads the flag at the time of the call, so a case can set allowed on the rig without
        // building new seams.
        seams.mayAct = [this] { return allowed; };
        // Counts the attempt even when it reports false. False stands for a page with nothing
        // beneath it, which is when the controller falls back to go.
        seams.pop = [this] {
            ++pops;
            return canPop;
        };
        seams.go = [this](const QString& location) { went << location; };
        seams.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        page = std::make_unique<ReviewDetailController>(reviews, pending, rig.core().toasts(), provider, QStringLiteral("r1"), seams,
                                                        routedScreenEnvironment(rig.core()));
        page->start();
        return page.get();
    }
    // Gives the POSTs whose target ends with the suffix, as "target body" in the order received.
    // The target is the raw one, so an id of pa/1 appears as pa%2F1. An empty suffix matches every
    // POST.
    QStringList posted(const QString& suffix) const
    {
        QStringList out;
        // The cast lets this const helper call server(); only the recorded requests are read.
        for (const loopback::Request& r : const_cast<WatchFeedRig&>(rig).server().requests()) {
            if (r.method == u"POST" && r.target.endsWith(suffix)) out << r.target + QLatin1Char(' ') + QString::fromUtf8(r.body);
        }
        return out;
    }
};

} // namespace

// The cases drive the controller directly, with no view in between, and answer it from routes on
// the loopback server. Replies arrive through the event loop, so results are awaited with the QTRY
// macros, while a check that nothing happened needs settle() first. A case with a second scenario
// builds a second rig, which keeps requests, toasts and counts apart.
class ReviewDetailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextStep_data()
    {
        QTest::addColumn<QByteArray>("review");
        QTest::addColumn<int>("step");
        // A reply outranks a draft: with both present there is nothing left to do, even though a
        // pending action is still attached.
        QTest::newRow("draft and reply") << QByteArray(R"({"reviewId":"r1","draft":{"pendingActionId":"p"},"responseText":"Thanks"})")
                                         << int(ReviewDetailController::NextStep::None);
        // Here the presence of the reply field decides, not its content: an empty string still
        // gives None. This differs from hasVendorResponse(), which is false for a reply of spaces.
        QTest::newRow("draft and empty reply") << QByteArray(R"({"reviewId":"r1","draft":{"pendingActionId":"p"},"responseText":""})")
                                               << int(ReviewDetailController::NextStep::None);
        QTest::newRow("neither") << QByteArray(R"({"reviewId":"r1"})") << int(ReviewDetailController::NextStep::NoDraftHint);
        QTest::newRow("draft") << QByteArray(kDrafted) << int(ReviewDetailController::NextStep::Draft);
    }
    void nextStep()
    {
        QFETCH(QByteArray, review);
        QFETCH(int, step);
        ReviewDetailRig p;
        ReviewDetailController* page = p.open(review);
        QTRY_COMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
        QCOMPARE(int(page->nextStep()), step);
    }

    void approvePostsTheEditorsTextAndLeaves()
    {
        ReviewDetailRig p;
        p.rig.server().route("POST", "/pending-actions/pa/1/approve", loopback::Reply::json(200, R"({"status":"success"})"));
        ReviewDetailController* page = p.open(kDrafted);
        QTRY_COMPARE(page->draftText(), QStringLiteral("Sorry, Ann!"));
        // The spaces at both ends are the point: the body checked below must carry them untouched,
        // so trimming the text before posting would fail this case.
        page->setDraftText(QStringLiteral("  Thanks!  "));
        page->approve();
        // Checked with no turn of the event loop after approve(), so the controller must be busy
        // and the editor locked by the time the call returns. The text then can't change under a
        // request in flight.
        QVERIFY(page->busy());
        QVERIFY(!page->editorEnabled());
        // A toast line reads kind, title and detail with bars between; the success toast has no
        // detail, hence the bar at the end.
        QTRY_COMPARE(toastLines(p.rig.core().toasts()), QStringList{QStringLiteral("success|Reply posted|")});
        QCOMPARE(p.posted(QStringLiteral("/approve")), QStringList{QString::fromUtf8(R"(/pending-actions/pa%2F1/approve {"draftText":"  Thanks!  "})")});
        // Leaving is either a pop or a go, not both: the pop succeeded, so no location may be
        // recorded.
        QCOMPARE(p.pops, 1);
        QVERIFY(p.went.isEmpty());

        // The same approval with a pop that reports false. The page must then go to the list by
        // its location, or the user would stay on a review already dealt with.
        ReviewDetailRig nothingToPop;
        nothingToPop.canPop = false;
        nothingToPop.rig.server().route("POST", "/pending-actions/pa/1/approve", loopback::Reply::json(200, "{}"));
        ReviewDetailController* lone = nothingToPop.open(kDrafted);
        QTRY_COMPARE(lone->viewState(), ReviewDetailController::ViewState::Loaded);
        lone->approve();
        QTRY_COMPARE(nothingToPop.went, QStringList{QStringLiteral("/reviews")});
    }

    void failedApproveKeepsTheText()
    {
        ReviewDetailRig p;
        p.rig.server().route("POST", "/pending-actions/pa/1/approve", loopback::Reply::json(500, "{}"));
        ReviewDetailController* page = p.open(kDrafted);
        QTRY_COMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
        page->setDraftText(QStringLiteral("Edited"));
        page->approve();
        // Waiting for busy to drop is enough to know the reply was handled, because approve() has
        // already raised it on return.
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->draftText(), QStringLiteral("Edited"));
        QVERIFY(toastLines(p.rig.core().toasts()).contains(QStringLiteral("error|Could not post the reply|Please try again.")));
        // A failure must not leave the page, since the kept text would be lost with it.
        QCOMPARE(p.pops, 0);
    }

    void regenerateReplacesEditsOrPutsTheOldDraftBack()
    {
        ReviewDetailRig p;
        p.rig.server().route("POST", "/pending-actions/pa/1/regenerate-draft", loopback::Reply::json(200, "{}"));
        ReviewDetailController* page = p.open(kDrafted);
        QTRY_COMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
        QByteArray fresh(kDrafted);
        fresh.replace("Sorry, Ann!", "We are sorry, Ann.");
        // Changes the answer for the same path only after the first load. Set earlier, the page
        // would open with the new text and the case could not tell a second read from the first.
        p.rig.server().route("GET", "/reviews/google_business_profile/r1", loopback::Reply::json(200, fresh));
        page->setDraftText(QStringLiteral("unsent edit"));
        page->regenerate();
        QTRY_VERIFY(!page->busy());
        QCOMPARE(page->draftText(), QStringLiteral("We are sorry, Ann."));
        // The regenerate request carries an empty object: the unsent edit is dropped, not sent
        // along.
        QCOMPARE(p.posted(QStringLiteral("/regenerate-draft")), QStringList{QStringLiteral("/pending-actions/pa%2F1/regenerate-draft {}")});
        QVERIFY(toastLines(p.rig.core().toasts()).isEmpty());

        // From here the POST still succeeds and only the read after it fails, which is the
        // half-done state to recover from.
        p.rig.server().route("GET", "/reviews/google_business_profile/r1", loopback::Reply::json(500, "{}"));
        page->setDraftText(QStringLiteral("another edit"));
        page->regenerate();
        QTRY_VERIFY(!page->busy());
        // The text goes back to the last draft that was loaded, the regenerated one. It is neither
        // the first draft nor "another edit", so the unsent edit is lost here too.
        QCOMPARE(page->draftText(), QStringLiteral("We are sorry, Ann."));
        // A failed second read must not turn a page that already shows a review into an
        // unavailable one.
        QCOMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
    }

    void skipAndClosedPage()
    {
        ReviewDetailRig p;
        p.rig.server().route("POST", "/pending-actions/pa/1/reject", loopback::Reply::json(200, "{}"));
        ReviewDetailController* page = p.open(kDrafted);
        QTRY_COMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
        page->skip();
        QTRY_COMPARE(toastLines(p.rig.core().toasts()), QStringList{QStringLiteral("success|Skipped|")});
        // The reason is part of the request's contract: a skip is a rejection of the pending
        // action with this fixed value.
        QCOMPARE(p.posted(QStringLiteral("/reject")), QStringList{QString::fromUtf8(R"(/pending-actions/pa%2F1/reject {"rejectionReason":"operator_skip"})")});

        ReviewDetailRig closing;
        closing.rig.server().route("POST", "/pending-actions/pa/1/approve", loopback::Reply::json(200, "{}"));
        ReviewDetailController* gone = closing.open(kDrafted);
        QTRY_COMPARE(gone->viewState(), ReviewDetailController::ViewState::Loaded);
        // Held only after the review has loaded, so that the approval is the one request left
        // waiting.
        closing.rig.server().setHeld(true);
        gone->approve();
        // The count of two is the review's GET plus the approval's POST. Without this wait the
        // page could close before the POST had reached the server, and the case would not cover a
        // decision in flight.
        QVERIFY(closing.rig.server().waitForRequests(2));
        // From here gone points to a destroyed controller and must not be used; the checks below
        // go through the rig.
        closing.page.reset();
        closing.rig.server().setHeld(false);
        closing.rig.server().releaseHeld();
        // Gives the released reply time to arrive. Without it the two checks below would pass
        // simply because nothing had been delivered yet.
        QVERIFY(settle());
        QVERIFY(toastLines(closing.rig.core().toasts()).isEmpty());
        QCOMPARE(closing.pops, 0);
    }

    void viewOnlyUser()
    {
        ReviewDetailRig p;
        p.allowed = false;
        ReviewDetailController* page = p.open(kDrafted);
        QTRY_COMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
        // The step follows from the review alone, so a user who may not act still sees that a
        // draft waits. Permission shows in the editor and in the actions.
        QCOMPARE(page->nextStep(), ReviewDetailController::NextStep::Draft);
        QVERIFY(!page->editorEnabled());
        // Called directly, as no disabled button stands in the way here; the controller itself has
        // to refuse.
        page->approve();
        page->skip();
        QVERIFY(settle());
        QVERIFY(p.posted(QStringLiteral("")).isEmpty());
    }

    void headerTexts()
    {
        // The row has five stars at any rating: 0 fills none, 3 fills three and leaves two hollow,
        // and 9 is held to five.
        QCOMPARE(ReviewDetailController::starRow(0), QStringLiteral("☆☆☆☆☆"));
        QCOMPARE(ReviewDetailController::starRow(9), QStringLiteral("★★★★★"));
        QCOMPARE(ReviewDetailController::starRow(3), QStringLiteral("★★★☆☆"));
        // Ratings outside one to five get the accent of the nearer end: 0 counts as critical and 9
        // as success.
        QCOMPARE(ReviewDetailController::accentFor(0), ReviewDetailController::Accent::Critical);
        QCOMPARE(ReviewDetailController::accentFor(3), ReviewDetailController::Accent::Warning);
        QCOMPARE(ReviewDetailController::accentFor(9), ReviewDetailController::Accent::Success);

        ReviewDetailRig p;
        // A record full of gaps and odd values. The upper-case provider must still find its names,
        // the empty subject falls back to the provider's title, the empty territory adds no
        // separator to the header, and the link has a scheme that must not be opened.
        ReviewDetailController* page = p.open(R"({"reviewId":"r1","provider":"APP_STORE_CONNECT","subjectName":"","rating":9,"surface":"iPhone","territory":"","vendorUrl":"intent:\/\/x"})", QStringLiteral("APP_STORE_CONNECT"));
        QTRY_COMPARE(page->viewState(), ReviewDetailController::ViewState::Loaded);
        QCOMPARE(page->frameTitle(), QStringLiteral("App Store review"));
        QCOMPARE(page->headerLine(), QStringLiteral("App Store · iPhone"));
        // The text keeps the number as received, unlike the star row, which stops at five.
        QCOMPARE(page->ratingText(), QStringLiteral("9/5"));
        QCOMPARE(page->byline(), QString());
        page->openOnProvider();
        QVERIFY(p.opened.isEmpty());

        ReviewDetailRig q;
        ReviewDetailController* named = q.open(kDrafted);
        QTRY_COMPARE(named->viewState(), ReviewDetailController::ViewState::Loaded);
        QCOMPARE(named->frameTitle(), QStringLiteral("Brennick Cafe"));
        // The name is trimmed from " Ann " and the timestamp is cut down to its day.
        QCOMPARE(named->byline(), QStringLiteral("— Ann · 4 Mar 2025"));
        // The snapshot form is narrower than the record's own toJson(): the id goes under "id",
        // and the author, the date and the draft are left out.
        QCOMPARE(json::dumpQ(ReviewDetailController::serialize(*named->review())),
                 QString::fromUtf8(R"({"id":"r1","provider":"google_business_profile","subjectName":"Brennick Cafe","rating":2,"body":"Cold coffee."})"));
        QCOMPARE(named->snapshot()->source, QStringLiteral("reviews.detail"));
        QCOMPARE(named->snapshot()->modules.first().title, QStringLiteral("This review"));
    }

    void missingReview()
    {
        ReviewDetailRig q;
        q.rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(404, "{}"); });
        // No seam is set, so loading, failing and asking for a snapshot must all work without
        // relying on one.
        ReviewDetailController::Seams none;
        auto gone = std::make_unique<ReviewDetailController>(q.reviews, q.pending, q.rig.core().toasts(), QStringLiteral("x"), QStringLiteral("y"),
                                                             none, routedScreenEnvironment(q.rig.core()));
        gone->start();
        QTRY_COMPARE(gone->viewState(), ReviewDetailController::ViewState::Unavailable);
        QCOMPARE(gone->errorText(), QStringLiteral("Review not found."));
        QCOMPARE(gone->frameTitle(), QStringLiteral("Review unavailable"));
        // With no review loaded there is nothing to describe, so no snapshot is given rather than
        // an empty one.
        QVERIFY(!gone->snapshot());
    }
};

// The moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
MORVANE_TEST(ReviewDetailTest)
#include "review_detail_tests.moc"
