/*
 * Drives the login page's controller without its view, against a loopback server, a scripted
 * browser window and a test clock. A test fills the fields, starts a sign-in, lets the event loop
 * run until the controller is no longer busy, and then compares the error text, the prompts, the
 * route and the shared sign-in state. The replies must be scripted before the sign-in starts.
 * After each finished attempt the post-auth flag has to be down again, whether the sign-in
 * succeeded, failed or stopped halfway.
 */
#include "login_controller_test.h"

#include "auth_pages_fixture.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/http_types.h"
#include "net/user_facing_error.h"
#include "services/auth_service.h"
#include "features/auth/login_controller.h"
#include "app/x_link_hijack_guard.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using loopback::Reply;

namespace {
const QString kLogin = QStringLiteral("/auth/login");

// The defaults form a valid login, for tests in which the fields do not matter. Each setter
// reports one change, so a single call stands for two formChanged signals.
void fill(LoginController& c, const QString& email = QStringLiteral("u1@example.test"), const QString& password = QStringLiteral("secret-pw"))
{
    c.setEmail(email);
    c.setPassword(password);
}

} // namespace

// The rows sit on both sides of each limit: five characters against six, a missing at sign, and an
// address that is blank once trimmed.
void LoginControllerTest::enablement_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ready") << "a@b.c" << "123456" << true;
    QTest::newRow("password of 5") << "a@b.c" << "12345" << false;
    QTest::newRow("no at sign") << "ab.c" << "123456" << false;
    QTest::newRow("blank e-mail") << "   " << "123456" << false;
    // The two fields are treated differently: the address is trimmed before it is judged, while
    // six spaces are accepted as a password.
    QTest::newRow("spaces count in the password") << " a@b.c " << "      " << true;
    // The text has six characters but eight bytes in UTF-8, because the two umlauts take two bytes
    // each. Together with the row of five characters it shows what is being counted.
    QTest::newRow("six characters, not six bytes") << "a@b.c" << QString::fromUtf8("p\xC3\xA4ssw\xC3\xB6") << true;
}
void LoginControllerTest::enablement()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    AuthPagesFixture f;
    LoginController c(f.env.services());
    // The spy has to exist before fill(), or the two signals would be missed.
    QSignalSpy changed(&c, &LoginController::formChanged);
    fill(c, email, password);
    QCOMPARE(c.canSignInWithEmail(), enabled);
    QCOMPARE(changed.count(), 2); // every keystroke tells the button
}

void LoginControllerTest::sendsTrimmedEmailAndPasswordAsTyped()
{
    AuthPagesFixture f;
    // The reply is of no interest here; a refusal simply ends the attempt so that the recorded
    // request can be read.
    f.server().route(kPost, kLogin, Reply::json(401, "{\"message\":\"no\"}"));
    LoginController c(f.env.services());
    fill(c, QStringLiteral("  u1@example.test \t"), QStringLiteral(" pass word "));
    c.signInWithEmail();
    // The controller is busy as soon as the call returns, before any reply. That turns the button
    // off although both fields are still valid.
    QVERIFY(c.busy());
    QVERIFY(!c.canSignInWithEmail());
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QCOMPARE(f.server().count(kPost, kLogin), 1);
    const Json body = requestBody(f.server().requestsTo(kPost, kLogin).first());
    QCOMPARE(body.value("email", ""), std::string("u1@example.test"));
    // Spaces may be part of a password, so it must arrive exactly as typed, while the address
    // above loses its spaces and its tab.
    QCOMPARE(body.value("password", ""), std::string(" pass word "));
}

// Calls the sign-in although the button would be off, so the controller has to check the fields
// itself. The address is checked before the password, and neither case may reach the server.
void LoginControllerTest::emptyFieldsChecked()
{
    AuthPagesFixture f;
    LoginController c(f.env.services());
    fill(c, QStringLiteral("  "), QStringLiteral("secret-pw"));
    c.signInWithEmail();
    QCOMPARE(c.errorText(), QStringLiteral("Please enter your email address"));
    fill(c, QStringLiteral("u1@example.test"), QString());
    c.signInWithEmail();
    QCOMPARE(c.errorText(), QStringLiteral("Please enter your password"));
    QVERIFY(!c.busy());
    QCOMPARE(f.server().requests().size(), 0);
}

// An empty text means that the page itself stays silent, as for the brand mismatch. A status of 0
// marks the modes in which no reply is ever received.
void LoginControllerTest::emailFailures_data()
{
    QTest::addColumn<QString>("mode"); // "reply", "silent" (no answer), "refused"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("401") << "reply" << 401 << QByteArray("{\"message\":\"bad\"}")
                         << "Invalid email or password. Please check your credentials and try again.";
    QTest::newRow("403 brand mismatch") << "reply" << 403 << QByteArray("{\"error\":\"brand_mismatch\"}") << "";
    QTest::newRow("plain 403") << "reply" << 403 << QByteArray("{\"error\":\"forbidden\"}") << "Unable to connect to server. Please try again.";
    QTest::newRow("429") << "reply" << 429 << QByteArray("{}") << "Too many login attempts. Please wait and try again.";
    QTest::newRow("503") << "reply" << 503 << QByteArray("{}") << "Service temporarily unavailable. Please try again later.";
    QTest::newRow("500") << "reply" << 500 << QByteArray("{}") << "Unable to connect to server. Please try again.";
    // A 200 answer is not enough: without a user in the body the attempt still counts as failed.
    QTest::newRow("reply without a user") << "reply" << 200 << QByteArray("{\"access_token\":\"a\"}") << "Failed to sign in. Please try again.";
    QTest::newRow("time-out") << "silent" << 0 << QByteArray() << "Connection timed out. Please check your internet connection and try again.";
    QTest::newRow("refused") << "refused" << 0 << QByteArray() << "Network error. Please check your internet connection and try again.";
}
void LoginControllerTest::emailFailures()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    AuthPagesFixture f;
    if (mode == QLatin1String("reply")) {
        f.server().route(kPost, kLogin, Reply::json(status, body));
    } else if (mode == QLatin1String("silent")) {
        Reply silent;
        silent.neverRespond = true;
        f.server().route(kPost, kLogin, silent);
        // Shortens the wait for a reply to 200 ms, so the row ends quickly and by the client's own
        // time-out.
        f.env.services().http().engine().options().receiveTimeout = std::chrono::milliseconds(200);
    } else {
        // A port nobody listens on: a closed listener's port.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // The port must be read before the listener is closed, since a closed one no longer has a
        // port to report.
        const quint16 port = closed.serverPort();
        closed.close();
        EnvConfig::overrideBaseUrlForTests(EnvConfig::authPort, QStringLiteral("http://127.0.0.1:") + QString::number(port));
    }
    LoginController c(f.env.services());
    fill(c);
    c.signInWithEmail();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QCOMPARE(c.errorText(), text);
    // These checks hold for every row: a failed login leaves nobody signed in, offers no session
    // retry and stays on the login page.
    QVERIFY(!f.env.services().authState().loggedIn());
    QVERIFY(!f.env.services().authState().postAuthInProgress());
    QVERIFY(!c.sessionRetryAvailable());
    QCOMPARE(f.location(), QStringLiteral("/login"));
}

// The rows separate text meant for the user, which is shown trimmed, from the text of other
// exceptions, which is replaced by the general message.
void LoginControllerTest::exceptionText_data()
{
    QTest::addColumn<QString>("kind"); // "user": a UserFacingError, "account": a type derived from it, "other"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user text as it stands") << "user" << "Account locked" << "Account locked";
    QTest::newRow("user text trimmed") << "user" << "  Brand not allowed " << "Brand not allowed";
    QTest::newRow("derived type") << "account" << "No account here" << "No account here";
    QTest::newRow("blank user text") << "user" << "   " << "Failed to sign in. Please try again.";
    // what() is the developer's text: a marker in it is no message for the user.
    QTest::newRow("marker in what()") << "other" << "Exception: Account locked" << "Failed to sign in. Please try again.";
}
void LoginControllerTest::exceptionText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const auto shownFor = [](const std::exception& failure) {
        return LoginController::emailFailureText(failure).value_or(QStringLiteral("<none>"));
    };
    if (kind == QLatin1String("user")) {
        // The first argument is the text for the user. The second is the developer's detail, which
        // must not appear in the result.
        QCOMPARE(shownFor(UserFacingError(text, "developer detail")), shown);
    } else if (kind == QLatin1String("account")) {
        QCOMPARE(shownFor(AccountNotProvisionedException(text)), shown);
    } else {
        QCOMPARE(shownFor(std::runtime_error(text.toStdString())), shown);
    }
}

// Each recorded pair holds the signed-in state first and the post-auth flag second. The expected
// path is (false, true), then (true, true), and finally (true, false), so there is no moment at
// which the user is signed in without the flag before the hand-over is done.
void LoginControllerTest::handOverRaisesFlagBeforeSignedIn()
{
    AuthPagesFixture f;
    f.server().route(kPost, kLogin, Reply::json(200, AuthPagesFixture::loginReply()));
    f.serveSession(true);
    LoginController c(f.env.services());
    fill(c);
    c.signInWithEmail();
    QVERIFY(f.runUntil([&] { return f.location() == QLatin1String("/dashboard"); }));
    // first() and at() need entries to read, so an empty record has to fail here.
    QVERIFY(!f.signInChanges.isEmpty());
    // The flag goes up first; the user is marked signed in under it; then it comes down.
    QCOMPARE(f.signInChanges.first(), qMakePair(false, true));
    QCOMPARE(f.signInChanges.at(1), qMakePair(true, true));
    QCOMPARE(f.signInChanges.last(), qMakePair(true, false));
    QVERIFY(f.env.services().authState().loggedIn());
    QVERIFY(!f.env.services().authState().postAuthInProgress());
    // "/login" was never left for the redirect's own choice before the page's navigation.
    QVERIFY(!f.logMatching(QStringLiteral("[ROUTER]")).join(' ').contains(QLatin1String("loggedIn=true")));
}

// Covers a login that succeeds while the session behind it cannot be loaded. Pending onboarding
// gives the user somewhere to go; otherwise the page has to offer a retry or a way to give up.
void LoginControllerTest::sessionUnavailable_data()
{
    QTest::addColumn<QString>("onboarding");
    QTest::addColumn<QString>("afterwards"); // "", "retry", "give up"
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("signedIn");
    // The page's three attempts; without onboarding to go to, the role home asks once more.
    QTest::addColumn<int>("fetches");
    QTest::newRow("onboarding pending") << "PENDING" << "" << "/onboarding/start" << true << 3;
    QTest::newRow("no home: retry loads it") << "COMPLETED" << "retry" << "/dashboard" << true << 4;
    QTest::newRow("no home: give up") << "" << "give up" << "/login" << false << 4;
}
void LoginControllerTest::sessionUnavailable()
{
    QFETCH(QString, onboarding);
    QFETCH(QString, afterwards);
    QFETCH(QString, location);
    QFETCH(bool, signedIn);
    QFETCH(int, fetches);
    AuthPagesFixture f;
    f.server().route(kPost, kLogin, Reply::json(200, AuthPagesFixture::loginReply(onboarding)));
    // Needed by the row that gives up, where the tokens are dropped and the user is signed out.
    f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::json(200, "{}"));
    // From here on the session lookup fails, although the login itself is answered with a valid
    // reply.
    f.serveSession(false);
    LoginController c(f.env.services());
    fill(c);
    c.signInWithEmail();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    // Counted before any retry, so 3 or 4 covers the first sign-in alone.
    QCOMPARE(f.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), fetches);
    // Three attempts, half a second apart: at least one second in all.
    const auto& waits = f.env.clock().requestedDelaysMs();
    // Compares the first two delays only, since later ones may be requested for other reasons. Two
    // pauses of 500 ms lie between three attempts.
    QCOMPARE(std::vector<qint64>(waits.begin(), waits.begin() + 2), (std::vector<qint64>{500, 500}));
    QVERIFY(!f.env.services().authState().postAuthInProgress());

    // The onboarding row is finished here: the user is signed in and has left the login page
    // without an error.
    if (afterwards.isEmpty()) {
        QCOMPARE(f.location(), location);
        QCOMPARE(f.env.services().authState().loggedIn(), signedIn);
        QCOMPARE(c.errorText(), QString());
        return;
    }
    // Signed in at the service, but not shown as signed in: the page says so and offers a way on.
    QCOMPARE(f.location(), QStringLiteral("/login"));
    QVERIFY(!f.env.services().authState().loggedIn());
    QVERIFY(c.sessionRetryAvailable());
    QCOMPARE(c.errorText(), QStringLiteral("I couldn't load your account. Please try again."));

    if (afterwards == QLatin1String("retry")) {
        // The session is served again before the retry. The login is not repeated, so the retry
        // has to work with the tokens already held.
        f.serveSession(true);
        c.retrySession();
        QVERIFY(f.runUntil([&] { return !c.busy(); }));
    } else {
        // Giving up must undo the half-finished login completely: both tokens, the signed-in user,
        // the retry offer and the error text.
        c.giveUpSession();
        QVERIFY(f.runUntil([&] { return !c.busy(); }));
        QVERIFY(!f.env.credentials().entries().contains(QStringLiteral("access_token"))); // tokens gone
        QVERIFY(!f.env.credentials().entries().contains(QStringLiteral("refresh_token")));
        QVERIFY(!f.auth().isSignedIn());
        QVERIFY(!c.sessionRetryAvailable());
        QCOMPARE(c.errorText(), QString());
    }
    QCOMPARE(f.location(), location);
    QCOMPARE(f.env.services().authState().loggedIn(), signedIn);
    QVERIFY(!f.env.services().authState().postAuthInProgress());
}

// Both providers share one path after the browser returns, so the rows come in pairs that differ
// in the provider and in its name in the error text. A declined X sign-in is missing here because
// xAccountSwitch covers it.
void LoginControllerTest::providerRoads_data()
{
    QTest::addColumn<bool>("x");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("location"); // "<state>" stands for the sign-in's state
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("notFound");
    QTest::newRow("x tokens") << true << "access_token=a&refresh_token=r" << "/dashboard" << true << "" << false;
    QTest::newRow("microsoft tokens") << false << "access_token=a&refresh_token=r" << "/dashboard" << true << "" << false;
    QTest::newRow("x temporary account") << true << "isTemporary=true" << "/collect-email?state=<state>&isTemporary=true" << false << "" << false;
    QTest::newRow("microsoft temporary account") << false << "isTemporary=true" << "/collect-email?state=<state>&isTemporary=true" << false << "" << false;
    QTest::newRow("x refused") << true << "error=server_error" << "/login" << false << "X sign-in failed." << false;
    QTest::newRow("microsoft refused") << false << "error=server_error" << "/login" << false << "Microsoft sign-in failed." << false;
    QTest::newRow("microsoft declined") << false << "error=access_denied" << "/login" << false << "Microsoft sign-in failed." << false;
    // This refusal gets its own notice instead of an error text, so the error column is empty and
    // the flag is set.
    QTest::newRow("account not found") << false << "error=account_not_found" << "/login" << false << "" << true;
}
void LoginControllerTest::providerRoads()
{
    QFETCH(bool, x);
    QFETCH(QString, params);
    QFETCH(QString, location);
    QFETCH(bool, signedIn);
    QFETCH(QString, error);
    QFETCH(bool, notFound);
    AuthPagesFixture f;
    f.server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"), Reply::json(200, AuthFixture::userJson()));
    f.serveSession(true);
    // The scripted window answers at once with the callback a provider would send, built from the
    // start address and the row's parameters.
    auto session = std::make_shared<ScriptedSignInWindow>([&](const QUrl& start) { return AuthPagesFixture::providerCallback(start, params); });
    f.env.services().setWebAuth(session);
    LoginController c(f.env.services());
    x ? c.signInWithX() : c.signInWithMicrosoft();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QCOMPARE(session->opened.size(), 1);
    QCOMPARE(session->opened.first().url.path(), x ? QStringLiteral("/oauth/twitter") : QStringLiteral("/oauth/microsoft-signin"));
    // The state differs from one sign-in to the next, so it is read from the address that was
    // opened. With a state of "abc" the expected route becomes
    // "/collect-email?state=abc&isTemporary=true".
    const QString state = QUrlQuery(session->opened.first().url).queryItemValue(QStringLiteral("state"));
    QCOMPARE(f.location(), QString(location).replace(QStringLiteral("<state>"), state));
    // A temporary account has left the login page but is not signed in yet; it still has to supply
    // an e-mail address.
    QCOMPARE(f.env.services().authState().loggedIn(), signedIn);
    QVERIFY(!f.env.services().authState().postAuthInProgress());
    QCOMPARE(c.errorText(), error);
    QCOMPARE(c.accountNotFoundVisible(), notFound);
    QVERIFY(!c.accountSwitchPromptVisible());
    if (notFound) {
        c.dismissAccountNotFound();
        QVERIFY(!c.accountNotFoundVisible());
    }
}

// Every window in this test answers access_denied. With a browser profile kept from before, a
// declined X sign-in leads to the question whether to switch accounts instead of an error.
void LoginControllerTest::xAccountSwitch()
{
    AuthPagesFixture f;
    QTemporaryDir profile;
    // Returns the path of a file inside the kept profile; its disappearance later proves that the
    // profile was cleared.
    const QString cookie = AuthPagesFixture::keepBrowserProfile(f.env.services(), profile.path());
    QVERIFY(!cookie.isEmpty());
    auto session = std::make_shared<ScriptedSignInWindow>([](const QUrl& start) { return AuthPagesFixture::providerCallback(start, QStringLiteral("error=access_denied")); });
    f.env.services().setWebAuth(session);
    LoginController c(f.env.services());

    // "Not now": the plain failure text.
    c.signInWithX();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QVERIFY(c.accountSwitchPromptVisible());
    // The error text waits for the user's answer, so the prompt and the text are never shown
    // together.
    QCOMPARE(c.errorText(), QString());
    c.answerAccountSwitch(false);
    QVERIFY(!c.accountSwitchPromptVisible());
    QCOMPARE(c.errorText(), QStringLiteral("X sign-in failed."));

    // "Switch account": the browser profile goes, the toast tells, X is asked again; a second
    // cancellation meanwhile shows neither the prompt nor a text.
    c.signInWithX();
    QVERIFY(f.runUntil([&] { return c.accountSwitchPromptVisible(); }));
    QCOMPARE(c.errorText(), QString());
    c.answerAccountSwitch(true);
    // The third window is the one opened by the switch: the first belongs to the attempt answered
    // with "Not now" and the second to the one just before. Waiting for the count as well keeps an
    // idle moment in between from ending the wait too early.
    QVERIFY(f.runUntil([&] { return session->opened.size() == 3 && !c.busy(); }));
    QVERIFY(!QFile::exists(cookie));
    QVERIFY(f.toastTitles().contains(QStringLiteral("Switching X account")));
    QVERIFY(!c.accountSwitchPromptVisible());
    QCOMPARE(c.errorText(), QString());

    // The prompt is free again for the next sign-in.
    c.signInWithX();
    // The switch suppressed the prompt for its own attempt only, so a new sign-in that is declined
    // has to show it again.
    QVERIFY(f.runUntil([&] { return c.accountSwitchPromptVisible(); }));
}

// One sign-in at a time: while the first is waiting, the other buttons and a second press of the
// same one must do nothing.
void LoginControllerTest::tapsIgnoredWhileBusy()
{
    AuthPagesFixture f;
    // The delay of 300 ms keeps the first attempt open while the three further calls are made.
    f.server().route(kPost, kLogin, Reply::json(401, "{}").withDelay(300));
    auto session = std::make_shared<ScriptedSignInWindow>([](const QUrl& start) { return AuthPagesFixture::providerCallback(start, QStringLiteral("access_token=a")); });
    f.env.services().setWebAuth(session);
    LoginController c(f.env.services());
    fill(c);
    c.signInWithEmail();
    QVERIFY(c.busy());
    c.signInWithX();
    c.signInWithMicrosoft();
    c.signInWithEmail();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    // No browser window opened and the login path was asked once, so the later calls were dropped
    // and not queued.
    QCOMPARE(session->opened.size(), 0);
    QCOMPARE(f.server().count(kPost, kLogin), 1);
}

// The error text stays while the other view is open and is cleared on the way back. The typed
// address and password remain, even though the password was refused.
void LoginControllerTest::forgotPasswordKeepsFields()
{
    AuthPagesFixture f;
    f.server().route(kPost, kLogin, Reply::json(401, "{}"));
    LoginController c(f.env.services());
    fill(c, QStringLiteral("u1@example.test"), QStringLiteral("wrong-pw"));
    c.signInWithEmail();
    QVERIFY(f.runUntil([&] { return !c.busy(); }));
    QVERIFY(!c.errorText().isEmpty());
    c.showForgotPassword();
    QVERIFY(c.forgotPasswordShown());
    QVERIFY(!c.errorText().isEmpty()); // unchanged while the other view shows
    c.backToLogin();
    QVERIFY(!c.forgotPasswordShown());
    QCOMPARE(c.errorText(), QString());
    QCOMPARE(c.email(), QStringLiteral("u1@example.test"));
    QCOMPARE(c.password(), QStringLiteral("wrong-pw"));
}

void LoginControllerTest::privacyLink()
{
    AuthPagesFixture f;
    QList<QUrl> opened;
    // Replaces the system's opener: the links are collected here, and the returned value tells the
    // controller whether opening worked.
    f.env.openUrlsWith([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    LoginController c(f.env.services());
    c.openPrivacyPolicy();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().scheme(), QStringLiteral("https"));
    QCOMPARE(opened.first().path(), QStringLiteral("/privacy"));
    QVERIFY(!f.toastTitles().contains(QStringLiteral("Could not open link")));

    // The same call now meets an opener that reports failure, which must lead to a toast because
    // nothing else on the page would show it.
    f.env.openUrlsWith([](const QUrl&) { return false; });
    c.openPrivacyPolicy();
    QVERIFY(f.toastTitles().contains(QStringLiteral("Could not open link")));
}

MORVANE_TEST(LoginControllerTest)
