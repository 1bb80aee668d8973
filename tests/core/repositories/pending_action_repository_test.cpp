// The pending-action repository against the loopback server: what each call sends, how every
// kind of answer reads, and what the decision runner tells the user.

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "repositories/pending_action_repository.h"

#include <QTcpServer>
#include <QTest>

#include <functional>

namespace {

using Send = std::function<QCoro::Task<PendingActionReply>(const PendingActionRepository&)>;

// One row of the sends test: a call to make and the request it must produce.
struct Call {
    const char* name;
    // Takes the repository by reference, because each test run builds its own while the table is
    // shared.
    Send send;
    const char* method;
    const char* target; // path and query as they went out
    const char* body;   // "" for no body
};

// Built on first use and kept until the program ends, so references into it stay valid. The test
// rows carry just an index into this table, which spares Call from being registered as a column
// type.
const QList<Call>& calls()
{
    using R = const PendingActionRepository&;
    // Ids and query values must be escaped: "a/b c" becomes a%2Fb%20c, and the comma in the status
    // filter %2C. No body and an empty object are different requests, hence "" against "{}". An
    // empty hash or blank guidance leaves its key out, which gives "{}". The filters keep the
    // order they were given in.
    static const QList<Call> table{
        {"list", [](R r) { return r.list({{"status", "PENDING,EXPIRED"}, {"page", "2"}, {"actionType", "DM_REPLY"}}); }, "GET",
         "/pending-actions?status=PENDING%2CEXPIRED&page=2&actionType=DM_REPLY", ""},
        {"get, id with a slash", [](R r) { return r.get("a/b c"); }, "GET", "/broadcast/pending-actions/a%2Fb%20c", ""},
        {"approve without body", [](R r) { return r.approve("x?y"); }, "POST", "/pending-actions/x%3Fy/approve", ""},
        {"approve with draft", [](R r) { return r.approve("x", J(R"({"draftText":"Hi"})")); }, "POST",
         "/pending-actions/x/approve", R"({"draftText":"Hi"})"},
        {"reject with {}", [](R r) { return r.reject("x", Json::object()); }, "POST", "/pending-actions/x/reject", "{}"},
        {"broadcast approve", [](R r) { return r.approveBroadcast("x"); }, "POST", "/broadcast/pending-actions/x/approve", ""},
        {"broadcast reject", [](R r) { return r.rejectBroadcast("x", J(R"({"reason":"late"})")); }, "POST",
         "/broadcast/pending-actions/x/reject", R"({"reason":"late"})"},
        {"bulk approve", [](R r) { return r.bulk({"a", "b"}, true); }, "POST", "/pending-actions/bulk-approve",
         R"({"pendingActionIds":["a","b"]})"},
        {"bulk reject", [](R r) { return r.bulk({"a"}, false); }, "POST", "/pending-actions/bulk-reject",
         R"({"pendingActionIds":["a"]})"},
        {"approve all, hash", [](R r) { return r.approveAll("x", "h1"); }, "POST", "/pending-actions/x/approve-all",
         R"({"recipientsHash":"h1"})"},
        {"approve all, no hash", [](R r) { return r.approveAll("x", ""); }, "POST", "/pending-actions/x/approve-all", "{}"},
        {"approve recipients", [](R r) { return r.approveRecipients("x", {"r1", "r2"}); }, "POST",
         "/pending-actions/x/approve-recipients", R"({"recipientIds":["r1","r2"]})"},
        {"recipients summary", [](R r) { return r.recipientsSummary("x"); }, "GET", "/pending-actions/x/recipients-summary", ""},
        {"compose", [](R r) { return r.compose("x", "sms"); }, "POST", "/pending-actions/x/compose", R"({"channel":"sms"})"},
        {"regenerate, guidance trimmed", [](R r) { return r.regenerate("x", "  shorter  "); }, "POST",
         "/pending-actions/x/regenerate-draft", R"({"guidance":"shorter"})"},
        {"regenerate, blank guidance", [](R r) { return r.regenerate("x", " "); }, "POST", "/pending-actions/x/regenerate-draft",
         "{}"},
        {"reopen", [](R r) { return r.reopen("x"); }, "POST", "/pending-actions/x/reopen", ""},
    };
    return table;
}

// Its own environment and loopback server, the shared client over it (or over a port where
// nobody listens), and a toast queue that keeps what it is shown.
struct Rig {
    // A member, so the environment is complete before the constructor body runs and changes the
    // base URL.
    TestEnv env;

    explicit Rig(bool refused = false)
    {
        if (refused) {
            // Listening without naming a port lets the system pick a free one. Once the probe is
            // closed nothing listens there, so a connection is refused at once instead of timing
            // out.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost)) qFatal("no free port");
            // The port has to be read while the probe still listens; after close() it reads as 0.
            const QString dead = QStringLiteral("http://127.0.0.1:") + QString::number(probe.serverPort());
            probe.close();
            // Set before init() below, so that the client starts out with the dead address.
            EnvConfig::overrideBaseUrlsForTests(dead);
        }
        env.services().http().init();
        env.services().toasts().attachLayer();
    }
    PendingActionRepository repository() { return PendingActionRepository(env.services().http()); }
};

// -1: the connection is refused.
void answerApprove(Rig& rig, int status, const QByteArray& body)
{
    // No route is needed, as the rig was built with refused set and its client never reaches this
    // server.
    if (status < 0) return;
    // An empty body gets a reply without content rather than empty JSON, which the 204 row relies
    // on. The path is fixed to id "x", the id the callers use.
    rig.env.server().route("POST", "/pending-actions/x/approve",
                           body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body));
}

} // namespace

class PendingActionRepositoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sends_data()
    {
        QTest::addColumn<int>("call");
        for (int i = 0; i < calls().size(); ++i) QTest::newRow(calls().at(i).name) << i;
    }
    void sends()
    {
        QFETCH(int, call);
        const Call& c = calls().at(call);
        Rig rig;
        // Each path is answered with a 200, so a wrong one shows up as a clear mismatch in the
        // target comparison below.
        rig.env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        // The temporary repository lives until the end of this full expression, so it is still
        // there while the awaited call runs.
        const PendingActionReply reply = await(c.send(rig.repository()));
        QVERIFY(reply.ok());
        // Exactly one request: a hidden retry or an extra lookup would fail here.
        QCOMPARE(rig.env.server().requests().size(), 1);
        const loopback::Request& r = rig.env.server().requests().first();
        QCOMPARE(r.method, QString::fromLatin1(c.method));
        QCOMPARE(r.target, QString::fromLatin1(c.target));
        QCOMPARE(QString::fromUtf8(r.body), QString::fromUtf8(c.body));
        // A request without a body must not announce a content type. The "{}" bodies do count as
        // bodies and need it.
        QCOMPARE(r.header("Content-Type"), r.body.isEmpty() ? QString() : QStringLiteral("application/json"));
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("status"); // -1: refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("replyStatus"); // -1: none
        QTest::addColumn<QString>("message"); // the server message; "" for none
        using O = PendingActionReply::Outcome;
        // The message is padded, so the expected "Not yet" shows that it is trimmed. The 501 and
        // 500 rows share this body, which leaves the status as the sole reason for their different
        // outcomes.
        const QByteArray draft = R"({"message":"  Not yet  ","draftText":"my words"})";
        QTest::newRow("200") << 200 << QByteArray(R"({"status":"ok","data":{"id":"x"}})") << int(O::ok) << 200 << "";
        QTest::newRow("204, no body") << 204 << QByteArray() << int(O::ok) << 204 << "";
        QTest::newRow("501: not ready") << 501 << draft << int(O::notReady) << 501 << "Not yet";
        QTest::newRow("500 with a message") << 500 << draft << int(O::failed) << 500 << "Not yet";
        // A message of spaces counts as none, so the user is not shown an empty line.
        QTest::newRow("500, blank message") << 500 << QByteArray(R"({"message":"  "})") << int(O::failed) << 500 << "";
        QTest::newRow("refused") << -1 << QByteArray() << int(O::failed) << -1 << "";
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, replyStatus);
        QFETCH(QString, message);
        // A negative status stands for a refused connection, so the rig points its client at the
        // dead port.
        Rig rig(status < 0);
        answerApprove(rig, status, body);
        const PendingActionReply reply = await(rig.repository().approve("x"));
        // QTEST looks up the expected value in the named column itself, which is why outcome is
        // not fetched above.
        QTEST(int(reply.outcome), "outcome");
        QCOMPARE(reply.status.value_or(-1), replyStatus);
        QCOMPARE(reply.serverMessage().value_or(QString()), message);
        // The byte count is that of the body as received: 0 for the 204 and for the refused
        // connection.
        QCOMPARE(reply.bytes, qint64(body.size()));
        if (reply.ok()) {
            QVERIFY(!reply.exception);
            // A reply without a body leaves JSON null behind, not an empty object.
            QCOMPARE(dumped(reply.body), body.isEmpty() ? QStringLiteral("null") : QString::fromUtf8(body));
        } else {
            // Every failure here is the HTTP client's, kept as thrown for callers that pass it on.
            QVERIFY(reply.httpFailure);
            QVERIFY(reply.exception);
            QVERIFY(!reply.error.isEmpty());
            QVERIFY(!reply.envelopeData());
        }
        // Being ok does not promise data: the 204 row succeeds and still has none, so callers have
        // to check.
        QCOMPARE(reply.envelopeData().has_value(), status == 200);
    }

    void decisionToasts_data()
    {
        QTest::addColumn<int>("status"); // -1: refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("notReadyOn501");
        QTest::addColumn<bool>("failureMessage");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("toast");
        using O = PendingActionReply::Outcome;
        const QByteArray said = R"({"message":"Locked by Ana"})";
        // The format is variant|title|message, and a trailing bar means an empty message. This
        // text is the runner's own: the 501 row sends "Locked by Ana" and it is not shown.
        const QString notReady = "warning|Not ready to send yet|We are still wiring this up. Your draft is saved.";
        QTest::newRow("done") << 200 << QByteArray("{}") << true << true << int(O::ok) << "warning|Sent|";
        QTest::newRow("501, not ready") << 501 << said << true << true << int(O::notReady) << notReady;
        // With notReadyOn501 off, the same reply is a plain failure, and the server's message is
        // shown under the decision's title.
        QTest::newRow("501 where it means nothing") << 501 << said << false << true << int(O::failed)
                                                    << "error|Couldn't send|Locked by Ana";
        QTest::newRow("500, server message") << 500 << said << true << true << int(O::failed) << "error|Couldn't send|Locked by Ana";
        QTest::newRow("500, no message") << 500 << QByteArray("{}") << true << true << int(O::failed)
                                         << "error|Couldn't send|Please try again.";
        // With failureMessage off, the toast keeps its title alone, without the server's message
        // and without the "Please try again." fallback.
        QTest::newRow("500, title only") << 500 << said << true << false << int(O::failed) << "error|Couldn't send|";
        QTest::newRow("refused") << -1 << QByteArray() << true << true << int(O::failed) << "error|Couldn't send|Please try again.";
    }
    void decisionToasts()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, notReadyOn501);
        QFETCH(bool, failureMessage);
        QFETCH(QString, toast);
        Rig rig(status < 0);
        answerApprove(rig, status, body);
        PendingDecision d;
        d.call = PendingDecision::Call::approve;
        d.id = "x";
        d.body = J(R"({"draftText":"my words"})");
        d.successTitle = "Sent";
        // The variant is taken from the decision: the 200 row expects "warning|Sent|" although the
        // call succeeded.
        d.successVariant = ToastVariant::warning;
        d.failureTitle = "Couldn't send";
        d.failureMessage = failureMessage;
        d.notReadyOn501 = notReadyOn501;
        // The asker has to stay alive until the decision ends, or no toast would be shown;
        // decisionForAGonePage covers that case.
        QObject page;
        QTEST(int(await(rig.repository().decide(d, &rig.env.services().toasts(), &page))), "outcome");
        // The whole list is compared, so a second toast for the same decision would fail too.
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{toast});
    }

    // The asker goes while the request runs: the request completes, nobody is told.
    void decisionForAGonePage()
    {
        Rig rig;
        answerApprove(rig, 200, "{}");
        // Holding starts before the decision is made, so the reply can't arrive while the page
        // still exists.
        rig.env.server().setHeld(true);
        // On the heap, so that it can be destroyed in the middle of the request.
        auto page = std::make_unique<QObject>();
        PendingDecision d;
        d.id = "x";
        d.successTitle = "Approved";
        QCoro::Task<PendingActionReply::Outcome> deciding = rig.repository().decide(d, &rig.env.services().toasts(), page.get());
        // The request must have reached the server before the page goes; otherwise the test would
        // cover a page that was gone before sending.
        QVERIFY(rig.env.server().waitForRequests(1));
        page.reset();
        rig.env.server().releaseHeld();
        // The outcome is still ok: the missing page silences the toast but neither cancels the
        // call nor changes its result. The task is moved because it can't be copied.
        QCOMPARE(await(std::move(deciding)), PendingActionReply::Outcome::ok);
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList());
    }
};

MORVANE_TEST(PendingActionRepositoryTest)
#include "pending_action_repository_test.moc"
