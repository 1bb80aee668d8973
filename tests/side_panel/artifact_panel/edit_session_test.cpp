/*
 * Drives a DocumentEditSession against a loopback HTTP server and a clock that the tests advance
 * by hand, and judges the lease by the requests the server received and the state the session
 * reports. Each test sets up its POST answers before start(), then lets the event loop deliver
 * them, and moves the clock after that, because a delay that is not armed yet would miss the
 * advance. Checks that nothing more was sent come after settle(), so that a stray request has had
 * its chance to arrive.
 */
#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/side_panel/controller/document_edit_session.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using loopback::Reply;

namespace {

// One path serves both directions: a POST asks for the lease or renews it, a DELETE gives it back.
const QString kLease = QStringLiteral("/documents/d1/write-lease");

// granted("L1") builds {"data":{"leaseToken":"L1"}}. The first piece has to be a QByteArray for +
// to join the parts, and the token goes in unescaped, so it must hold no quotes or backslashes.
Reply granted(const char* token)
{
    return Reply::json(200, QByteArray(R"({"data":{"leaseToken":")") + token + R"("}})");
}

} // namespace

// The lease of the open document: asked once, renewed every 3000 s, retried 120 s after a
// failure, stopped by a lock, released when the session ends, and every answer checked against
// the session it was asked for.
class EditSessionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;
    loopback::Server& server() { return m_env->server(); }
    FakeClock& clock() { return m_env->clock(); }
    // Counts first asks and renewals together, since both are the same POST.
    int leaseRequests() { return server().count(QStringLiteral("POST"), kLease); }
    QList<loopback::Request> releases() { return server().requestsTo(QStringLiteral("DELETE"), kLease); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
        // A standing answer for releases, so that the tests have to arrange only the POST answers.
        server().route(QStringLiteral("DELETE"), kLease, Reply::json(200, "{}"));
    }
    void cleanup()
    {
        // The sessions are locals of the test functions, so they are gone before the clock and the
        // HTTP client they were given.
        m_env.reset();
    }

    void grantedThenRenewedAndReleased()
    {
        // Queued answers are used up in order: L1 goes to the first request and L2 to the renewal.
        server().enqueue(QStringLiteral("POST"), kLease, granted("L1"));
        server().enqueue(QStringLiteral("POST"), kLease, granted("L2"));
        DocumentEditSession session(clock(), &m_env->services().http());
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start(QStringLiteral("d1"), QStringLiteral("h0"));
        // The answer can arrive only through the event loop, so directly after start() the attempt
        // is still open.
        QVERIFY(!session.leaseAttemptFinished());
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(session.leaseToken(), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(session.canSaveInPlace());
        QCOMPARE(leaseRequests(), 1);

        // Nothing before the period is up; then the same request, and its token replaces the old.
        clock().advance(DocumentEditSession::kRenewalPeriod - std::chrono::seconds(1));
        QVERIFY(settle());
        QCOMPARE(leaseRequests(), 1);
        // 2999 s and this one second make up the full 3000 s.
        clock().advance(std::chrono::seconds(1));
        QTRY_COMPARE(session.leaseToken(), std::optional<QString>(QStringLiteral("L2")));
        QCOMPARE(leaseRequests(), 2);
        // A renewal that merely swaps the token is not announced, so the count is still the one
        // from the first grant.
        QCOMPARE(changed.count(), 1);

        session.end();
        QVERIFY(!session.isActive());
        // Two POSTs and the DELETE make three requests.
        QVERIFY(server().waitForRequests(3));
        // The release must carry the renewed token, not L1. value(0) yields a default request when
        // the list is empty, so a missing release fails the comparison instead of reading out of
        // range.
        QCOMPARE(releases().value(0).header(QStringLiteral("X-Lease-Token")), QStringLiteral("L2"));
        // The timers went with the session.
        clock().advance(DocumentEditSession::kRenewalPeriod * 2);
        QVERIFY(settle());
        QCOMPARE(clock().pendingDelays(), 0);
        QCOMPARE(leaseRequests(), 2);
    }

    // Both bodies carry a message, but only the 409 turns it into a lock message; after the 500
    // the session reports no lock.
    void firstAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("locked"); // "" not locked
        QTest::newRow("locked by someone else") << 409 << QByteArray(R"({"message":"Ana is editing this."})") << "Ana is editing this.";
        QTest::newRow("another failure: editing stays local") << 500 << QByteArray(R"({"message":"down"})") << "";
    }
    void firstAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, locked);
        server().route(QStringLiteral("POST"), kLease, Reply::json(status, body));
        DocumentEditSession session(clock(), &m_env->services().http());
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start(QStringLiteral("d1"), std::nullopt);
        QTRY_VERIFY(session.leaseAttemptFinished());
        QCOMPARE(changed.count(), 1);
        // No lock becomes a null QString here, which Qt compares as equal to the empty string of
        // the data row.
        QCOMPARE(session.lockedMessage().value_or(QString()), locked);
        QCOMPARE(session.leaseToken(), std::nullopt);
        QVERIFY(!session.canSaveInPlace());
        // Neither asks again while the document stays open.
        QCOMPARE(clock().pendingDelays(), 0);
        // No token was ever granted, so ending the session has nothing to release.
        session.end();
        QVERIFY(settle());
        QVERIFY(releases().isEmpty());
    }

    void renewalFailuresAreRetried()
    {
        server().enqueue(QStringLiteral("POST"), kLease, granted("L1"));
        // The queued grant is used first; every later POST falls through to this standing 503.
        server().route(QStringLiteral("POST"), kLease, Reply::json(503, "{}"));
        DocumentEditSession session(clock(), &m_env->services().http());
        session.start(QStringLiteral("d1"), std::nullopt);
        QTRY_VERIFY(session.leaseToken());
        clock().advance(DocumentEditSession::kRenewalPeriod);
        QTRY_COMPARE(leaseRequests(), 2);
        // Retried once 120 s after the failure, and again 120 s after the next one.
        QTRY_COMPARE(clock().pendingDelays(), 2); // the period and the retry
        clock().advance(DocumentEditSession::kRetryDelay);
        QTRY_COMPARE(leaseRequests(), 3);
        QTRY_COMPARE(clock().pendingDelays(), 2);
        clock().advance(DocumentEditSession::kRetryDelay);
        QTRY_COMPARE(leaseRequests(), 4);
        // The token already held stays meanwhile.
        QCOMPARE(session.leaseToken(), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(session.canSaveInPlace());
    }

    void lockOnRenewalStopsTheTimer()
    {
        server().enqueue(QStringLiteral("POST"), kLease, granted("L1"));
        // The lock text is under "error" here and under "message" in firstAnswer; the session
        // reads either.
        server().route(QStringLiteral("POST"), kLease, Reply::json(409, R"({"error":"Ben took it"})"));
        DocumentEditSession session(clock(), &m_env->services().http());
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start(QStringLiteral("d1"), std::nullopt);
        QTRY_VERIFY(session.leaseToken());
        clock().advance(DocumentEditSession::kRenewalPeriod);
        // One change for the grant and one for the lock.
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(session.lockedMessage(), std::optional<QString>(QStringLiteral("Ben took it")));
        QCOMPARE(session.leaseToken(), std::nullopt);
        clock().advance(DocumentEditSession::kRenewalPeriod);
        QVERIFY(settle());
        QCOMPARE(clock().pendingDelays(), 0);
        QCOMPARE(leaseRequests(), 2);
        // The lock already took the token away, so this end sends no DELETE.
        session.end();
        QVERIFY(settle());
        QVERIFY(releases().isEmpty());
    }

    void grantAfterTheSessionEndedIsReleasedAtOnce()
    {
        server().route(QStringLiteral("POST"), kLease, granted("L1"));
        // While held, the server takes requests in but keeps back the answers, which lets the
        // session end with its POST still open.
        server().setHeld(true);
        DocumentEditSession session(clock(), &m_env->services().http());
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start(QStringLiteral("d1"), std::nullopt);
        QVERIFY(server().waitForRequests(1));
        session.end();
        // Holding is switched off before the kept answer goes out, so that the DELETE it sets off
        // is answered normally.
        server().setHeld(false);
        server().releaseHeld();
        QVERIFY(server().waitForRequests(2));
        QCOMPARE(releases().value(0).header(QStringLiteral("X-Lease-Token")), QStringLiteral("L1"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(session.leaseToken(), std::nullopt);
        QCOMPARE(clock().pendingDelays(), 0);
    }

    void aNewSessionIgnoresTheOldOnesAnswer()
    {
        server().route(QStringLiteral("POST"), kLease, granted("L1"));
        server().route(QStringLiteral("POST"), QStringLiteral("/documents/d2/write-lease"), granted("M1"));
        server().setHeld(true);
        DocumentEditSession session(clock(), &m_env->services().http());
        session.start(QStringLiteral("d1"), std::nullopt);
        QVERIFY(server().waitForRequests(1));
        // start() on a running session replaces it without a call to end(), while the request for
        // d1 is still unanswered.
        session.start(QStringLiteral("d2"), QStringLiteral("h2"));
        QVERIFY(server().waitForRequests(2));
        server().setHeld(false);
        server().releaseHeld();
        QTRY_COMPARE(session.leaseToken(), std::optional<QString>(QStringLiteral("M1")));
        // Two POSTs and the release of d1, whose late token must not stay taken on the server.
        QVERIFY(server().waitForRequests(3));
        QCOMPARE(releases().value(0).header(QStringLiteral("X-Lease-Token")), QStringLiteral("L1"));
        QCOMPARE(session.backendArtifactId(), QStringLiteral("d2"));
        QCOMPARE(session.contentHash(), std::optional<QString>(QStringLiteral("h2")));
        QCOMPARE(clock().pendingDelays(), 1); // one renewal timer, the new session's
    }
};

MORVANE_TEST(EditSessionTest)
#include "edit_session_test.moc"
