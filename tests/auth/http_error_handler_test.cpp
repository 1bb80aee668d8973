// The shared client's error handling: toasts, refresh and repeat, the single session-expiry
// sign-out, the permission toast, the reconnect offer and the brand-mismatch dialog.

#include "auth_fixture.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "services/http_error_handler.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using loopback::Reply;

namespace {

// Plain result of a request, so that a test compares values instead of catching exceptions. A
// status of 0 together with failed means that no response arrived.
struct Outcome {
    int status = 0; // of the response the caller got, or of the failure
    bool failed = false;
};

// Catches the client's HttpFailure inside the coroutine and hands it back as a value, which lets a
// test start several requests and look at each result later. The path is taken by value because
// the coroutine's frame has to own it across the co_await; the client is a reference and must
// outlive the task.
QCoro::Task<Outcome> request(DioClient& http, QString path, RequestFlags flags = {})
{
    try {
        HttpResponse response = co_await http.engine().get(path, {}, flags);
        co_return Outcome{response.statusCode, false};
    } catch (const HttpFailure& failure) {
        // A 401 answer gives {401, true}; a refused connection carries no status code and gives
        // {0, true}.
        co_return Outcome{failure.statusCode().value_or(0), true};
    }
}

// Like request(), but reports why a request failed; nullopt means that it succeeded. The options
// are moved into the coroutine, so a caller that still needs something from them, such as the
// cancel token, must use it before the call.
QCoro::Task<std::optional<FailureKind>> failureKind(DioClient& http, RequestOptions options)
{
    try {
        co_await http.engine().fetch(std::move(options));
    } catch (const HttpFailure& failure) {
        co_return failure.kind();
    }
    co_return std::nullopt;
}

// connectRecorded is passed as a plain function and cannot capture, so it reaches the test's list
// through this pointer. It is dereferenced unchecked and has to be set before the function can
// run.
QStringList* g_connected = nullptr;
// Takes the place of a real provider connection: it notes which provider was asked for and reports
// success at once.
QCoro::Task<QString> connectRecorded(QString provider)
{
    g_connected->append(provider);
    co_return QStringLiteral("success");
}

// A signed-in session with a window: context, router and dialog host available.
struct Session {
    // Declared first because the initializer of dialogs reads f.env. Members are destroyed in
    // reverse order, so the fixture also outlives the context, navigator and dialog host whose
    // addresses its services receive below.
    AuthFixture f;
    QObject context;
    RecordingNavigator navigator;
    DialogHost dialogs{f.env.services().urls()};
    Session(bool signedIn = true)
    {
        if (signedIn) {
            f.signIn();
            f.storeValidTokens();
        }
        // These three calls make the difference to a bare AuthFixture: with them a failed request
        // can show a toast, while noWindowNoToast leaves them out and gets none.
        f.env.services().setApplicationContext(&context);
        f.env.services().setNavigator(&navigator);
        f.env.services().setRootNavigator(&dialogs);
        // Gives the sign-out's own request a good answer, so that it adds no error toast or log
        // line to those the tests count.
        f.server().route(kPost, QStringLiteral("/auth/logout"), Reply::empty(204));
    }
};
} // namespace

// Most tests here script the loopback server, send one request through the shared client and then
// read the traces it left: toast titles, log lines, request counts and the sign-in state. Each
// builds its own fixture, so counts start from zero every time.
class HttpErrorHandlerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty toast column means that none may appear. The last row has the same status as the
    // "400" row, so it is the path alone that silences it.
    void genericToasts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::newRow("404") << 404 << "/tasks/1" << "Resource not found.";
        QTest::newRow("400") << 400 << "/tasks" << "Request failed. Please try again.";
        QTest::newRow("500") << 500 << "/tasks" << "Server error. Please try again later.";
        QTest::newRow("403 silent") << 403 << "/tasks" << "";
        QTest::newRow("429 silent") << 429 << "/tasks" << "";
        QTest::newRow("sign-in pages report their own") << 400 << "/oauth/verify-otp" << "";
    }
    void genericToasts()
    {
        QFETCH(int, status);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        Session s;
        // The server's message "x" matches none of the expected toasts, so a generic toast that
        // merely repeated the server's text would fail the comparison.
        s.f.server().route(kGet, path, Reply::json(status, R"({"message":"x"})"));
        const Outcome out = await(request(s.f.env.services().http(), path));
        QVERIFY(out.failed);
        QCOMPARE(out.status, status);
        // An empty text has to become an empty list: QStringList{""} would be a list with one
        // blank title and would never equal "no toasts".
        QCOMPARE(s.f.toastTitles(), toast.isEmpty() ? QStringList{} : QStringList{toast});
        // Logging does not depend on the toast: the silent rows must leave exactly one error line
        // too.
        QCOMPARE(s.f.logMatching(QStringLiteral("[ERROR] GET ")).size(), 1);
    }

    void unreachableServer()
    {
        Session s;
        EnvConfig::overrideBaseUrlsForTests(QStringLiteral("http://127.0.0.1:1"));
        // The new address is also written into the engine's options, so that this request goes to
        // the dead port and not to the fixture's server.
        s.f.env.services().http().engine().options().baseUrl = EnvConfig::apiBaseUrl();
        QVERIFY(await(request(s.f.env.services().http(), QStringLiteral("/tasks"))).failed);
        QCOMPARE(s.f.toastTitles(), QStringList{QStringLiteral("Unable to reach the server. Please try again later.")});
    }

    // The client stopped the request itself: nothing went wrong, so nothing is said.
    void cancelledRequestNoToast()
    {
        Session s;
        Reply silent;
        silent.neverRespond = true;
        s.f.server().route(kGet, QStringLiteral("/slow"), silent);
        RequestOptions options = RequestOptions::get(QStringLiteral("/slow"));
        options.cancelToken = std::make_shared<CancelToken>();
        // Armed before the options are moved away below. The token is also the timer's context
        // object, so the shot is dropped if the token has already been destroyed.
        QTimer::singleShot(50, options.cancelToken.get(), &CancelToken::cancel);
        // The route never answers, so it is the token that ends the request. Comparing the kind
        // tells this apart from a time-out, which would fail the request as well.
        QCOMPARE(await(failureKind(s.f.env.services().http(), std::move(options))), std::optional<FailureKind>(FailureKind::cancel));
        // A cancelled request is still logged as an error; it is the user who hears nothing.
        QCOMPARE(s.f.logMatching(QStringLiteral("[ERROR] GET ")).size(), 1);
        QVERIFY(s.f.toastTitles().isEmpty());
        QVERIFY(s.f.auth().isSignedIn());
    }

    // The same 500 answer produces a toast in genericToasts. Here no context, navigator or dialog
    // host is set, and the request must still fail in the normal way without one.
    void noWindowNoToast()
    {
        AuthFixture f;
        f.signIn();
        f.storeValidTokens();
        f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(500, "{}"));
        QVERIFY(await(request(f.env.services().http(), QStringLiteral("/tasks"))).failed);
        QVERIFY(f.toastTitles().isEmpty());
    }

    // The wording of a 401 decides its meaning. A message about a role says that the user is known
    // but not allowed, so a new token would not help: no refresh is sent and the session stays.
    void permission401KeepsSession()
    {
        Session s;
        s.f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(401, R"({"message":"Insufficient role for this action"})"));
        const Outcome out = await(request(s.f.env.services().http(), QStringLiteral("/tasks")));
        QVERIFY(out.failed);
        QVERIFY(s.f.auth().isSignedIn());
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/refresh")), 0);
        // Two toasts in this order: the generic one first, then the server's own message as the
        // permission toast.
        QCOMPARE(s.f.toastTitles(), (QStringList{QStringLiteral("Request failed. Please try again."),
                                                 QStringLiteral("Insufficient role for this action")}));
    }

    void expiredTokenRefreshedAndRepeated()
    {
        Session s;
        // The queued reply is used up by the first request; the standing route below answers the
        // repeat. That gives 401 and then 200 on one path.
        s.f.server().enqueue(kGet, QStringLiteral("/tasks"), Reply::json(401, R"({"error":"token_expired"})"));
        s.f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(200, "[]"));
        s.f.server().route(kPost, QStringLiteral("/auth/refresh"), Reply::json(200, R"({"access_token":"acc-2","refresh_token":"ref-2"})"));
        s.f.server().route(kGet, QStringLiteral("/auth/me"), Reply::json(200, R"({"status":"success","data":{"userId":"u1"}})"));
        const Outcome out = await(request(s.f.env.services().http(), QStringLiteral("/tasks")));
        QVERIFY(!out.failed);
        QCOMPARE(out.status, 200);
        const auto sent = s.f.server().requestsTo(kGet, QStringLiteral("/tasks"));
        QCOMPARE(sent.size(), 2);
        // The repeat must carry the token from the refresh reply. Sending the first request again
        // unchanged would still show the old one.
        QCOMPARE(sent[1].header(QStringLiteral("Authorization")), QStringLiteral("Bearer acc-2"));
        QVERIFY(s.f.toastTitles().isEmpty()); // recovered: nothing to tell
        QVERIFY(s.f.auth().isSignedIn());
    }

    // Here the 401 is a standing route, so the repeat meets it as well. The refresh itself worked,
    // which is why the session is kept and the failure is reported like an ordinary one, with no
    // second refresh.
    void repeatFailingAgainKeepsSession()
    {
        Session s;
        s.f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(401, R"({"error":"token_expired"})"));
        s.f.server().route(kPost, QStringLiteral("/auth/refresh"), Reply::json(200, R"({"access_token":"acc-2","refresh_token":"ref-2"})"));
        s.f.server().route(kGet, QStringLiteral("/auth/me"), Reply::json(200, R"({"status":"success","data":{"userId":"u1"}})"));
        QVERIFY(await(request(s.f.env.services().http(), QStringLiteral("/tasks"))).failed);
        QCOMPARE(s.f.server().count(kGet, QStringLiteral("/tasks")), 2); // repeated once only
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/refresh")), 1);
        QVERIFY(s.f.auth().isSignedIn());
        QCOMPARE(s.f.toastTitles(), QStringList{QStringLiteral("Request failed. Please try again.")});
    }

    // Five requests meet a 401 together while the refresh is failing. They have to share one
    // refresh and one sign-out instead of each starting its own.
    void failedRefreshSignsOutOnce()
    {
        Session s;
        // Raised by hand so that the loggedIn() check further down sees a real change from true to
        // false.
        s.f.env.services().authState().setAuthenticated(true);
        // A 401 without a body counts as an expired session, as the "empty" row of
        // shouldLogoutOn401_data states.
        s.f.server().route(kGet, QStringLiteral("/tasks"), Reply::empty(401));
        s.f.server().route(kPost, QStringLiteral("/auth/refresh"), Reply::json(500, "{}"));
        std::vector<QCoro::Task<Outcome>> tasks;
        // A QCoro task starts running when it is called, so all five requests are under way before
        // the next loop awaits the first.
        for (int i = 0; i < 5; ++i) tasks.push_back(request(s.f.env.services().http(), QStringLiteral("/tasks")));
        for (auto& task : tasks) QVERIFY(await(std::move(task)).failed);

        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/logout")), 1);
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/refresh")), 1);
        QCOMPARE(s.navigator.locations, QStringList{QStringLiteral("/login")});
        QCOMPARE(s.f.logMatching(QStringLiteral("[LOGOUT] reason=refresh_failed_after_401 path=/tasks")).size(), 1);
        QCOMPARE(s.f.logMatching(QStringLiteral("[SIGNOUT] reason=dio_refresh_failed_after_401")).size(), 1);
        // One "Session expired" and no generic toast for the five requests (the refresh's own
        // server error is reported as any failed request is).
        QCOMPARE(s.f.toastTitles(), (QStringList{QStringLiteral("Server error. Please try again later."), QStringLiteral("Session expired")}));
        QVERIFY(!s.f.auth().isSignedIn());
        QVERIFY(!s.f.env.services().authState().loggedIn());
        // This is asked of the class and not of one client, so a value left true here could reach
        // into the tests that follow.
        QVERIFY(!HttpErrorHandler::signOutInProgress());

        // Late 401s after the sign-out neither refresh nor sign out again.
        QVERIFY(await(request(s.f.env.services().http(), QStringLiteral("/tasks"))).failed);
        // The counts are totals since the start of the test, so 1 means that the late 401 added
        // nothing.
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/refresh")), 1);
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/logout")), 1);
    }

    // A 401 from the login path means wrong credentials, not an expired session. The failure goes
    // to the caller without a toast, and the session that was already there survives the attempt.
    void loginPath401DoesNothing()
    {
        Session s;
        s.f.server().route(kPost, QStringLiteral("/auth/login"), Reply::json(401, R"({"message":"Invalid credentials"})"));
        const bool threw = awaitThrows<HttpFailure>(s.f.auth().signInWithEmail(QStringLiteral("a@b.c"), QStringLiteral("bad")));
        QVERIFY(threw);
        QVERIFY(s.f.toastTitles().isEmpty());
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/refresh")), 0);
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/logout")), 0);
        QVERIFY(s.f.auth().isSignedIn());
    }

    // The flag silences the generic toast alone. Permission and reconnect toasts still appear,
    // because they tell the user something that the caller cannot be expected to show.
    void suppressedToast()
    {
        Session s;
        s.f.server().route(kGet, QStringLiteral("/perm"), Reply::json(401, R"({"error":"forbidden"})"));
        s.f.server().route(kGet, QStringLiteral("/oauth-x"), Reply::json(400, R"({"code":"OAUTH_EXPIRED","provider":"google"})"));
        s.f.server().route(kGet, QStringLiteral("/plain"), Reply::json(500, "{}"));
        const RequestFlags quiet{.suppressErrorToast = true};
        await(request(s.f.env.services().http(), QStringLiteral("/plain"), quiet));
        // Checked before the next two requests, since toast titles add up over the test.
        QVERIFY(s.f.toastTitles().isEmpty());
        await(request(s.f.env.services().http(), QStringLiteral("/perm"), quiet));
        await(request(s.f.env.services().http(), QStringLiteral("/oauth-x"), quiet));
        // With the flag set, the 401 gives one toast, where permission401KeepsSession gets the
        // generic one as well.
        QCOMPARE(s.f.toastTitles(), (QStringList{QStringLiteral("forbidden"), QStringLiteral("Google connection expired")}));
    }

    void reconnectOffer()
    {
        Session s;
        QStringList connected;
        g_connected = &connected;
        // Swaps the connecting step for the recorder, so that the toast's action can be followed
        // without a browser.
        s.f.auth().attachToClient(s.f.env.services().toasts(), s.f.env.services().rootValues(), &connectRecorded);
        s.f.server().route(kGet, QStringLiteral("/posts"), Reply::json(401, R"({"code":"TOKEN_REVOKED","provider":"linkedin"})"));
        s.f.server().route(kPost, QStringLiteral("/auth/refresh"), Reply::json(500, "{}"));
        QVERIFY(await(request(s.f.env.services().http(), QStringLiteral("/posts"))).failed);
        const QStringList titles = s.f.toastTitles();
        QVERIFY(!titles.isEmpty());
        // The title is built from the provider's id with its first letter raised: "linkedin"
        // becomes "Linkedin".
        QCOMPARE(titles.first(), QStringLiteral("Linkedin connection expired"));
        QVERIFY(!titles.contains(QStringLiteral("Request failed. Please try again.")));
        const quint64 id = s.f.env.services().toasts().ids().first();
        s.f.env.services().toasts().triggerAction(id, 0);
        // The action's work finishes later in the event loop, so the test waits up to two seconds
        // for the confirming toast.
        QVERIFY(QTest::qWaitFor([&] { return s.f.toastTitles().contains(QStringLiteral("Reconnected")); }, 2000));
        // The connect step gets the id as the server sent it, in lower case, not the form shown in
        // the title.
        QCOMPARE(connected, QStringList{QStringLiteral("linkedin")});
    }

    // The first row shows that the error code is matched whatever its case, and that a reply
    // without registrationBrand falls back to the name for "unknown". The last row's empty name is
    // never read, because the test returns early when no dialog is expected.
    void brandMismatchDialog_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("capitals, no brand") << QByteArray(R"({"error":"BRAND_MISMATCH"})") << BrandConfig::displayNameFor(QStringLiteral("unknown")) << true;
        QTest::newRow("morvane") << QByteArray(R"({"error":"brand_mismatch","registrationBrand":"morvane"})") << QStringLiteral("Morvane") << true;
        QTest::newRow("other 403") << QByteArray(R"({"error":"forbidden"})") << QString() << false;
    }
    void brandMismatchDialog()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        QFETCH(bool, shown);
        Session s;
        QSignalSpy spy(&s.dialogs, &DialogHost::dialogRequested);
        s.f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(403, body));
        await(request(s.f.env.services().http(), QStringLiteral("/tasks")));
        QCOMPARE(spy.count(), shown ? 1 : 0);
        if (!shown) return;
        // The signal passes the request as a QObject pointer. The cast gives null for any other
        // kind of dialog, so the check below has to come before the first use.
        auto* dialog = qobject_cast<BrandMismatchDialogRequest*>(spy.first().first().value<QObject*>());
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Wrong App"));
        QCOMPARE(dialog->body(), QStringLiteral("Your account is registered on ") + name
                                     + QStringLiteral(". Please download and use the ") + name + QStringLiteral(" app to sign in."));
        QCOMPARE(dialog->storeLabel(), QStringLiteral("Get ") + name);
        // The user cannot close this dialog, since the account has no use in this app.
        QVERIFY(!dialog->dismissible());
    }

    // Unlike the 403 case this ends the session at once: no refresh is tried, and the log names
    // the mismatch as the reason. The specific toast comes before "Session expired".
    void tokenBrandMismatch401()
    {
        Session s;
        s.f.server().route(kGet, QStringLiteral("/tasks"), Reply::json(401, R"({"error":"token_brand_mismatch"})"));
        QVERIFY(await(request(s.f.env.services().http(), QStringLiteral("/tasks"))).failed);
        QCOMPARE(s.f.toastTitles(), (QStringList{QStringLiteral("Wrong app session"), QStringLiteral("Session expired")}));
        QCOMPARE(s.f.server().count(kPost, QStringLiteral("/auth/refresh")), 0);
        QCOMPARE(s.f.logMatching(QStringLiteral("[LOGOUT] reason=token_brand_mismatch path=/tasks")).size(), 1);
        QVERIFY(!s.f.auth().isSignedIn());
    }

    // Signing out is the default for a 401: an empty body or an unknown message such as "nope"
    // leads to it. Words about roles, denied access or privileges keep the session, whether they
    // stand in the message, in the code or in a plain text body.
    void shouldLogoutOn401_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("logout");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("expired") << QByteArray(R"({"message":"Token expired"})") << true;
        QTest::newRow("no keyword") << QByteArray(R"({"message":"nope"})") << true;
        QTest::newRow("role") << QByteArray(R"({"message":"Insufficient role"})") << false;
        QTest::newRow("access denied text body") << QByteArray("Access Denied") << false;
        QTest::newRow("code privilege") << QByteArray(R"({"code":"NO_PRIVILEGE"})") << false;
    }
    // Calls the decision directly on a response built by hand, so it needs neither a server nor a
    // fixture.
    void shouldLogoutOn401()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, logout);
        HttpResponse response;
        response.statusCode = 401;
        response.data = decodeBody(body);
        QCOMPARE(HttpErrorHandler::shouldLogoutOn401(response), logout);
    }
};
MORVANE_TEST(HttpErrorHandlerTest)

#include "http_error_handler_test.moc"
