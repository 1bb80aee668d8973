// The local backend's side of the sign-in pages: the password reset and e-mail code requests
// and their refusals, the outside sign-in pages' redirects, and the contact form's leads, each
// backend counting its own.

#include "support/test_main.h"

#include "local_backend.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Fills a request by hand so that a test can pass it straight to answerHere. The target is kept
// whole, while path and query are cut from it: "/oauth/twitter?state=s1" gives the path
// "/oauth/twitter" and the query item state=s1. No headers are set here.
loopback::Request authRequest(const QString& method, const QString& target, const QByteArray& body = {})
{
    loopback::Request request;
    request.method = method;
    request.target = target;
    const QUrl url(target);
    request.path = url.path();
    request.query = QUrlQuery(url.query());
    request.body = body;
    return request;
}

// Takes the first header whose name matches in any letter case, as HTTP header names ignore case.
// A missing header and an empty one both come back as an empty array.
QByteArray headerOf(const loopback::Reply& reply, const QByteArray& name)
{
    for (const auto& [key, value] : reply.headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

} // namespace

class AuthLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is one request to a backend of its own, so no row can rely on a code or lead from
    // an earlier one.
    void replies_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Matched byte for byte as a substring, so JSON fragments must have the backend's spacing.
        // A fragment may stop early, as "local-verify-" does where the rest of the key varies.
        QTest::addColumn<QByteArray>("reply"); // a part of the reply's body
        // The spaces and capitals around the address are deliberate input: it must be accepted as
        // it stands.
        QTest::newRow("reset code") << "auth" << "POST" << "/auth/reset-password/request" << QByteArray("{\"email\":\" Ann@X.io \"}")
                                    << 200 << QByteArray("\"message\":\"Reset code sent\"");
        QTest::newRow("reset code, no @") << "auth" << "POST" << "/auth/reset-password/request" << QByteArray("{\"email\":\"ann\"}")
                                          << 400 << QByteArray("That email address looks incomplete.");
        // The password has 5 characters and no code was issued either, so this row also fixes the
        // order of the checks: length comes before the code. The other way round, the reply would
        // be the next row's message.
        QTest::newRow("reset, short password") << "auth" << "POST" << "/auth/reset-password/verify"
                                               << QByteArray("{\"email\":\"ann@x.io\",\"token\":\"1\",\"newPassword\":\"short\"}") << 400
                                               << QByteArray("Password must be at least 8 characters");
        // With 11 characters the password passes the length rule, which leaves the code as the
        // reason for the refusal.
        QTest::newRow("reset, no code issued") << "auth" << "POST" << "/auth/reset-password/verify"
                                               << QByteArray("{\"email\":\"ann@x.io\",\"token\":\"123456\",\"newPassword\":\"long enough\"}")
                                               << 400 << QByteArray("That code is invalid or has expired.");
        QTest::newRow("e-mail code") << "auth" << "POST" << "/oauth/verify-email" << QByteArray("{\"email\":\"a@b.co\",\"stateKey\":\"s\"}")
                                     << 200 << QByteArray("\"verificationKey\":\"local-verify-");
        QTest::newRow("e-mail code, no @") << "auth" << "POST" << "/oauth/verify-email" << QByteArray("{\"email\":\"ab.co\"}") << 400
                                           << QByteArray("\"error\":\"invalid_email\"");
        QTest::newRow("unknown verification") << "auth" << "POST" << "/oauth/verify-otp"
                                              << QByteArray("{\"verificationKey\":\"k\",\"stateKey\":\"s\",\"otp\":\"1\"}") << 400
                                              << QByteArray("Invalid verification code");
        // The state is there but successPath is not; outsidePagesRedirect sends both and gets a
        // redirect.
        QTest::newRow("outside page without a way back") << "auth" << "GET" << "/oauth/twitter?state=s1" << QByteArray() << 400
                                                          << QByteArray("invalid_request");
        // The address is valid, so the lacking kind alone causes the 422. The next row turns this
        // round: a kind, but an address with no @.
        QTest::newRow("lead without a kind") << "api" << "POST" << "/lead/submit" << QByteArray("{\"payload\":{\"email\":\"a@b.co\"}}")
                                             << 422 << QByteArray("A lead needs a kind.");
        QTest::newRow("lead without an e-mail") << "api" << "POST" << "/lead/submit"
                                                << QByteArray("{\"kind\":\"contact\",\"payload\":{\"email\":\"ab.co\"}}") << 422
                                                << QByteArray("Please enter a valid email");
    }
    void replies()
    {
        QFETCH(QString, service);
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        LocalBackend backend;
        const std::optional<loopback::Reply> answer = backend.answerHere(service, authRequest(method, target, body));
        // An empty optional means the backend gave no answer. QVERIFY leaves the function on
        // failure, so the lines below never dereference an empty one.
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        // Prints the whole body on failure, since the expected fragment alone would not show what
        // came back.
        QVERIFY2(answer->body.contains(reply), answer->body.constData());
    }

    // The outside sign-in pages go back to the client's callback with the state they were
    // given: X with a temporary account, Microsoft with the demo account's tokens.
    void outsidePagesRedirect_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("temporary");
        QTest::newRow("x") << "/oauth/twitter" << true;
        QTest::newRow("microsoft") << "/oauth/microsoft-signin" << false;
    }
    void outsidePagesRedirect()
    {
        QFETCH(QString, page);
        QFETCH(bool, temporary);
        LocalBackend backend;
        const std::optional<loopback::Reply> answer =
            backend.answerHere(QStringLiteral("auth"), authRequest(QStringLiteral("GET"), page + QStringLiteral("?successPath=morvane%3A%2F%2F&state=s1")));
        QVERIFY(answer);
        QCOMPARE(answer->status, 302);
        // Without a Location header this URL is empty, and the scheme check below fails.
        const QUrl location(QString::fromUtf8(headerOf(*answer, "Location")));
        QCOMPARE(location.scheme(), QStringLiteral("morvane"));
        const QUrlQuery query(location);
        QCOMPARE(query.queryItemValue(QStringLiteral("state")), QStringLiteral("s1"));
        QCOMPARE(query.hasQueryItem(QStringLiteral("isTemporary")), temporary);
        // Checks both directions: Microsoft's row needs a token with this prefix, while X's row
        // must not have one. A missing item reads as an empty string, so X passes with no token at
        // all.
        QCOMPARE(query.queryItemValue(QStringLiteral("access_token")).startsWith(QLatin1String("local-access-")), !temporary);
    }

    // Each backend counts the leads it received from one.
    void leadsCountedPerBackend()
    {
        const QByteArray lead = "{\"kind\":\"contact\",\"payload\":{\"email\":\"a@b.co\",\"name\":\"Ann\"}}";
        // Gives the body only for a 200; a refused or unanswered lead becomes an empty array,
        // which fails the caller's contains check.
        const auto submit = [&lead](LocalBackend& backend) {
            const std::optional<loopback::Reply> answer =
                backend.answerHere(QStringLiteral("api"), authRequest(QStringLiteral("POST"), QStringLiteral("/lead/submit"), lead));
            return answer && answer->status == 200 ? answer->body : QByteArray();
        };
        LocalBackend first;
        // The closing quote is part of the match, so "lead-10" would not pass for "lead-1".
        QVERIFY(submit(first).contains("\"id\":\"lead-1\""));
        QVERIFY(submit(first).contains("\"id\":\"lead-2\""));
        // Made while the first backend is still alive with two leads counted: a counter shared
        // between instances would give "lead-3" here.
        LocalBackend second;
        QVERIFY(submit(second).contains("\"id\":\"lead-1\""));
    }
};
MORVANE_TEST(AuthLocalBackendTest)

#include "auth_local_backend_test.moc"
