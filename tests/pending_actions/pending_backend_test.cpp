// The local backend's pending actions and decision drafts: each backend keeps its own records,
// a draft's recipient is completed through the contacts route, and what is not theirs goes on.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "local_backend.h"

#include <QTest>
#include <QUrl>

namespace {

// The host is made up and serves only to let QUrl split the target. For
// "/pending-actions?status=PENDING&page=1" the path is "/pending-actions" and the query holds two
// pairs. The path stays fully encoded, so escapes reach the backend as written.
loopback::Request pendingBackendCall(const QString& method, const QString& target, const QByteArray& body = {})
{
    loopback::Request r;
    r.method = method;
    r.target = target;
    const QUrl url(QStringLiteral("http://local") + target);
    r.path = url.path(QUrl::FullyEncoded);
    r.query = QUrlQuery(url);
    r.headers.append({QByteArrayLiteral("Host"), QByteArrayLiteral("127.0.0.1:1")});
    r.body = body;
    return r;
}

// The record of an id as the backend has it now.
Json pendingBackendRecord(LocalBackend& backend, const QString& id)
{
    // The reply is optional, so both a missing reply and a status other than 200 end in a null
    // Json.
    const std::optional<loopback::Reply> reply = backend.answerHere(QStringLiteral("api"), pendingBackendCall("GET", "/pending-actions/" + id));
    if (!reply || reply->status != 200) return Json();
    return Json::parse(reply->body.toStdString())["data"];
}

} // namespace

// The backend is called directly through answerHere, with no socket, so each reply is there as
// soon as the call returns.
class PendingBackendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows take one record of each kind, a post, a reply and a decision draft, and cover both
    // reject and approve.
    void eachBackendKeepsItsOwnDecisions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("status");
        QTest::newRow("a post") << "pa-post-api" << "reject" << "REJECTED";
        QTest::newRow("a reply") << "pa-email" << "approve" << "APPROVED";
        QTest::newRow("a decision draft") << "pa-decision-options" << "approve" << "APPROVED";
    }
    void eachBackendKeepsItsOwnDecisions()
    {
        QFETCH(QString, id);
        QFETCH(QString, step);
        LocalBackend first;
        const std::optional<loopback::Reply> decided =
            first.answerHere(QStringLiteral("api"), pendingBackendCall("POST", "/pending-actions/" + id + "/" + step, "{}"));
        QVERIFY(decided);
        QCOMPARE(decided->status, 200);
        QTEST(QString::fromStdString(pendingBackendRecord(first, id).value("status", "")), "status");

        // The second backend is made after the first has decided, so any state shared between them
        // would show the decided status here instead of PENDING.
        LocalBackend second;
        QCOMPARE(QString::fromStdString(pendingBackendRecord(second, id).value("status", "")), QStringLiteral("PENDING"));
    }

    // The contact is changed through its own route, and the draft's recipient then shows the new
    // address when the record is read. A backend that never got the change must show no email at
    // all.
    void aDraftsRecipientIsCompletedThroughTheContacts()
    {
        LocalBackend backend;
        const std::optional<loopback::Reply> saved = backend.answerHere(
            QStringLiteral("api"), pendingBackendCall("PUT", "/contacts/local-contact-asha", R"({"email":"asha@example.com"})"));
        QVERIFY(saved);
        QCOMPARE(saved->status, 200);
        QCOMPARE(QString::fromStdString(pendingBackendRecord(backend, "pa-decision-options")["payload"]["recipient"].value("email", "")),
                 QStringLiteral("asha@example.com"));
        LocalBackend other;
        QVERIFY(!pendingBackendRecord(other, "pa-decision-options")["payload"]["recipient"].contains("email"));
    }

    // The message column is filled only for failures. An unknown id has its own wording, while an
    // unknown step gets the general "Not found".
    void answersWhatIsItsOwn_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("the list") << "GET" << "/pending-actions?status=PENDING&page=1" << 200 << "";
        // With the broadcast prefix in front, the path still leads to a pending action.
        QTest::newRow("broadcast prefix") << "GET" << "/broadcast/pending-actions/pa-post-manual" << 200 << "";
        QTest::newRow("unknown id") << "GET" << "/pending-actions/pa-nothing" << 404 << "I couldn't find that approval.";
        QTest::newRow("unknown step") << "POST" << "/pending-actions/pa-post-api/fly" << 404 << "Not found";
        // Media files not of the seed are other areas' (none here).
        QTest::newRow("other media") << "GET" << "/local-media/other.png" << 404 << "Not found";
    }
    void answersWhatIsItsOwn()
    {
        QFETCH(QString, method);
        QFETCH(QString, target);
        LocalBackend backend;
        const std::optional<loopback::Reply> reply = backend.answerHere(QStringLiteral("api"), pendingBackendCall(method, target));
        QVERIFY(reply);
        QTEST(reply->status, "status");
        // The message is compared only for failures, since the rows with status 200 leave that
        // column empty.
        if (reply->status != 200) QTEST(QString::fromStdString(Json::parse(reply->body.toStdString()).value("message", "")), "message");
    }
};

MORVANE_TEST(PendingBackendTest)
#include "pending_backend_test.moc"
