// The local backend's library as each backend keeps it: what one backend's calls change (a save,
// a lease, another writer's save, a held saga) is not seen by another started beside it, and signed
// links run out by the backend's own clock.

#include "support/test_main.h"

#include "local_backend.h"
#include "side_panel/document_store.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Builds the request as a server would have parsed it, so that a backend can be asked without a
// socket. The caller's headers come first, then the sign-in and host headers that every call here
// carries.
loopback::Request libraryCall(const QString& method, const QString& target, const QByteArray& body = {},
                              const QList<QPair<QByteArray, QByteArray>>& headers = {})
{
    loopback::Request request;
    request.method = method;
    request.target = target;
    // "/a/b?x=1" splits into the path "/a/b" and the query "x=1"; a target without a question mark
    // is all path and has an empty query.
    request.path = target.section(QLatin1Char('?'), 0, 0);
    request.query = QUrlQuery(target.section(QLatin1Char('?'), 1));
    request.headers = headers;
    request.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer local-token")));
    request.headers.append(qMakePair(QByteArray("Host"), QByteArray("127.0.0.1:9999")));
    request.body = body;
    return request;
}

// Gives -1 when the backend has no reply for the request, which matches no expected status and so
// fails the comparison.
int statusOf(LocalBackend& backend, const loopback::Request& request)
{
    const std::optional<loopback::Reply> reply = backend.answerHere(QStringLiteral("api"), request);
    return reply ? reply->status : -1;
}

} // namespace

class LibraryBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is an action and a probe that the action should make fail. The backend that took
    // the action refuses the probe with 409, and one that did not accepts it with 200. The lease
    // row's probe has the right hash but sends no lease token, which is why the held lease blocks
    // it.
    void eachBackendKeepsItsOwn_data()
    {
        QTest::addColumn<QString>("actionMethod");
        QTest::addColumn<QString>("actionTarget");
        QTest::addColumn<QByteArray>("actionBody");
        QTest::addColumn<QString>("probeMethod");
        QTest::addColumn<QString>("probeTarget");
        QTest::addColumn<QByteArray>("probeBody");
        QTest::addColumn<int>("statusWhereActed");
        QTest::addColumn<int>("statusInAnother");
        // The probes that save name the document's seeded hash.
        QTest::newRow("a lease") << "POST" << "/documents/doc-plan/write-lease" << QByteArray() << "PUT" << "/documents/doc-plan/content"
                                 << QByteArray("# Mine\n") << 409 << 200;
        // The first save replaces the content, so the same seeded hash is stale when the second
        // save arrives with it.
        QTest::newRow("a save") << "PUT" << "/documents/doc-budget/content" << QByteArray("a,b\r\n") << "PUT" << "/documents/doc-budget/content"
                                << QByteArray("c,d\r\n") << 409 << 200;
        QTest::newRow("another writer's save") << "POST" << "/documents/doc-plan/simulate-other-save" << QByteArray() << "PUT"
                                               << "/documents/doc-plan/content" << QByteArray("# Mine\n") << 409 << 200;
        QTest::newRow("a held saga") << "POST" << "/broadcast/saga/local-saga-2/cancel" << QByteArray() << "PATCH"
                                     << "/broadcast/saga/local-saga-2/posts/mail-1" << QByteArray("{}") << 409 << 200;
    }

    void eachBackendKeepsItsOwn()
    {
        QFETCH(QString, actionMethod);
        QFETCH(QString, actionTarget);
        QFETCH(QByteArray, actionBody);
        QFETCH(QString, probeMethod);
        QFETCH(QString, probeTarget);
        QFETCH(QByteArray, probeBody);
        QFETCH(int, statusWhereActed);
        QFETCH(int, statusInAnother);
        // Both backends exist before the action, so state shared between them would show up in the
        // second one's answer.
        LocalBackend acted;
        LocalBackend another;
        // The leading slash makes section 0 empty, so section 2 of "/documents/doc-plan/content"
        // is "doc-plan".
        const QString id = QUrl(probeTarget).path().section(QLatin1Char('/'), 2, 2);
        // Read before anything has been changed, so it is the hash of the seeded content.
        const QByteArray seededHash = QByteArray::fromStdString(local_documents::contentHash(another, id.toStdString()));
        const QList<QPair<QByteArray, QByteArray>> hashed{{"X-Expected-Hash", seededHash}};

        // The action has to succeed first; otherwise the probe's status would say nothing about
        // its effect.
        QCOMPARE(statusOf(acted, libraryCall(actionMethod, actionTarget, actionBody, hashed)), 200);
        QCOMPARE(statusOf(acted, libraryCall(probeMethod, probeTarget, probeBody, hashed)), statusWhereActed);
        QCOMPARE(statusOf(another, libraryCall(probeMethod, probeTarget, probeBody, hashed)), statusInAnother);
    }

    void signedLinksRunOutByTheBackendsClock_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<int>("lifetimeSeconds");
        QTest::addColumn<int>("laterSeconds");
        QTest::addColumn<int>("status");
        // This row and the next lie one second either side of the 90 s lifetime. Success is 206
        // and not 200 because the request asks for a byte range.
        QTest::newRow("fresh, within its lifetime") << true << 90 << 89 << 206;
        QTest::newRow("fresh, past its lifetime") << true << 90 << 91 << 410;
        // With a fresh link, a lifetime of 0 means that it does not run out: 365 * 86400 is
        // 31,536,000 s later and it still works.
        QTest::newRow("fresh for good, a year on") << true << 0 << 365 * 86400 << 206;
        // A link that is not fresh has run out already, even with no time passed.
        QTest::newRow("signed when written") << false << 0 << 0 << 410;
    }

    void signedLinksRunOutByTheBackendsClock()
    {
        QFETCH(bool, fresh);
        QFETCH(int, lifetimeSeconds);
        QFETCH(int, laterSeconds);
        QFETCH(int, status);
        LocalBackend backend;
        QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC);
        // The lambda holds now by reference, so assigning to now later moves the backend's clock.
        // It is set before the link is made, so that signing and checking use the same clock.
        backend.setNow([&now] { return now; });
        const QUrl link(QString::fromStdString(local_documents::storageLink(backend, "doc-plan", 9999, fresh, lifetimeSeconds, 1)));
        now = now.addSecs(laterSeconds);
        // The fully encoded forms keep the percent escapes of the link, as a request target on the
        // wire would have them.
        const std::optional<loopback::Reply> reply = backend.answerHere(
            QStringLiteral("api"), libraryCall(QStringLiteral("GET"), link.path(QUrl::FullyEncoded) + QLatin1Char('?') + link.query(QUrl::FullyEncoded),
                                               {}, {{"Range", "bytes=0-6"}}));
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        // The range 0-6 includes both ends, so seven bytes come back.
        if (status == 206) QCOMPARE(reply->body, QByteArray("# Launc")); // the first version, as the link names
    }
};

MORVANE_TEST(LibraryBackendTest)

#include "library_backend_test.moc"
