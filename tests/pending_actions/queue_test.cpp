/*
 * Drives a PendingQueueController against a loopback server and checks both the requests it sends
 * and the rows, states and texts it shows. A test that needs the server registers the reply for
 * the first page, then calls opened(), which starts the load at once. Replies given with enqueue()
 * are used up one by one in request order, while route() sets a standing reply. Loads finish in
 * the event loop, so results are awaited with QTRY_ macros. Where a test claims that no request
 * was sent, SentRequests first lets the traffic settle, because a count read too early would prove
 * nothing.
 */
#include "approvals_fixture.h"

#include "support/sent_requests.h"
#include "support/test_main.h"

#include "features/pending_actions/queue/pending_queue.h"

#include <QTest>

namespace {

// Fields in extra are written over those of the base record, so a test can replace a default as
// well as add a field.
Json generic(const QString& id, Json extra = Json::object())
{
    Json r = ApprovalsFixture::record(id, QStringLiteral("GENERIC"), 1);
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
}

// Builds a new object on each call. scopeChanges() relies on that to show that scopes are compared
// by key and not by identity.
PendingQueueScope pendingScope()
{
    return {{}, {QStringLiteral("BROADCAST_POST")}, QStringLiteral("PENDING")};
}

} // namespace

// The paged queue: what it asks, what it accepts, paging, removal, search and stale answers.
class QueueTest : public QObject {
    Q_OBJECT

    static std::unique_ptr<PendingQueueController> opened(ApprovalsFixture& f, const PendingQueueScope& scope)
    {
        // The fixture belongs to the caller and must outlive the returned controller, which works
        // through the fixture's services. The scope goes in before start() so that the first
        // request already carries it.
        auto q = std::make_unique<PendingQueueController>(f.env().services());
        q->setScope(scope);
        q->start();
        return q;
    }

private Q_SLOTS:
    void scopeKeysAndQueries_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("excluded");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("query");
        // The key is types, excluded types and status joined by bars, with commas inside each
        // part. An empty list keeps its place in the key, hence the leading bar here, but its
        // parameter is left out of the query entirely.
        QTest::newRow("every type") << QStringList{} << QStringList{"BROADCAST_POST"} << "PENDING" << "|BROADCAST_POST|PENDING"
                                    << "status=PENDING&page=1&limit=50&excludeActionType=BROADCAST_POST";
        QTest::newRow("two types, handled")
            << QStringList{"EMAIL_REPLY", "SEQUENCE_STEP"} << QStringList{} << "APPROVED,REJECTED,EXPIRED"
            << "EMAIL_REPLY,SEQUENCE_STEP||APPROVED,REJECTED,EXPIRED"
            << "status=APPROVED,REJECTED,EXPIRED&page=1&limit=50&actionType=EMAIL_REPLY,SEQUENCE_STEP";
    }
    void scopeKeysAndQueries()
    {
        QFETCH(QStringList, types);
        QFETCH(QStringList, excluded);
        QFETCH(QString, status);
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array())));
        const PendingQueueScope scope{types, excluded, status};
        QTEST(scope.key(), "key");
        auto q = opened(f, scope);
        // Only the request matters here, so the test waits for its arrival and not for the reply
        // to be handled.
        QVERIFY(f.server().waitForRequests(1));
        // Full decoding makes the comparison independent of whether the commas in the lists were
        // percent-encoded on the way.
        QTEST(f.server().requests().first().query.toString(QUrl::FullyDecoded), "query");
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("hasMore");
        // Without pagination the reply counts as the only page, so hasMore is false.
        QTest::newRow("success flag, no pagination")
            << QByteArray(R"({"success":true,"data":{"items":[{"id":"a"},{"id":"b"}]}})") << "list" << QStringList{"a", "b"} << false;
        QTest::newRow("status ok") << QByteArray(R"({"status":"ok","data":{"items":[{"id":"a"}]}})") << "list" << QStringList{"a"}
                                   << false;
        // The stray text is skipped and the items on both sides of it stay, in order.
        QTest::newRow("a text among items") << QByteArray(R"({"status":"success","data":{"items":[{"id":"a"},"oops",{"id":"b"}]}})")
                                            << "list" << QStringList{"a", "b"} << false;
        // This is page 1 of 3, so more can be loaded although only one row came.
        QTest::newRow("more pages") << ApprovalsFixture::page(Json::array({generic("a")}), 3) << "list" << QStringList{"a"} << true;
        // The HTTP status is 200 here too. The envelope alone turns this reply into an error,
        // which must not be mistaken for an empty list.
        QTest::newRow("refused envelope") << QByteArray(R"({"status":"error","data":{"items":[]}})") << "error" << QStringList{}
                                          << false;
        QTest::newRow("nothing") << ApprovalsFixture::page(Json::array()) << "empty" << QStringList{} << false;
    }
    void replies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, state);
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, body));
        auto q = opened(f, pendingScope());
        // No event loop has run since start(), so the reply cannot have been handled yet and this
        // check does not race with it.
        QCOMPARE(q->state(), QStringLiteral("loading"));
        QTRY_VERIFY(!q->isLoading());
        QCOMPARE(q->state(), state);
        QTEST(q->visibleIds(), "ids");
        QTEST(q->reviewList()->hasMore(), "hasMore");
        if (state == QLatin1String("error")) {
            QCOMPARE(q->messageTitle(), QStringLiteral("I couldn't load this."));
            QCOMPARE(q->messageBody(), QStringLiteral("Pull down to try again."));
        }
    }

    void pagesRemovalAndFailedPage()
    {
        ApprovalsFixture f;
        // Four replies for four requests: page 1, page 2, a failing page 3, and page 3 once more.
        // Page 2 repeats "a", as happens when rows shift between two page requests.
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("a"), generic("b")}), 3)));
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("c"), generic("a")}), 3)));
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(500, "{}"));
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("d")}), 3)));
        auto q = opened(f, pendingScope());
        QTRY_VERIFY(!q->isLoading());
        q->loadMore();
        q->loadMore(); // one further page at a time
        // Pages are appended as they come, without merging duplicates, so "a" is listed twice.
        QTRY_COMPARE(q->visibleIds(), (QStringList{"a", "b", "c", "a"}));
        QCOMPARE(f.server().requests().size(), 2);
        QCOMPARE(f.server().requests().at(1).queryValue("page"), QStringLiteral("2"));

        // Every copy goes; the paging stays.
        q->removeItem("a");
        // One removeItem() call takes out both rows with this id. The page counter does not follow
        // the number of rows, so the next loadMore() still asks for page 3.
        QCOMPARE(q->visibleIds(), (QStringList{"b", "c"}));
        QCOMPARE(q->page(), 2);
        QCOMPARE(q->totalPages(), 3);

        // Page 3 fails: the counter goes back and nothing loads by itself.
        q->loadMore();
        QTRY_VERIFY(q->loadMoreFailed());
        QCOMPARE(q->page(), 2);
        QVERIFY(q->reviewList()->loadMoreFailed());
        QCOMPARE(q->visibleIds(), (QStringList{"b", "c"}));
        QVERIFY(f.toasts().contains("info|Couldn't load more. Pull to retry.|"));
        // Created before the loader is shown, so that settle() covers whatever that call might
        // send.
        SentRequests sent(f.server(), f.env().services().http());
        // Showing the loader normally fetches the next page. After a failure it must not, or a
        // loader that stays in view would repeat the failing request again and again.
        q->reviewList()->loaderShown();
        QVERIFY(sent.settle());
        QCOMPARE(f.server().requests().size(), 3);

        // "Try again" asks for page 3 again.
        q->reviewList()->retryLoadMore();
        QTRY_COMPARE(q->visibleIds(), (QStringList{"b", "c", "d"}));
        // Index 3 is the fourth request. It names page 3 and not 4, because the failed attempt put
        // the counter back to 2.
        QCOMPARE(f.server().requests().at(3).queryValue("page"), QStringLiteral("3"));
        // Page 3 of 3 is loaded, so there is nothing further to offer.
        QVERIFY(!q->reviewList()->hasMore());
    }

    void lateAnswersAreDropped()
    {
        ApprovalsFixture f;
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("a")}), 2)));
        auto q = opened(f, pendingScope());
        QTRY_VERIFY(!q->isLoading());
        // Page 2 is held while a refresh overtakes it.
        f.server().setHeld(true);
        // The order of these two lines matters: "late" answers the loadMore() request and "fresh"
        // answers the refresh() that follows it.
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("late")}), 2)));
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("fresh")}), 2)));
        SentRequests sent(f.server(), f.env().services().http());
        q->loadMore();
        q->refresh();
        // Three requests in all: the first page, page 2 and the refresh. Waiting for them before
        // the release makes sure that both answers are outstanding together.
        QVERIFY(f.server().waitForRequests(3));
        f.server().releaseHeld();
        QTRY_VERIFY(!q->isLoading());
        QVERIFY(sent.settleAnswered()); // the late page too
        // Had the late page been accepted, "late" would stand next to "fresh" and the counter
        // below would read 2. The refresh starts again at page 1, and an answer to a request made
        // before it no longer counts.
        QCOMPARE(q->visibleIds(), QStringList{"fresh"});
        QCOMPARE(q->page(), 1);
    }

    void scopeChanges()
    {
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("a")}))));
        auto q = opened(f, pendingScope());
        QTRY_VERIFY(!q->isLoading());
        SentRequests sent(f.server(), f.env().services().http());
        q->setScope(pendingScope()); // another object, the same key
        // Searching filters the rows already loaded, so it sends nothing either.
        q->setQuery("x");
        QVERIFY(sent.settle());
        QCOMPARE(f.server().requests().size(), 1);
        q->setStatus("APPROVED,REJECTED,EXPIRED");
        q->setActionTypes({"EMAIL_REPLY"}); // set part by part: one reload
        QTRY_COMPARE(f.server().requests().size(), 2);
        // The count passes through 2 even if a third request is on its way. Settling first and
        // comparing again shows that the two setters really shared one reload.
        QVERIFY(sent.settle());
        QCOMPARE(f.server().requests().size(), 2);
        QCOMPARE(f.server().requests().at(1).queryValue("status"), QStringLiteral("APPROVED,REJECTED,EXPIRED"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("capitals find lower case") << "INSTAGRAM" << QStringList{"a"};
        // The query is trimmed and may match inside a word: "ann" is found in "Joanne".
        QTest::newRow("part of an author") << "  ann " << QStringList{"b"};
        // A query of spaces only is no filter, so every row stays.
        QTest::newRow("spaces") << "   " << QStringList{"a", "b", "c"};
        QTest::newRow("a type") << "generic" << QStringList{"c"};
        QTest::newRow("no match") << "zebra" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, query);
        ApprovalsFixture f;
        // Each row can be found through a different field: "a" by platform, "b" by the author in
        // its payload, "c" by its type. The payload of "c" is a text and not a map, which the
        // search has to tolerate.
        const Json items = Json::array({J(R"({"id":"a","actionType":"COMMENT_REPLY","platform":"instagram","payload":{"parentPostId":"p"}})"),
                                        J(R"({"id":"b","actionType":"DM_REPLY","payload":{"commentAuthorName":"Joanne Smith"}})"),
                                        J(R"({"id":"c","actionType":"GENERIC","payload":"text"})")});
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(items)));
        auto q = opened(f, pendingScope());
        // These texts belong to an empty scope. They are set here to show that a search without
        // matches displays its own message instead.
        q->setEmptyTitle("Nothing is waiting on you");
        q->setEmptyBody("All caught up.");
        QTRY_VERIFY(!q->isLoading());
        q->setQuery(query);
        QTEST(q->visibleIds(), "ids");
        QCOMPARE(f.server().requests().size(), 1);
        if (q->visibleIds().isEmpty()) {
            QCOMPARE(q->state(), QStringLiteral("empty"));
            QCOMPARE(q->messageTitle(), QStringLiteral("Nothing matches your search"));
            QCOMPARE(q->messageBody(), QStringLiteral("Try a different word, or clear the search."));
        }
        // The hidden rows were kept, so clearing the query brings all three back without a
        // request.
        q->setQuery("");
        QCOMPARE(q->visibleIds().size(), 3);
    }

    void emptyScopeTexts()
    {
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array())));
        auto q = opened(f, pendingScope());
        // The texts arrive after the load has begun and must still be the ones shown when it ends.
        q->setEmptyTitle("You haven't handled anything yet");
        q->setEmptyBody("Later.");
        QTRY_COMPARE(q->state(), QStringLiteral("empty"));
        QCOMPARE(q->messageTitle(), QStringLiteral("You haven't handled anything yet"));
        QCOMPARE(q->messageBody(), QStringLiteral("Later."));
    }

    void closedMidLoad()
    {
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(500, "{}"));
        f.server().setHeld(true);
        SentRequests sent(f.server(), f.env().services().http());
        auto q = opened(f, pendingScope());
        QVERIFY(f.server().waitForRequests(1));
        // The controller goes away while its request is open. The 500 released afterwards must not
        // reach the destroyed object or raise a toast for a closed view.
        q.reset();
        f.server().releaseHeld();
        QVERIFY(sent.settleAnswered());
        QCOMPARE(f.toasts(), QStringList{});
    }

    void withoutARootItIsNotLeftLoading()
    {
        // Made outside any view and without a root to read through: there is nothing to wait for.
        PendingQueueController q;
        q.start();
        QVERIFY(!q.isLoading());
        QVERIFY(q.state() != QStringLiteral("loading"));
    }

    void bulkRefreshGoesThroughTheQueue()
    {
        ApprovalsFixture f;
        // The first GET takes this queued reply with both rows. Later GETs fall through to the
        // standing reply below, which holds only "b".
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("a"), generic("b")}))));
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, ApprovalsFixture::page(Json::array({generic("b")}))));
        f.server().route("POST", "/pending-actions/bulk-approve",
                         loopback::Reply::json(200, R"({"status":"success","data":{"approvedActionIds":["a"],"skippedActionIds":["b"]}})"));
        auto q = opened(f, pendingScope());
        QTRY_VERIFY(!q->isLoading());
        q->reviewList()->toggleSelectionMode();
        q->reviewList()->approveAll();
        QTRY_VERIFY(!q->reviewList()->bulkBusy());
        // Compared without a further wait: once bulkBusy() is false, the list already shows the
        // result of the approval.
        QCOMPARE(q->visibleIds(), QStringList{"b"});
        // One approved id and one skipped id give a warning with both counts, not a plain success.
        QCOMPARE(f.toasts().first(), QStringLiteral("warning|1 item sent, 1 could not be sent|"));
    }
};
MORVANE_TEST(QueueTest)

#include "queue_test.moc"
