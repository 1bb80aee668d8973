/*
 * Drives CollectEmailController through its two steps against a loopback HTTP server. Replies are
 * registered on the fixture's server, a controller is built on the fixture's services, and the
 * test then follows the order of the page: set an address, sendCode(), set a code, verifyCode().
 * Requests finish asynchronously, so results are read after runUntil() has seen busy() drop. The
 * verification key returned by the send is what ties it to the later verify request, and several
 * tests follow that key or its absence. Routes have to be in place before the call that reaches
 * them.
 */
#include "collect_email_controller_test.h"

#include "auth_pages_fixture.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "features/auth/collect_email_controller.h"

#include <QTcpServer>
#include <QTest>

using loopback::Reply;

namespace {
const QString kVerifyEmail = QStringLiteral("/oauth/verify-email");
const QString kVerifyOtp = QStringLiteral("/oauth/verify-otp");

// The key is pasted in without JSON escaping, so it must not contain quotes or backslashes. "k1"
// gives {"verificationKey":"k1","message":"sent"}.
QByteArray keyReply(const QByteArray& key) { return "{\"verificationKey\":\"" + key + "\",\"message\":\"sent\"}"; }

// Sends the code for a valid address and waits for the code step.
bool reachCodeStep(AuthPagesFixture& f, CollectEmailController& c)
{
    c.setEmail(QStringLiteral("new@example.test"));
    c.sendCode();
    // busy() drops after a failed send too, so codeSent() is what tells success; a wait that fails
    // makes the result false without looking at it.
    return f.runUntil([&] { return !c.busy(); }) && c.codeSent();
}
} // namespace

void CollectEmailControllerTest::validator_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("message"); // "" when valid
    const QString invalid = QStringLiteral("Please enter a valid email address");
    QTest::newRow("plain") << "ann@example.com" << "";
    QTest::newRow("dots and hyphens before the at") << "ann.lee-smith_2@example.com" << "";
    QTest::newRow("several dotted parts") << "ann@mail.eu-west.example.co.uk" << "";
    QTest::newRow("long ending") << "ann@studio.agency" << "";
    // Surrounding spaces are forgiven, while a space within the address is refused further down.
    QTest::newRow("spaces around") << "  ann@example.com  " << "";
    QTest::newRow("one-letter ending") << "ann@example.c" << invalid;
    // 64 letters is one more than the longest ending accepted.
    QTest::newRow("ending over 63") << "ann@example." + QString(64, QLatin1Char('a')) << invalid;
    QTest::newRow("no at") << "ann.example.com" << invalid;
    QTest::newRow("no dot after the at") << "ann@localhost" << invalid;
    QTest::newRow("space inside") << "ann lee@example.com" << invalid;
    QTest::newRow("two ats") << "ann@x@example.com" << invalid;
    QTest::newRow("empty") << "" << "Please enter your email address";
    // Blank text gets the "enter" message rather than the "valid" one, so trimming has to come
    // before the test for emptiness.
    QTest::newRow("blank") << "   " << "Please enter your email address";
}
void CollectEmailControllerTest::validator()
{
    QFETCH(QString, email);
    QFETCH(QString, message);
    // The validator returns no value for a valid address; value_or() turns that into the empty
    // message the valid rows expect.
    QCOMPARE(CollectEmailController::validateEmail(email).value_or(QString()), message);
}

void CollectEmailControllerTest::sendFailures_data()
{
    QTest::addColumn<int>("status"); // 0: no server listening
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("unreachable") << 0 << QByteArray() << "Couldn't reach us. Check your connection and try again.";
    // The server's own message is not shown for a 400; a 403, by contrast, passes its text on,
    // trimmed, taking "error" when there is no "message".
    QTest::newRow("400") << 400 << QByteArray("{\"message\":\"unknown\"}") << "We don't have an account for this email.";
    QTest::newRow("403 with message") << 403 << QByteArray("{\"message\":\"  Blocked by admin  \"}") << "Blocked by admin";
    QTest::newRow("403 with error only") << 403 << QByteArray("{\"error\":\"Paused\"}") << "Paused";
    QTest::newRow("403 without message") << 403 << QByteArray("{}") << "This account is under review. Please contact support.";
    QTest::newRow("404") << 404 << QByteArray("{}") << "Something went wrong. Please try again.";
    QTest::newRow("429") << 429 << QByteArray("{}") << "Too many attempts. Please wait a few minutes and try again.";
    QTest::newRow("502") << 502 << QByteArray("{}")
                         << "We couldn't send your code. That's a problem on our side, not yours. Please try again in a moment.";
}
void CollectEmailControllerTest::sendFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    AuthPagesFixture f;
    if (status == 0) {
        // Listening on a port picked by the system and closing it again yields an address where
        // the connection is refused. The port is read before close(), because a closed server
        // reports 0.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        EnvConfig::overrideBaseUrlForTests(EnvConfig::authPort, QStringLiteral("http://127.0.0.1:") + QString::number(port));
    } else {
        f.server().route(kPost, kVerifyEmail, Reply::json(status, body));
    }
    CollectEmailController c(f.env.services());
    c.setEmail(QStringLiteral("new@example.test"));
    c.sendCode();
    // busy() must be set before sendCode() returns. Otherwise the wait below would end at once and
    // the checks would run before the reply.
    QVERIFY(c.busy());
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QCOMPARE(c.errorText(), text);
    // A failed send stays on the address step and keeps what was typed, so the user can simply
    // send again.
    QVERIFY(!c.codeSent());
    QCOMPARE(c.title(), QStringLiteral("Complete Your Sign-In"));
    QCOMPARE(c.email(), QStringLiteral("new@example.test"));
}

void CollectEmailControllerTest::sendsTrimmedEmailAndState()
{
    AuthPagesFixture f;
    f.server().route(kPost, kVerifyEmail, Reply::json(200, keyReply("k1")));
    CollectEmailController c(f.env.services());
    // An address that fails validation is stopped in the controller: the message lands in
    // emailError(), busy() stays false and the server counts no request.
    c.setEmail(QStringLiteral("bad address"));
    c.sendCode();
    QCOMPARE(c.emailError(), QStringLiteral("Please enter a valid email address"));
    QVERIFY(!c.busy());
    QCOMPARE(f.server().count(kPost, kVerifyEmail), 0);

    // Opened without "state": the empty text goes out and the server decides.
    c.setEmail(QStringLiteral("  new@example.test "));
    c.sendCode();
    QCOMPARE(c.emailError(), QString());
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    // The refused address sent nothing, so the first recorded request is the one with the valid
    // address.
    const Json body = requestBody(f.server().requestsTo(kPost, kVerifyEmail).first());
    QCOMPARE(body.value("email", ""), std::string("new@example.test"));
    // The default "x" separates a missing field from an empty one: the field has to be present and
    // empty to pass.
    QCOMPARE(body.value("stateKey", "x"), std::string(""));
    QVERIFY(c.codeSent());
    QCOMPARE(c.title(), QStringLiteral("Verify Your Email"));
    QCOMPARE(c.subtitle(), QStringLiteral("Enter the verification code sent to new@example.test"));
}

void CollectEmailControllerTest::resendReplacesVerificationKey()
{
    AuthPagesFixture f;
    // Queued replies are used up in order, so the first send gets k1 and the second k2.
    f.server().enqueue(kPost, kVerifyEmail, Reply::json(200, keyReply("k1")));
    f.server().enqueue(kPost, kVerifyEmail, Reply::json(200, keyReply("k2")));
    f.server().route(kPost, kVerifyOtp, Reply::json(400, "{\"message\":\"wrong\"}"));
    CollectEmailController c(f.env.services());
    c.setOauthState(QStringLiteral("st-1"));
    QVERIFY(reachCodeStep(f, c));
    QCOMPARE(c.verificationKey().value_or(QString()), QStringLiteral("k1"));
    // A code is typed first so that the check after changeEmail() proves it was cleared. The
    // address survives, which lets the next sendCode() run without setting it again.
    c.setCode(QStringLiteral("111111"));
    c.changeEmail();
    QVERIFY(!c.codeSent());
    QCOMPARE(c.code(), QString());
    QCOMPARE(c.email(), QStringLiteral("new@example.test"));
    c.sendCode();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QCOMPARE(c.verificationKey().value_or(QString()), QStringLiteral("k2"));
    // The spaces are trimmed for the request alone: "123456" is posted while code() still returns
    // the text as typed.
    c.setCode(QStringLiteral(" 123456 "));
    c.verifyCode();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    const Json body = requestBody(f.server().requestsTo(kPost, kVerifyOtp).first());
    QCOMPARE(body.value("verificationKey", ""), std::string("k2"));
    QCOMPARE(body.value("otp", ""), std::string("123456"));
    QCOMPARE(body.value("stateKey", ""), std::string("st-1"));
    // A wrong code keeps the page where it is, with the code still in the field.
    QCOMPARE(c.errorText(), QStringLiteral("Invalid verification code. Please try again."));
    QCOMPARE(c.code(), QStringLiteral(" 123456 "));
    QVERIFY(c.codeSent());
}

void CollectEmailControllerTest::codeChecks()
{
    AuthPagesFixture f;
    // A successful reply without a verificationKey: the page moves to the code step but has
    // nothing to verify with.
    f.server().route(kPost, kVerifyEmail, Reply::json(200, "{\"message\":\"sent\"}"));
    CollectEmailController c(f.env.services());
    // No key exists at this point either, yet the message is about the code, so the blank check
    // comes before the key check.
    c.setCode(QStringLiteral("   "));
    c.verifyCode();
    QCOMPARE(c.errorText(), QStringLiteral("Please enter the verification code"));
    c.setCode(QStringLiteral("123456"));
    c.verifyCode();
    QCOMPARE(c.errorText(), QStringLiteral("Verification session expired. Please try again."));
    // A send whose reply carried no key leaves none to verify with.
    QVERIFY(reachCodeStep(f, c));
    // The code set above is still in place, since sending does not clear it; the missing key is
    // therefore what stops this attempt.
    c.verifyCode();
    QCOMPARE(c.errorText(), QStringLiteral("Verification session expired. Please try again."));
    QCOMPARE(f.server().count(kPost, kVerifyOtp), 0);
}

void CollectEmailControllerTest::verify_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("afterwards"); // "", "retry", "give up"
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("session loads") << true << "" << "/dashboard" << true;
    QTest::newRow("no session: retry") << false << "retry" << "/dashboard" << true;
    QTest::newRow("no session: give up") << false << "give up" << "/login" << false;
}
void CollectEmailControllerTest::verify()
{
    QFETCH(bool, session);
    QFETCH(QString, afterwards);
    QFETCH(QString, location);
    QFETCH(bool, signedIn);
    AuthPagesFixture f;
    // The router starts on the page itself, so that the failure rows can check that the user was
    // not moved away.
    f.router().go(QStringLiteral("/collect-email?state=st-1&isTemporary=true"));
    f.server().route(kPost, kVerifyEmail, Reply::json(200, keyReply("k1")));
    f.server().route(kPost, kVerifyOtp, Reply::json(200, AuthPagesFixture::loginReply()));
    f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::json(200, "{}"));
    f.serveSession(session);
    CollectEmailController c(f.env.services());
    c.setOauthState(QStringLiteral("st-1"));
    QVERIFY(reachCodeStep(f, c));
    c.setCode(QStringLiteral("123456"));
    c.verifyCode();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    // The post-auth flag has to be down once the controller is idle, whether or not the session
    // loaded.
    QVERIFY(!f.env.services().authState().postAuthInProgress());
    if (afterwards.isEmpty()) {
        QCOMPARE(f.location(), location);
        QCOMPARE(f.env.services().authState().loggedIn(), signedIn);
        QCOMPARE(f.signInChanges.first(), qMakePair(false, true));
        return;
    }
    // The session is requested three times before the controller reports failure and offers a
    // retry.
    QCOMPARE(f.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 3);
    QVERIFY(!f.env.services().authState().loggedIn());
    QVERIFY(c.sessionRetryAvailable());
    QCOMPARE(c.errorText(), QStringLiteral("I couldn't load your account. Please try again."));
    QVERIFY(f.location().startsWith(QLatin1String("/collect-email")));
    if (afterwards == QLatin1String("retry")) {
        // The session reply must change before the retry, which then finishes the sign-in without
        // another code being sent or verified.
        f.serveSession(true);
        c.retrySession();
    } else {
        c.giveUpSession();
    }
    QVERIFY(f.runUntil([&] { return f.location() == location; }));
    QCOMPARE(f.env.services().authState().loggedIn(), signedIn);
    QVERIFY(!f.env.services().authState().postAuthInProgress());
    // Giving up also undoes the sign-in: both tokens leave the credential store, so nothing of it
    // remains for a later start.
    if (!signedIn) {
        QVERIFY(!f.env.credentials().entries().contains(QStringLiteral("access_token")));
        QVERIFY(!f.env.credentials().entries().contains(QStringLiteral("refresh_token")));
        QVERIFY(!f.auth().isSignedIn());
    }
}

void CollectEmailControllerTest::backToLoginWaitsForTheSend()
{
    AuthPagesFixture f;
    f.router().go(QStringLiteral("/collect-email?state=st-1&isTemporary=true"));
    // The delay keeps the send in flight while the next calls are made.
    f.server().route(kPost, kVerifyEmail, Reply::json(200, keyReply("k1")).withDelay(200));
    CollectEmailController c(f.env.services());
    c.setEmail(QStringLiteral("new@example.test"));
    c.sendCode();
    // While the send runs, leaving is ignored: the location stays put and the reply still leads to
    // the code step. The same call works below once busy() has dropped.
    c.backToLogin();
    c.changeEmail();
    QVERIFY(f.location().startsWith(QLatin1String("/collect-email")));
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QVERIFY(c.codeSent());
    c.backToLogin();
    QCOMPARE(f.location(), QStringLiteral("/login"));
}

MORVANE_TEST(CollectEmailControllerTest)
