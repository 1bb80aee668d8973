// The two password pages: when their buttons are enabled, the texts of their own checks and of
// the server's refusals, and what they send, against the loopback server.

#include "support/test_main.h"

#include "auth/auth_fixture.h"

#include "config/env_config.h"
#include "features/auth/forgot_password_controller.h"
#include "features/auth/reset_password_controller.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
// The tests use this path twice, to script the server's answer and to look up what was sent, so
// both sides have to name the same route.
const QString kRequestPath = QStringLiteral("/auth/reset-password/request");
// Both pages post here: the forgot-password page sends the typed code as "token", the reset link
// page sends the token from its route arguments.
const QString kVerifyPath = QStringLiteral("/auth/reset-password/verify");

// An empty body gives a reply with no body at all, not empty JSON. Rows with QByteArray()
// therefore exercise the pages' own fallback texts.
Reply scripted(int status, const QByteArray& body)
{
    return body.isEmpty() ? Reply::empty(status) : Reply::json(status, body);
}

// Gives the body of the latest POST to the path, or an empty string when none arrived. The offline
// row of resetLink relies on that: its expected body is "".
QString sentBody(AuthFixture& f, const QString& path)
{
    const auto requests = f.server().requestsTo(kPost, path);
    return requests.isEmpty() ? QString() : QString::fromUtf8(requests.last().body);
}
} // namespace

// Qt Test runs each private slot as a test and fills its table from the slot of the same name
// ending in _data. Every row builds its own environment and controller, so no typed text or
// scripted route is meant to carry over. Q_OBJECT in a .cpp needs the .moc include at the end.
class PasswordResetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forgotEnablement_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("canSend");
        QTest::addColumn<bool>("canReset");
        // The e-mail and the code are judged without their outer spaces, so " 1234 " counts as 4
        // characters and passes.
        QTest::newRow("all good") << " a@b.co " << " 1234 " << "12345678" << "12345678" << true << true;
        // A bad e-mail blocks only sending the code. canReset stays true, because it depends on
        // the code and the two passwords.
        QTest::newRow("no @") << "ab.co" << "1234" << "12345678" << "12345678" << false << true;
        QTest::newRow("blank e-mail") << "   " << "1234" << "12345678" << "12345678" << false << true;
        // " 123 " is 5 characters as typed but 3 once trimmed, which is below the minimum of 4.
        QTest::newRow("3-character code") << "a@b.co" << " 123 " << "12345678" << "12345678" << true << false;
        QTest::newRow("7-character password") << "a@b.co" << "1234" << "1234567" << "1234567" << true << false;
        // Passwords are compared untrimmed: 8 characters against 9 is a mismatch, though only a
        // space differs.
        QTest::newRow("confirmation with a trailing space") << "a@b.co" << "1234" << "12345678" << "12345678 " << true << false;
    }
    void forgotEnablement()
    {
        QFETCH(QString, email);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, canSend);
        QFETCH(bool, canReset);
        // A plain TestEnv is enough here, since both getters are read straight after the setters
        // and nothing is sent.
        TestEnv env;
        ForgotPasswordController c(env.services().http());
        c.setEmail(email);
        c.setCode(code);
        c.setNewPassword(password);
        c.setConfirmPassword(confirmation);
        QCOMPARE(c.canSendCode(), canSend);
        QCOMPARE(c.canReset(), canReset);
    }

    // The page's own checks, in their order, before anything is sent.
    void localChecks_data()
    {
        QTest::addColumn<bool>("withCode");  // the forgot-password page (else the reset link page)
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error");
        // The password is empty here too, yet the code's text is expected: the first failing check
        // wins. The "link: password missing" row does the same with a confirmation that also
        // differs.
        QTest::newRow("code missing") << true << "  " << "" << "" << "Please enter the OTP";
        QTest::newRow("password missing") << true << "1234" << "" << "" << "Please enter a new password";
        // The two passwords match, so only the length (7 of 8) can fail.
        QTest::newRow("password short") << true << "1234" << "1234567" << "1234567" << "Password must be at least 8 characters";
        QTest::newRow("mismatch") << true << "1234" << "12345678" << "12345678 " << "Passwords do not match";
        QTest::newRow("link: password missing") << false << "" << "" << "x" << "Please enter a new password";
        QTest::newRow("link: short") << false << "" << "abc" << "abc" << "Password must be at least 8 characters";
        // The passwords differ only in the case of the last letter, so the comparison must be
        // case-sensitive.
        QTest::newRow("link: mismatch") << false << "" << "abcdefgh" << "abcdefgH" << "Passwords do not match";
    }
    void localChecks()
    {
        QFETCH(bool, withCode);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        AuthFixture f;
        if (withCode) {
            ForgotPasswordController c(f.env.services().http());
            c.setEmail(QStringLiteral("a@b.co"));
            c.setCode(code);
            c.setNewPassword(password);
            c.setConfirmPassword(confirmation);
            // Called directly, although the button would be disabled with such input:
            // resetPassword() has to repeat the checks itself and set its error before it returns.
            c.resetPassword();
            QCOMPARE(c.errorText(), error);
            QVERIFY(!c.busy());
        } else {
            ResetPasswordController c(f.env.services());
            c.setNewPassword(password);
            c.setConfirmPassword(confirmation);
            c.resetPassword();
            QCOMPARE(c.errorText(), error);
        }
        // Counts requests to any path, so a refused input must not reach the server by another
        // route either.
        QCOMPARE(f.server().requests().size(), 0);
    }

    void codeRequestFailures_data()
    {
        QTest::addColumn<int>("status"); // 0: nobody listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused connection") << 0 << QByteArray() << "Couldn't reach us. Check your connection and try again.";
        // For 404 the page's own text wins over the server's message, as it does for 429 below.
        // For 403 and 400 the server's text is shown when there is one, and the fallback
        // otherwise.
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"nope"})") << "We don't have an account for that email.";
        QTest::newRow("403 with message") << 403 << QByteArray(R"({"message":"Ask your admin"})") << "Ask your admin";
        QTest::newRow("403 plain") << 403 << QByteArray() << "This account is under review. Please contact support.";
        // The text may come under "error" as well as under "message".
        QTest::newRow("400 with error") << 400 << QByteArray(R"({"error":"Bad address"})") << "Bad address";
        QTest::newRow("400 plain") << 400 << QByteArray() << "That email address looks incomplete.";
        QTest::newRow("429") << 429 << QByteArray(R"({"message":"slow down"})")
                             << "Too many attempts. Please wait a few minutes and try again.";
        QTest::newRow("418") << 418 << QByteArray() << "Something went wrong. Please try again.";
        QTest::newRow("503") << 503 << QByteArray()
                             << "We couldn't send your code. That's a problem on our side, not yours. Please try again in a moment.";
    }
    void codeRequestFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        AuthFixture f;
        // Port 1 on the local host stands for a server that refuses the connection. The address is
        // replaced before the controller sends anything.
        if (status == 0) EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
        else f.server().route(kPost, kRequestPath, scripted(status, body));
        ForgotPasswordController c(f.env.services().http());
        c.setEmail(QStringLiteral("  a@b.co "));
        c.sendCode();
        // Both are checked before the event loop runs again, so sendCode() must turn busy at once,
        // which keeps a second tap from sending twice.
        QVERIFY(c.busy());
        QVERIFY(!c.canSendCode());
        QTRY_VERIFY_WITH_TIMEOUT(!c.busy(), 15000);
        QCOMPARE(c.errorText(), error);
        QVERIFY(!c.codeSent());
        QCOMPARE(c.email(), QStringLiteral("  a@b.co ")); // the typed value stays
        // After a failure the button is usable again, so the user can retry without retyping.
        QVERIFY(c.canSendCode());
    }

    // Request view -> code view -> done view, with the trimmed e-mail and code and the password
    // as typed; a refused code shows the server's message or the page's fallback.
    void forgotPasswordRoad_data()
    {
        QTest::addColumn<int>("verifyStatus");
        QTest::addColumn<QByteArray>("verifyBody");
        QTest::addColumn<QString>("error"); // empty: the reset went through
        QTest::newRow("reset") << 200 << QByteArray(R"({"status":"success"})") << "";
        QTest::newRow("server message") << 400 << QByteArray(R"({"message":"Code expired"})") << "Code expired";
        // A message of spaces only counts as missing, so the fallback is shown instead of a blank
        // error.
        QTest::newRow("no message") << 400 << QByteArray(R"({"message":"  "})") << "That code did not work. Please request a new one.";
    }
    void forgotPasswordRoad()
    {
        QFETCH(int, verifyStatus);
        QFETCH(QByteArray, verifyBody);
        QFETCH(QString, error);
        AuthFixture f;
        f.server().route(kPost, kRequestPath, Reply::json(200, R"({"status":"success"})"));
        f.server().route(kPost, kVerifyPath, scripted(verifyStatus, verifyBody));
        ForgotPasswordController c(f.env.services().http());
        c.setEmail(QStringLiteral(" a@b.co "));
        c.sendCode();
        QTRY_VERIFY_WITH_TIMEOUT(c.codeSent(), 15000);
        // The body is compared as text, so key order and spacing matter as well as the values.
        QCOMPARE(sentBody(f, kRequestPath), QStringLiteral(R"({"email":"a@b.co"})"));
        QCOMPARE(c.errorText(), QString());
        QVERIFY(c.email() == QStringLiteral(" a@b.co ")); // kept for the code view

        c.setCode(QStringLiteral(" 123456 "));
        // The outer spaces belong to the password: they must arrive in the request below, while
        // those around the code are dropped.
        c.setNewPassword(QStringLiteral(" pass word "));
        c.setConfirmPassword(QStringLiteral(" pass word "));
        QVERIFY(c.canReset());
        c.resetPassword();
        QTRY_VERIFY_WITH_TIMEOUT(!c.busy(), 15000);
        QCOMPARE(sentBody(f, kVerifyPath),
                 QStringLiteral(R"({"email":"a@b.co","token":"123456","newPassword":" pass word "})"));
        // The empty error column doubles as the success flag, so a refused code must leave
        // resetDone() false.
        QCOMPARE(c.resetDone(), error.isEmpty());
        QCOMPARE(c.errorText(), error);
    }

    void resetLink_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<int>("status"); // 0: nobody listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("error"); // empty: the reset went through
        const QVariantMap link{{"email", "a@b.co"}, {"token", "tok-1"}, {"backRoute", "/login"}};
        // An empty token does not stop the page from sending; the server is left to refuse it.
        const QVariantMap noToken{{"email", "a@b.co"}, {"token", ""}, {"backRoute", "/login"}};
        QTest::newRow("reset") << link << 200 << QByteArray("{}")
                               << R"({"email":"a@b.co","token":"tok-1","newPassword":"abcdefgh"})" << "";
        QTest::newRow("no token, refused with message")
            << noToken << 400 << QByteArray(R"({"message":"Reset token is required"})")
            << R"({"email":"a@b.co","token":"","newPassword":"abcdefgh"})" << "Reset token is required";
        QTest::newRow("no token, refused") << noToken << 401 << QByteArray()
                                           << R"({"email":"a@b.co","token":"","newPassword":"abcdefgh"})"
                                           << "That reset link did not work. Please request a new one.";
        QTest::newRow("offline") << link << 0 << QByteArray() << "" << "Couldn't reach us. Check your connection and try again.";
    }
    void resetLink()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        AuthFixture f;
        if (status == 0) EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
        else f.server().route(kPost, kVerifyPath, scripted(status, body));
        ResetPasswordController c(f.env.services());
        // The e-mail and token come only from these arguments, so they must be set before
        // resetPassword().
        c.setRouteArguments(arguments);
        c.setNewPassword(QStringLiteral("abcdefgh"));
        c.setConfirmPassword(QStringLiteral("abcdefgh"));
        c.resetPassword();
        QVERIFY(c.busy() && !c.canSubmit());
        QTRY_VERIFY_WITH_TIMEOUT(!c.busy(), 15000);
        QCOMPARE(sentBody(f, kVerifyPath), sent);
        QCOMPARE(c.resetDone(), error.isEmpty());
        QCOMPARE(c.errorText(), error);
        // The form can be submitted again after either outcome, including a successful reset.
        QVERIFY(c.canSubmit());
    }

    // A page that is gone when the answer arrives changes nothing (and does not crash).
    void answerAfterThePageClosed()
    {
        AuthFixture f;
        // The 200 ms delay keeps the answer outstanding while the first controller is deleted.
        f.server().route(kPost, kRequestPath, Reply::json(200, "{}").withDelay(200));
        auto* c = new ForgotPasswordController(f.env.services().http());
        c->setEmail(QStringLiteral("a@b.co"));
        c->sendCode();
        // Deleted with its request still in flight. The controller is on the heap so that the test
        // can choose this moment.
        delete c;
        // A second page's request gets the same delayed answer after the first one's.
        ForgotPasswordController later(f.env.services().http());
        later.setEmail(QStringLiteral("a@b.co"));
        later.sendCode();
        // This wait runs the event loop past the time the first answer is due, so a callback into
        // the deleted controller would show up here.
        QTRY_VERIFY_WITH_TIMEOUT(later.codeSent(), 15000);
        // Two requests prove that the first one really reached the server before its page went
        // away.
        QCOMPARE(f.server().count(kPost, kRequestPath), 2);
    }
};
MORVANE_TEST(PasswordResetTest)

#include "password_reset_test.moc"
