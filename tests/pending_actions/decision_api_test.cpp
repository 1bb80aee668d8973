// The decision-draft actions against the loopback server: what each sends, and how every HTTP
// failure turns into one of the two typed errors.

#include "pending_fixture.h"

#include "config/env_config.h"
#include "services/decision_draft_action_api.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// A compose call flattened into values, so that a table row can compare success and failure in the
// same way. Either payload is set, or the other fields hold what the exception carried.
struct ComposeOutcome {
    std::optional<Json> payload;
    QString error;
    QString reason;
    std::optional<QString> fallback;
};

// Turns the typed exception into fields. Exceptions of another type are not caught here, so a
// failure that was not translated into DecisionComposeError fails the test instead of passing as
// an outcome.
ComposeOutcome runCompose(PendingFixture& f, const QString& id, const QString& channel)
{
    ComposeOutcome out;
    try {
        // The api object is a temporary that lives to the end of this statement. The task is
        // awaited inside the same statement, so a coroutine that still uses the object finds it
        // alive. If the call throws, payload stays unset.
        out.payload = await(DecisionDraftActionApi(f.env().services().pendingActions()).compose(id, channel));
    } catch (const DecisionComposeError& e) {
        out.error = e.error;
        out.reason = e.reason;
        out.fallback = e.fallbackChannel;
    }
    return out;
}

// Serves both approve and reopen, whose failures arrive as DecisionApproveError. An empty result
// means success, so an error with an empty message would look like one; the failure rows therefore
// expect a non-empty text.
QString approveMessage(QCoro::Task<void> task)
{
    try {
        await(std::move(task));
    } catch (const DecisionApproveError& e) {
        return e.message;
    }
    return {};
}

} // namespace

// Each test function builds its own PendingFixture, and a table runs its function anew for each
// row, so the recorded requests start from none every time.
class DecisionApiTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compose_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // An empty text means no payload was returned, which differs from "{}", a payload without
        // entries.
        QTest::addColumn<QString>("payload"); // the returned payload; empty when it fails
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("reason");
        // Null and empty differ here: a row without a fallback must use QString(), because ""
        // would be taken as a fallback that is present but empty.
        QTest::addColumn<QString>("fallback"); // null: none
        const QByteArray js = "application/json";
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success","data":{"payload":{"phase":"drafted","rung":2}}})") << js
                                 << R"({"phase":"drafted","rung":2})" << QString() << QString() << QString();
        // An empty object is a valid payload, and "ok" is accepted besides "success".
        QTest::newRow("ok counts as success") << 200 << QByteArray(R"({"status":"ok","data":{"payload":{}}})") << js << "{}" << QString() << QString()
                                              << QString();
        // HTTP 200 alone is not enough: a payload that is a list is refused. In the next row the
        // payload is fine, but the status "queued" is refused with the same error.
        QTest::newRow("payload not a map") << 200 << QByteArray(R"({"status":"success","data":{"payload":[1]}})") << js << QString()
                                           << "unexpected_response" << "Compose endpoint returned an unexpected body shape" << QString();
        QTest::newRow("other status") << 200 << QByteArray(R"({"status":"queued","data":{"payload":{}}})") << js << QString() << "unexpected_response"
                                      << "Compose endpoint returned an unexpected body shape" << QString();
        QTest::newRow("body not a map") << 200 << QByteArray(R"([1,2])") << js << QString() << "unexpected_response"
                                        << "Compose endpoint returned an unexpected body shape" << QString();
        // A code without a reason leaves the reason empty; no text of the client's own is put in
        // its place.
        QTest::newRow("409 invalid_phase alone") << 409 << QByteArray(R"({"error":"invalid_phase"})") << js << QString() << "invalid_phase" << ""
                                                 << QString();
        QTest::newRow("whatsapp_unavailable with email") << 422
                                                         << QByteArray(R"({"error":"whatsapp_unavailable","reason":"No WhatsApp number","fallbackChannel":"email"})")
                                                         << js << QString() << "whatsapp_unavailable" << "No WhatsApp number" << "email";
        // An empty code counts as no code, so the error becomes network_error. The "*" asks for
        // some reason that is not empty, whatever its wording.
        QTest::newRow("empty code is network_error") << 400 << QByteArray(R"({"error":"","reason":"x"})") << js << QString() << "network_error" << "*"
                                                     << QString();
        // A plain text body holds no code to read, so the failure falls back to network_error as
        // well.
        QTest::newRow("500 text body") << 500 << QByteArray("upstream down") << QByteArray("text/plain") << QString() << "network_error" << "*"
                                       << QString();
    }
    void compose()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, payload);
        QFETCH(QString, error);
        QFETCH(QString, reason);
        QFETCH(QString, fallback);
        PendingFixture f;
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose"), loopback::Reply::text(status, body, contentType));
        const ComposeOutcome out = runCompose(f, QStringLiteral("pa1"), QStringLiteral("email"));
        const QList<loopback::Request> sent = f.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/compose"));
        // Exactly one request, also for the 500 row: a failed compose is not repeated.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().body), QStringLiteral(R"({"channel":"email"})"));
        // A missing payload becomes an empty string, which equals the empty column of the failure
        // rows.
        QCOMPARE(out.payload ? dumped(*out.payload) : QString(), payload);
        QCOMPARE(out.error, error);
        if (reason == QLatin1String("*")) {
            QVERIFY(!out.reason.isEmpty()); // the client's own message of the failure
        } else {
            QCOMPARE(out.reason, reason);
        }
        // Turns the null string of the table back into "no fallback", so an absent channel is told
        // from an empty one.
        QCOMPARE(out.fallback, fallback.isNull() ? std::nullopt : std::optional<QString>(fallback));
    }

    // Without any HTTP answer the failure still arrives as DecisionComposeError, with the same
    // code as an unreadable error body and with a reason to show.
    void composeUnreachable()
    {
        PendingFixture f;
        // Set after the fixture is built, so the request goes to this address and not to the
        // loopback server.
        EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1")); // nothing listens there
        const ComposeOutcome out = runCompose(f, QStringLiteral("pa1"), QStringLiteral("voice"));
        QCOMPARE(out.error, QStringLiteral("network_error"));
        QVERIFY(!out.reason.isEmpty());
    }

    void idGoesInAsOneSegment()
    {
        PendingFixture f;
        // The fallback answers whatever path arrives, so a wrongly built path is still recorded
        // and shows up in the comparison of the target.
        f.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, R"({"status":"success","data":{"payload":{}}})"); });
        // Unescaped, the slash would split the id into two segments, and the question mark would
        // turn "c/compose" into a query.
        runCompose(f, QStringLiteral("a/b?c"), QStringLiteral("email"));
        QCOMPARE(f.server().requests().size(), 1);
        QCOMPARE(f.server().requests().first().target, QStringLiteral("/pending-actions/a%2Fb%3Fc/compose"));
    }

    // A missing draft and one of blanks alone both leave the draftText key out altogether.
    // Otherwise the text loses its outer blanks and line breaks before it is sent.
    void approveBody_data()
    {
        QTest::addColumn<QString>("draft"); // null: none given
        QTest::addColumn<QString>("sent");
        QTest::newRow("no draft") << QString() << R"({"chosenChannel":"email"})";
        QTest::newRow("spaces only") << "   " << R"({"chosenChannel":"email"})";
        QTest::newRow("trimmed") << "  Hi Asha \n" << R"({"chosenChannel":"email","draftText":"Hi Asha"})";
    }
    void approveBody()
    {
        QFETCH(QString, draft);
        QFETCH(QString, sent);
        PendingFixture f;
        // A 204 has no body, so approve must succeed without trying to read a result.
        f.server().route(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/approve"), loopback::Reply::empty(204));
        QCOMPARE(approveMessage(DecisionDraftActionApi(f.env().services().pendingActions()).approve(QStringLiteral("pa1"), QStringLiteral("email"),
                                                                  draft.isNull() ? std::nullopt : std::optional<QString>(draft))),
                 QString());
        QCOMPARE(QString::fromUtf8(f.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/pending-actions/pa1/approve")).first().body), sent);
    }

    // A non-empty message from the server is passed on as it is. An empty message, a text body or
    // no body gives a default text, and approve and reopen each have their own.
    void approveAndReopenFailures_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("approve, empty message") << false << 400 << QByteArray(R"({"message":""})") << "Could not send — please try again.";
        QTest::newRow("approve, server message") << false << 409 << QByteArray(R"({"message":"Already sent"})") << "Already sent";
        QTest::newRow("approve, text body") << false << 500 << QByteArray("oops") << "Could not send — please try again.";
        QTest::newRow("reopen, no body") << true << 500 << QByteArray() << "Could not bring this back. Please try again.";
        QTest::newRow("reopen, server message") << true << 404 << QByteArray(R"({"message":"Gone for good"})") << "Gone for good";
    }
    void approveAndReopenFailures()
    {
        QFETCH(bool, reopen);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        PendingFixture f;
        const QString path = reopen ? QStringLiteral("/pending-actions/pa1/reopen") : QStringLiteral("/pending-actions/pa1/approve");
        // The first byte picks the content type: a body that starts with a brace goes out as JSON,
        // another one as plain text, and an empty one as a reply without a body.
        f.server().route(QStringLiteral("POST"), path,
                         body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::text(status, body, body.startsWith('{') ? "application/json" : "text/plain"));
        // approve is called without a draft here, which relies on its default argument.
        const QString got = approveMessage(reopen ? DecisionDraftActionApi(f.env().services().pendingActions()).reopen(QStringLiteral("pa1"))
                                                  : DecisionDraftActionApi(f.env().services().pendingActions()).approve(QStringLiteral("pa1"), QStringLiteral("voice")));
        QCOMPARE(got, message);
        // reopen sends an empty body, while approve always names the chosen channel in its own.
        if (reopen) QVERIFY(f.server().requestsTo(QStringLiteral("POST"), path).first().body.isEmpty());
    }

    // The text keeps the colon and the blank even when the reason is empty, so the code stays easy
    // to spot in a log. what() returns bytes, which are read here as UTF-8.
    void errorTexts()
    {
        QCOMPARE(DecisionComposeError(QStringLiteral("invalid_phase"), QString(), std::nullopt).toString(), QStringLiteral("DecisionComposeError(invalid_phase: )"));
        QCOMPARE(QString::fromUtf8(DecisionApproveError(QStringLiteral("No")).what()), QStringLiteral("DecisionApproveError(No)"));
    }
};

MORVANE_TEST(DecisionApiTests)
#include "decision_api_test.moc"
