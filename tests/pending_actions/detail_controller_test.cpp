/*
 * Drives the detail page's controller through a scripted server and checks three things: its
 * state, the requests that went out and the toasts shown. Each test makes its own PendingFixture,
 * sets the replies first and then opens an id, because opening starts the load. Open normally
 * returns once the load has ended; with false as second argument it returns while the reply is
 * still held, which the tests on timing need. Those wait for heldCount before the next step, so
 * that the request is known to be at the server. Loads and decisions run from data tables.
 */
#include "pending_fixture.h"

#include "support/test_main.h"



#include <QSignalSpy>
#include <QTest>

namespace {
// The two records take different ways out: decisions on the post go to paths under /broadcast,
// those on the generic one to /pending-actions. Both are loaded from the /broadcast path.
const Json kGeneric = J(R"({"id":"p1","actionType":"GENERIC","status":"PENDING","platform":"x","payload":{"note":"hi"}})");
const Json kPost = J(R"({"id":"p1","actionType":"BROADCAST_POST","status":"PENDING","platform":"instagram",
                        "platformConfig":{"supportsApiPosting":true},"content":{"text":"Hello"}})");
} // namespace

// Loading the record, the decisions and the snapshot of the detail page's controller, against
// the loopback server.
class DetailControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A load needs both a good HTTP status and an envelope that reports success, as status
    // "success", status "ok" or a true success flag. Error rows leave kind empty because it is not
    // compared for them.
    void loads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("kind");
        QTest::newRow("success") << 200 << R"({"status":"success","data":{"actionType":"dm_reply"}})" << "ready" << "dmReply";
        // A record without an actionType is shown as a broadcast post.
        QTest::newRow("ok") << 200 << R"({"status":"ok","data":{"id":"p1"}})" << "ready" << "broadcastPost";
        // Even data that is a list and no object counts as loaded, with the same fallback kind.
        QTest::newRow("success flag with a list") << 200 << R"({"success":true,"data":[1]})" << "ready" << "broadcastPost";
        // HTTP 200 is not enough: the envelope's error status wins although data is present.
        QTest::newRow("refused envelope") << 200 << R"({"status":"error","data":{"id":"p1"}})" << "error" << "";
        QTest::newRow("not found") << 404 << R"({"message":"gone"})" << "error" << "";
        QTest::newRow("not json") << 200 << R"(<html>)" << "error" << "";
    }
    void loads()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, state);
        PendingFixture f;
        f.server().route("GET", "/broadcast/pending-actions/p1", loopback::Reply::json(status, body.toUtf8()));
        auto* c = f.open(QStringLiteral("p1"));
        QCOMPARE(c->state(), state);
        if (state == QLatin1String("ready")) {
            QTEST(c->contentKind(), "kind");
        } else {
            // The text is fixed, so the server's own message, "gone" in the 404 row, does not
            // reach the user.
            QCOMPARE(c->errorText(), QStringLiteral("Failed to load pending action"));
        }
    }

    void noNetworkIsALoadFailure()
    {
        PendingFixture f;
        // Nobody listens: the request is refused.
        f.server().stopListening();
        // A refused connection ends in the same state and text as an error reply, not in endless
        // loading.
        auto* c = f.open(QStringLiteral("p1"));
        QCOMPARE(c->state(), QStringLiteral("error"));
        QCOMPARE(c->errorText(), QStringLiteral("Failed to load pending action"));
    }

    // With no id there is nothing to address, so the controller goes to the error state by itself,
    // and neither approving nor retrying may send anything. The count takes in all requests,
    // whatever their path.
    void emptyIdLoadsNothing()
    {
        PendingFixture f;
        auto* c = f.open(QString());
        QCOMPARE(c->state(), QStringLiteral("error"));
        c->approveGeneralized();
        c->retry();
        QCOMPARE(f.server().requests().size(), 0);
    }

    void aSlowLoadNeverReplacesANewerOne()
    {
        PendingFixture f;
        f.serve(QStringLiteral("p1"), J(R"({"id":"p1","title":"old"})"));
        f.server().setHeld(true);
        auto* c = f.open(QStringLiteral("p1"), false);
        // The first request must be at the server before the route is served anew, or it could be
        // answered with the new record and the test would prove nothing.
        QTRY_COMPARE(f.server().heldCount(), 1);
        QCOMPARE(c->state(), QStringLiteral("loading"));

        // "Try Again" goes out while the first load hangs, and is answered first.
        f.server().setHeld(false);
        f.serve(QStringLiteral("p1"), J(R"({"id":"p1","title":"new"})"));
        c->retry();
        QTRY_COMPARE(c->state(), QStringLiteral("ready"));
        QCOMPARE(pending_action::text(*c->record(), "title"), QStringLiteral("new"));

        // Attached after the new record is in, so it counts only what the late answer causes.
        QSignalSpy changes(c, &PendingActionDetailController::recordChanged);
        f.server().releaseHeld();
        // The old answer arrives and is dropped: a request after it is answered after it.
        QTRY_VERIFY(f.env().logLines().filter(QStringLiteral("[RESPONSE] GET")).size() >= 2);
        QCOMPARE(pending_action::text(*c->record(), "title"), QStringLiteral("new"));
        // The title alone would miss a record that was replaced and put back; no signal at all
        // means the old answer never got in.
        QCOMPARE(changes.count(), 0);
    }

    // One row is one decision. The post flag picks the record and the matching controller method,
    // reason is what the user typed, and toast reads kind|title|detail with an empty detail when
    // there is none. A decision that succeeds reloads the record, a refused one does not.
    void decisions_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body"); // the exact request body; "-" for none
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("reloads");

        const QString bApprove = QStringLiteral("/broadcast/pending-actions/p1/approve");
        const QString bReject = QStringLiteral("/broadcast/pending-actions/p1/reject");
        const QString approve = QStringLiteral("/pending-actions/p1/approve");
        const QString reject = QStringLiteral("/pending-actions/p1/reject");
        QTest::newRow("post now") << true << "approve" << "" << 200 << "{}" << bApprove << "-" << "success|Approved|" << true;
        // The server's message becomes the toast's detail, trimmed: "  Quota hit " is shown as
        // "Quota hit".
        QTest::newRow("post now refused with a message")
            << true << "approve" << "" << 500 << R"({"message":"  Quota hit "})" << bApprove << "-"
            << "error|Couldn't approve this|Quota hit" << false;
        // The reason is trimmed before it is sent, " late " becoming "late".
        QTest::newRow("post declined with a reason") << true << "decline" << " late " << 200 << "{}" << bReject
                                                     << R"({"reason":"late"})" << "warning|Declined|" << true;
        // A reason of spaces counts as none: the body is an empty object, without a reason key.
        QTest::newRow("declined with a blank reason")
            << false << "decline" << "   " << 200 << "{}" << reject << "{}" << "warning|Declined|" << true;
        QTest::newRow("decline refused") << false << "decline" << "" << 500 << "" << reject << "{}"
                                         << "error|Couldn't decline this|Please try again." << false;
        // A 204 has no body to parse and is still a success.
        QTest::newRow("approved") << false << "approve" << "" << 204 << "" << approve << "{}" << "success|Approved|" << true;
        // 501 has a toast of its own, a warning and not an error. Neither the message nor the
        // draft from the reply may show up in it.
        QTest::newRow("not ready yet") << false << "approve" << "" << 501 << R"({"message":"later","draft":"secret"})"
                                       << approve << "{}"
                                       << "warning|Not ready to send yet|We are still wiring this up. Your draft is saved."
                                       << false;
        // A blank message is treated like a missing one and gives way to the standard text.
        QTest::newRow("blank message") << false << "approve" << "" << 400 << R"({"message":"  "})" << approve << "{}"
                                       << "error|Couldn't approve this|Please try again." << false;
        // This refusal has a fixed title and no detail, so the message "x" is dropped. The "*"
        // leaves the request body unchecked.
        QTest::newRow("mark as posted refused") << true << "manual" << "" << 500 << R"({"message":"x"})" << bApprove << "*"
                                                << "error|Failed to mark as posted|" << false;
        QTest::newRow("decline without dialog")
            << false << "rejectNow" << "" << 200 << "{}" << reject << "{}" << "warning|Declined|" << true;
    }
    void decisions()
    {
        QFETCH(bool, post);
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(int, status);
        QFETCH(QString, reply);
        PendingFixture f;
        f.serve(QStringLiteral("p1"), post ? kPost : kGeneric);
        f.server().route("POST", path, loopback::Reply::json(status, reply.toUtf8()));
        auto* c = f.open(QStringLiteral("p1"));
        QCOMPARE(c->state(), QStringLiteral("ready"));
        QFETCH(QString, reason);
        c->setRejectReason(reason);
        // Opening has already loaded the record once, so only the difference tells whether the
        // decision caused another load.
        const int loadsBefore = f.server().count("GET", "/broadcast/pending-actions/p1");

        // A second tap while the first runs sends nothing.
        for (int tap = 0; tap < 2; ++tap) {
            if (operation == QLatin1String("approve")) post ? c->approve() : c->approveGeneralized();
            if (operation == QLatin1String("manual")) c->approveManualPost();
            if (operation == QLatin1String("rejectNow")) c->rejectGeneralized();
            if (operation == QLatin1String("decline")) {
                // A new spy for each tap: the first must see one request for the dialog, the
                // second none.
                QSignalSpy asked(c, &PendingActionDetailController::declineDialogRequested);
                post ? c->showRejectDialog() : c->showRejectDialogGeneralized();
                QCOMPARE(asked.count(), tap == 0 ? 1 : 0); // no second dialog while busy
                c->answerDecline(true);
            }
            // Has to hold right after the call, before any event is processed. This is what makes
            // the second tap come to nothing.
            QVERIFY(c->isSubmitting());
        }
        QTRY_VERIFY(!c->isSubmitting());
        QCOMPARE(c->state(), QStringLiteral("ready"));

        const auto sent = f.posts(path);
        QCOMPARE(sent.size(), 1);
        if (body == QLatin1String("-")) QVERIFY(sent.first().body.isEmpty());
        else if (body != QLatin1String("*")) QCOMPARE(QString::fromUtf8(sent.first().body), body);
        // All toasts are joined, so a second one would fail the comparison as well.
        QTEST(f.toasts().join(QLatin1Char('\n')), "toast");
        QFETCH(bool, reloads);
        // Read as soon as isSubmitting falls, so the reload's request must have reached the server
        // by then.
        QCOMPARE(f.server().count("GET", "/broadcast/pending-actions/p1") - loadsBefore, reloads ? 1 : 0);
    }

    void declineWaitsForTheAnswer()
    {
        PendingFixture f;
        f.serve(QStringLiteral("p1"), kGeneric);
        auto* c = f.open(QStringLiteral("p1"));
        c->setRejectReason(QStringLiteral("kept"));
        c->showRejectDialogGeneralized();
        // Answering no sends nothing and leaves the typed reason alone.
        c->answerDecline(false);
        QCOMPARE(f.posts(QStringLiteral("/pending-actions/p1/reject")).size(), 0);
        // The reason stays for the next dialog.
        QCOMPARE(c->rejectReason(), QStringLiteral("kept"));
    }

    void anIdWithASlashStaysOneSegment()
    {
        PendingFixture f;
        f.server().route("GET", "/broadcast/pending-actions/a/b",
                         loopback::Reply::json(200, R"({"status":"success","data":{"actionType":"GENERIC"}})"));
        f.server().route("POST", "/pending-actions/a/b/approve", loopback::Reply::json(200, "{}"));
        auto* c = f.open(QStringLiteral("a/b"));
        QCOMPARE(c->state(), QStringLiteral("ready"));
        c->approveGeneralized();
        QTRY_VERIFY(!c->isSubmitting());
        // The route is registered with the plain slash, while target shows the path as it was
        // sent. Unescaped, a/b would make two segments and could address something else.
        QCOMPARE(f.server().requests().first().target, QStringLiteral("/broadcast/pending-actions/a%2Fb"));
        const auto sent = f.posts(QStringLiteral("/pending-actions/a/b/approve"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().target, QStringLiteral("/pending-actions/a%2Fb/approve"));
    }

    void aPageClosedMidRequestHearsNothing()
    {
        PendingFixture f;
        f.serve(QStringLiteral("p1"), kGeneric);
        f.server().route("POST", "/pending-actions/p1/approve", loopback::Reply::json(200, "{}"));
        auto* c = f.open(QStringLiteral("p1"));
        // Holding starts after the load has finished, so the approval is the one request caught.
        f.server().setHeld(true);
        c->approveGeneralized();
        QTRY_COMPARE(f.server().heldCount(), 1);
        f.close();
        f.server().setHeld(false);
        f.server().releaseHeld();
        // The log shows that the reply did reach the client, so the silence checked below is not
        // just a reply still on its way. The events processed next let any queued callback run.
        // The controller pointer is not used after the close.
        QTRY_VERIFY(!f.env().logLines().filter(QStringLiteral("[RESPONSE] POST")).isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(f.posts(QStringLiteral("/pending-actions/p1/approve")).size(), 1);
        QCOMPARE(f.toasts(), QStringList());
        // The one load is from opening the page; a successful approval would otherwise have added
        // a second.
        QCOMPARE(f.server().count("GET", "/broadcast/pending-actions/p1"), 1);
    }

    void snapshot()
    {
        PendingFixture f;
        // The record differs from the route on purpose of the checks below: another id, a null
        // platform, no title and an extra key.
        f.serve(QStringLiteral("p1"), J(R"({"id":"other","actionType":"GENERIC","platform":null,"status":"PENDING","extra":1})"));
        f.server().setHeld(true);
        auto* c = f.open(QStringLiteral("p1"), false);
        // The builder is expected after a frame, so one is pumped by hand while the record is
        // still held back.
        f.frames().pumpFrame();
        // Published for the route's path, but nothing to describe before the record.
        QVERIFY(f.screenContext().hasBuilder());
        QCOMPARE(f.screenContext().route(), std::optional<QString>(QStringLiteral("/pending-action/p1")));
        QVERIFY(!f.screenContext().snapshotForRoute(QStringLiteral("/pending-action/p1")));

        QTRY_COMPARE(f.server().heldCount(), 1);
        f.server().releaseHeld();
        QTRY_COMPARE(c->state(), QStringLiteral("ready"));
        const auto snap = f.screenContext().snapshotForRoute(QStringLiteral("/pending-action/p1"));
        QVERIFY(snap);
        QCOMPARE(snap->source, QStringLiteral("pending_actions.detail"));
        QCOMPARE(snap->modules.size(), 1);
        QCOMPARE(snap->modules.first().title, QStringLiteral("This approval"));
        QCOMPARE(snap->modules.first().itemCount, 1);
        // The route's id, and no "title" (or null platform) key the record did not have.
        QCOMPARE(dumped(snap->modules.first().envelope), QStringLiteral(R"({"id":"p1","actionType":"GENERIC","status":"PENDING"})"));
        // The target is also the id from the route, not "other" from the record.
        QCOMPARE(snap->targetEntityId, std::optional<QString>(QStringLiteral("p1")));

        f.close();
        // Closing the page must take the builder away, or a later snapshot would describe a page
        // that is gone.
        QVERIFY(!f.screenContext().hasBuilder());
    }
};
MORVANE_TEST(DetailControllerTest)

#include "detail_controller_test.moc"
