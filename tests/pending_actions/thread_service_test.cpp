#include "approvals_fixture.h"

#include "support/test_main.h"

#include "services/pending_actions_for_thread_service.h"

#include <QTest>

namespace {

QByteArray threadList(const QString& status, const QString& id = QStringLiteral("d1"))
{
    const Json item{{"id", id.toStdString()}, {"status", status.toStdString()}, {"createdAt", "2025-03-14T11:00:00Z"},
                    {"payload", {{"draftText", "Hi"}, {"contactDisplay", "Nora"}, {"platform", "WHATSAPP"}}}};
    return QByteArray::fromStdString(json::dump(Json{{"status", "success"}, {"data", {{"items", Json::array({item})}}}}));
}

QStringList statuses(const PendingActionsForThreadService& s)
{
    QStringList out;
    for (const PendingActionSnapshot& item : s.items()) out << item.status + (item.isOptimistic ? "*" : "");
    return out;
}

} // namespace

// The drafts of one thread: merged refreshes, optimistic decisions, errors and stale reloads.
class ThreadServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoRefreshesOneRequest()
    {
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, threadList("PENDING")));
        PendingActionsForThreadService s(f.env().services().pendingActions(), f.env().clock(), QStringLiteral("WHATSAPP"), QStringLiteral("t 1"));
        f.server().setHeld(true);
        QCoro::Task<void> first = s.refresh();
        QCoro::Task<void> second = s.refresh();
        QVERIFY(f.server().waitForRequests(1));
        f.server().releaseHeld();
        await(std::move(first));
        await(std::move(second));
        QCOMPARE(f.server().requests().size(), 1);
        const loopback::Request& r = f.server().requests().first();
        QCOMPARE(r.query.toString(QUrl::FullyDecoded),
                 QStringLiteral("actionType=DM_REPLY&threadId=t 1&platform=WHATSAPP&status=PENDING,APPROVED,REJECTED,EXPIRED,SUPERSEDED&limit=10"));
        QCOMPARE(statuses(s), QStringList{"PENDING"});
        QCOMPARE(s.items().first().channelDisplay(), QStringLiteral("WhatsApp"));
    }

    void doubleApproveOneRequestAndConfirmed()
    {
        ApprovalsFixture f;
        f.server().enqueue("GET", "/pending-actions", loopback::Reply::json(200, threadList("PENDING")));
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, threadList("APPROVED")));
        f.server().route("POST", "/pending-actions/d1/approve", loopback::Reply::json(200, "{}"));
        PendingActionsForThreadService s(f.env().services().pendingActions(), f.env().clock(), QStringLiteral("WHATSAPP"), QStringLiteral("t1"));
        await(s.refresh());
        QCoro::Task<void> first = s.approve(QStringLiteral("d1"));
        QCoro::Task<void> second = s.approve(QStringLiteral("d1"));
        QCOMPARE(statuses(s), QStringList{"APPROVED*"});
        await(std::move(first));
        await(std::move(second));
        QCOMPARE(f.server().count("POST", "/pending-actions/d1/approve"), 1);
        QCOMPARE(statuses(s), QStringList{"APPROVED"});
        await(s.approve(QStringLiteral("nobody"))); // no such item: nothing sent, no error
        QCOMPARE(f.server().count("POST", "/pending-actions/nobody/approve"), 0);
    }

    void failures_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("error");
        QTest::newRow("window closed") << true << true
                                       << "PendingActionApiError(status=409, outcome=window_closed, message=Window closed)";
        QTest::newRow("no network") << false << false
                                    << "PendingActionApiError(status=null, outcome=null, message=Could not decline the draft)";
    }
    void failures()
    {
        QFETCH(bool, approve);
        QFETCH(bool, network);
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, threadList("PENDING")));
        f.server().route("POST", "/pending-actions/d1/approve",
                         loopback::Reply::json(409, R"({"message":"Window closed","outcome":"window_closed"})"));
        PendingActionsForThreadService s(f.env().services().pendingActions(), f.env().clock(), QStringLiteral("WHATSAPP"), QStringLiteral("t1"));
        await(s.refresh());
        // Nobody listens any more: the request is refused.
        if (!network) f.server().stopListening();
        QString error;
        try {
            if (approve) await(s.approve(QStringLiteral("d1")));
            else await(s.decline(QStringLiteral("d1")));
        } catch (const PendingActionApiError& e) {
            error = e.toString();
        }
        QTEST(error, "error");
        QCOMPARE(statuses(s), QStringList{"PENDING"});
    }

    void staleRefreshMidDecisionKeepsTheDecision()
    {
        ApprovalsFixture f;
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, threadList("PENDING")));
        f.server().route("POST", "/pending-actions/d1/reject", loopback::Reply::json(200, "{}"));
        PendingActionsForThreadService s(f.env().services().pendingActions(), f.env().clock(), QStringLiteral("WHATSAPP"), QStringLiteral("t1"));
        await(s.refresh());

        // A reload starts, then the decline; the reload's answer predates the decision.
        f.server().setHeld(true);
        QCoro::Task<void> reload = s.refresh();
        QVERIFY(f.server().waitForRequests(2));
        QCoro::Task<void> decline = s.decline(QStringLiteral("d1"), QStringLiteral("user-sent-own-message"));
        QVERIFY(f.server().waitForRequests(3));
        f.server().route("GET", "/pending-actions", loopback::Reply::json(200, threadList("REJECTED")));
        f.server().releaseHeld();
        f.server().setHeld(false);
        await(std::move(reload));
        QCOMPARE(statuses(s), QStringList{"REJECTED*"}); // not flipped back to PENDING
        await(std::move(decline));
        QCOMPARE(statuses(s), QStringList{"REJECTED"});
        QCOMPARE(f.server().count("GET", "/pending-actions"), 3); // the decision's own reload came after its answer
        QCOMPARE(f.server().requestsTo("POST", "/pending-actions/d1/reject").first().body,
                 QByteArray(R"({"reason":"user-sent-own-message"})"));
    }

    void snapshots()
    {
        ApprovalsFixture f;
        const PendingActionSnapshot s = PendingActionSnapshot::fromJson(
            J(R"({"id":1,"rejectionReason":5,"payload":{"channel":"WhatsApp","contactPhone":"+1 555"}})"), ApprovalsFixture::now());
        QCOMPARE(s.id, QStringLiteral("1"));
        QCOMPARE(s.status, QStringLiteral("PENDING"));
        QVERIFY(!s.rejectionReason);
        QCOMPARE(s.createdAt, ApprovalsFixture::now());
        QCOMPARE(s.channelDisplay(), QStringLiteral("this channel"));
        QCOMPARE(s.recipientDisplay(), QStringLiteral("+1 555"));
        PendingActionsForThreadService service(f.env().services().pendingActions(), f.env().clock(), QStringLiteral("WHATSAPP"), QStringLiteral("t1"));
        service.upsertSnapshot(s);
        service.upsertSnapshot(s.copyWith(QStringLiteral("APPROVED")));
        QCOMPARE(statuses(service), QStringList{"APPROVED*"});
        service.dispose();
        service.upsertSnapshot(PendingActionSnapshot::fromJson(J(R"({"id":"2"})"), ApprovalsFixture::now()));
        QCOMPARE(service.count(), 1);
    }
};
MORVANE_TEST(ThreadServiceTest)

#include "thread_service_test.moc"
