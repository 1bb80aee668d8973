/*
 * Runs the HTTP client against an in-process server and checks what reaches the wire, the
 * credential store and the log. Each test seeds the store and the preferences, scripts the
 * server's replies, sends a request and then reads back the recorded requests, the stored entries
 * or the log lines. Token expiry is measured on the test environment's clock, so the seeded expiry
 * decides whether a refresh comes before a request. The remaining tests call the client's helpers
 * for URLs, headers and log text directly, without sending anything.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/file_logger.h"

#include <QTest>

#include <vector>

using namespace std::chrono_literals;

namespace {

// An empty access or refresh token is not written at all, so its key stays absent instead of
// holding an empty text. The expiry is always written, in milliseconds on the same scale as the
// clock's nowMs(). The strings are taken by value so that they live in the coroutine across its
// suspensions; the store is a reference and must outlive the task.
QCoro::Task<void> storeTokens(CredentialStore& store, QString access, QString refresh, qint64 expiresAt)
{
    if (!access.isEmpty()) co_await store.write(QStringLiteral("access_token"), access);
    if (!refresh.isEmpty()) co_await store.write(QStringLiteral("refresh_token"), refresh);
    co_await store.write(QStringLiteral("token_expires_at"), QString::number(expiresAt));
}

// Starts n GET requests at once and returns their status codes in the order they were started.
QCoro::Task<std::vector<int>> fetchMany(DioClient& http, int n, QString path)
{
    // A QCoro task starts running when it is created, so the first loop puts all requests in
    // flight before the second one waits for any of them. Awaiting inside the first loop would
    // send them one by one, and nothing would be concurrent.
    std::vector<QCoro::Task<HttpResponse>> tasks;
    for (int i = 0; i < n; ++i) tasks.push_back(http.engine().get(path));
    std::vector<int> statuses;
    for (auto& t : tasks) statuses.push_back((co_await std::move(t)).statusCode);
    co_return statuses;
}

} // namespace

// Holds one environment per test or data row, so stored tokens, preferences, routes and recorded
// requests do not carry over from one to the next.
class DioClientTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Goes through env, so it can be used only between init() and cleanup().
    DioClient& http() { return env->services().http(); }

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row.
    void init()
    {
        env = std::make_unique<TestEnv>();
        http().init();
        // A default answer for /tasks under any method, so a test needs a route of its own only
        // for other paths and for the refresh.
        env->server().route(QStringLiteral("*"), QStringLiteral("/tasks"), loopback::Reply::json(200, R"({"status":"ok"})"));
    }
    // QtTest runs this after a failed test as well, so the server and client of one row are gone
    // before the next row begins.
    void cleanup()
    {
        env.reset();
    }

    // An empty authBase means that the base URL is not overridden; those rows expect a relative
    // path or an address that was already absolute.
    void urlBuilding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("authBase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("api path stays relative") << "tasks" << int(MicroserviceHost::api) << "" << "/tasks";
        // The scheme is recognised whatever its case, and the address is returned untouched,
        // capitals included.
        QTest::newRow("absolute in capitals") << "HTTPS://x.example/a" << int(MicroserviceHost::auth) << "" << "HTTPS://x.example/a";
        QTest::newRow("websocket url") << "wss://x.example/ws" << int(MicroserviceHost::ai) << "" << "wss://x.example/ws";
        // The slash of the base and the slash of the path become one; the next row has neither,
        // and one is put in.
        QTest::newRow("auth base with trailing slash") << "/x" << int(MicroserviceHost::auth) << "http://auth.test/" << "http://auth.test/x";
        QTest::newRow("auth base and bare path") << "x" << int(MicroserviceHost::auth) << "http://auth.test" << "http://auth.test/x";
    }
    void urlBuilding()
    {
        QFETCH(QString, path);
        QFETCH(int, host);
        QFETCH(QString, authBase);
        QFETCH(QString, expected);
        if (!authBase.isEmpty()) EnvConfig::overrideBaseUrlForTests(EnvConfig::authPort, authBase);
        QCOMPARE(DioClient::url(path, static_cast<MicroserviceHost>(host)), expected);
    }

    // A token counts as expired ten seconds before its real expiry: with 5 s left it is already
    // expired, with 11 s left it is still good.
    void expiryIsTenSecondsEarly_data()
    {
        QTest::addColumn<qint64>("aheadMs");
        QTest::addColumn<bool>("expired");
        QTest::newRow("5 s ahead") << qint64(5000) << true;
        QTest::newRow("11 s ahead") << qint64(11000) << false;
        QTest::newRow("in the past") << qint64(-1) << true;
    }
    void expiryIsTenSecondsEarly()
    {
        QFETCH(qint64, aheadMs);
        QFETCH(bool, expired);
        // The expiry is set relative to the environment's clock, the one the client compares it
        // with.
        await(storeTokens(env->credentials(), QStringLiteral("a"), QStringLiteral("r"), env->clock().nowMs() + aheadMs));
        QCOMPARE(await(http().isAccessTokenExpired()), expired);
    }

    // Without a readable expiry the client cannot tell whether the token still works, so it
    // assumes that it does not. Both ways are covered: first the key is absent, then it holds a
    // text that is not a number.
    void missingOrUnreadableExpiryCountsAsExpired()
    {
        QVERIFY(await(http().isAccessTokenExpired()));
        // Checked before the second case runs, because it looks at the last line of the log.
        QVERIFY(env->logLines().last().endsWith(
            "[TOKEN_REFRESH] _isAccessTokenExpired: expiresAtStr=NULL, assuming expired"));
        await(env->credentials().write(QStringLiteral("token_expires_at"), QStringLiteral("soon")));
        QVERIFY(await(http().isAccessTokenExpired()));
    }

    // Sends an ordinary request and one that skips the auth step. Both must carry the client type
    // and the brand, while the bearer is added to the first one only.
    void headersOnEveryRequest()
    {
        // With an hour left on the token neither request has a reason to refresh, which the last
        // check relies on.
        await(storeTokens(env->credentials(), QStringLiteral("tok"), QStringLiteral("r"), env->clock().nowMs() + 3600000));
        await(http().engine().get(QStringLiteral("/tasks")));
        RequestOptions skip = RequestOptions::get(QStringLiteral("/tasks"));
        skip.flags.skipAuthInterceptor = true;
        skip.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer own"));
        await(http().engine().fetch(skip));
        const auto requests = env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/tasks"));
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok"));
        for (const auto& r : requests) {
            QCOMPARE(r.header(QStringLiteral("x-client-type")), QStringLiteral("MOBILE"));
            QCOMPARE(r.header(QStringLiteral("X-Brand")), BrandConfig::brandCode());
        }
        // The client adds no bearer to a skip-auth request; the caller's own header stays.
        QCOMPARE(requests[1].header(QStringLiteral("Authorization")), QStringLiteral("Bearer own"));
        QVERIFY(env->server().count(QStringLiteral("POST"), QStringLiteral("/auth/refresh")) == 0);
    }

    // Ten requests find the same expired token. The first refresh has to serve them all: one POST
    // goes out, and each request then leaves with the new token.
    void concurrentRequestsShareOneRefresh()
    {
        await(storeTokens(env->credentials(), QStringLiteral("old"), QStringLiteral("r1"), env->clock().nowMs() - 1000));
        // The delay keeps the refresh open while the other requests arrive, so they have to join
        // it. With an immediate answer the test could pass without any sharing.
        env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                            loopback::Reply::json(200, R"({"access_token":"new","refresh_token":"r2","expires_in":3600})")
                                .withDelay(150));
        const auto statuses = await(fetchMany(http(), 10, QStringLiteral("/tasks")));
        QCOMPARE(statuses, std::vector<int>(10, 200));
        QCOMPARE(env->server().count(QStringLiteral("POST"), QStringLiteral("/auth/refresh")), 1);
        const auto refresh = env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/auth/refresh")).first();
        QCOMPARE(refresh.body, QByteArray(R"({"refresh_token":"r1"})"));
        QCOMPARE(refresh.header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
        // The refresh request itself goes out without a bearer; the old token would be of no use
        // there.
        QVERIFY(!refresh.hasHeader(QStringLiteral("Authorization")));
        const auto requests = env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/tasks"));
        QCOMPARE(requests.size(), 10);
        for (const auto& r : requests) QCOMPARE(r.header(QStringLiteral("Authorization")), QStringLiteral("Bearer new"));
        // The server handed out a new refresh token, and it has replaced r1 in the store.
        QCOMPARE(env->credentials().entries().value(QStringLiteral("refresh_token")), QStringLiteral("r2"));
    }

    // The refreshToken column is what the store must hold afterwards, on failure too. In the
    // failing row expiresInSeconds is not looked at, hence the -1.
    void refreshReplyShapes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<qint64>("expiresInSeconds");
        QTest::newRow("no refresh token keeps the old one")
            << QByteArray(R"({"access_token":"a2","expires_in":60})") << true << "r1" << qint64(60);
        // 86400 seconds is the 24 hours assumed when the reply names no lifetime.
        QTest::newRow("no expires_in means a day")
            << QByteArray(R"({"access_token":"a2","refresh_token":"r2"})") << true << "r2" << qint64(86400);
        // A reply without an access token is refused as a whole, even with status 200: its r2 is
        // not stored and r1 stays.
        QTest::newRow("no access token fails") << QByteArray(R"({"refresh_token":"r2"})") << false << "r1" << qint64(-1);
    }
    void refreshReplyShapes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, refreshToken);
        QFETCH(qint64, expiresInSeconds);
        await(storeTokens(env->credentials(), QStringLiteral("a1"), QStringLiteral("r1"), 0));
        env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), loopback::Reply::json(200, reply));
        QCOMPARE(await(http().attemptTokenRefresh()), ok);
        const auto entries = env->credentials().entries();
        QCOMPARE(entries.value(QStringLiteral("refresh_token")), refreshToken);
        if (ok) {
            QCOMPARE(entries.value(QStringLiteral("access_token")), QStringLiteral("a2"));
            // The lifetime comes in seconds and is stored as a moment in milliseconds: 60 becomes
            // now + 60000. The exact comparison needs the environment's clock to stand still
            // between the refresh and this line.
            QCOMPARE(entries.value(QStringLiteral("token_expires_at")).toLongLong(),
                     env->clock().nowMs() + expiresInSeconds * 1000);
        } else {
            QCOMPARE(entries.value(QStringLiteral("access_token")), QStringLiteral("a1"));
        }
    }

    // A 401 from the refresh endpoint ends the session: the access token, the refresh token and
    // the expiry are removed together. Other entries of the store stay, which user_id stands for
    // here.
    void refreshRejectedDeletesAllTokens()
    {
        await(storeTokens(env->credentials(), QStringLiteral("a1"), QStringLiteral("r1"), 0));
        await(env->credentials().write(QStringLiteral("user_id"), QStringLiteral("u1")));
        env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                            loopback::Reply::json(401, R"({"message":"expired"})"));
        QVERIFY(!await(http().attemptTokenRefresh()));
        const auto entries = env->credentials().entries();
        QVERIFY(!entries.contains(QStringLiteral("access_token")));
        QVERIFY(!entries.contains(QStringLiteral("refresh_token")));
        QVERIFY(!entries.contains(QStringLiteral("token_expires_at")));
        QCOMPARE(entries.value(QStringLiteral("user_id")), QStringLiteral("u1"));
        // Exactly one line, so the failure is reported once.
        QVERIFY(env->logLines().filter("[TOKEN_REFRESH] FAILED: status=401 type=badResponse").size() == 1);
    }

    // With an empty store the attempt gives false before anything is sent, and the log says why.
    void refreshWithoutRefreshTokenAborts()
    {
        QVERIFY(!await(http().attemptTokenRefresh()));
        QCOMPARE(env->server().count(QStringLiteral("POST"), QStringLiteral("/auth/refresh")), 0);
        QVERIFY(env->logLines().last().endsWith("[TOKEN_REFRESH] ABORT: no refresh_token in storage"));
    }

    // A call that carries no token (a sign-in: nothing stored yet) has nothing to refresh and
    // goes out as it is; a stored token past its expiry is refreshed first.
    void proactiveRefreshOnlyForStoredTokens_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<QString>("sentToken");
        QTest::newRow("nothing stored") << "" << "" << 0 << "";
        // A refresh token alone does not start a refresh; it takes a stored access token that has
        // expired.
        QTest::newRow("refresh token only") << "" << "r1" << 0 << "";
        QTest::newRow("expired token") << "old" << "r1" << 1 << "Bearer new";
    }
    void proactiveRefreshOnlyForStoredTokens()
    {
        QFETCH(QString, access);
        QFETCH(QString, refresh);
        QFETCH(int, refreshes);
        QFETCH(QString, sentToken);
        // No expiry is written in any row, so the "expired token" row counts as expired through
        // the missing value.
        if (!access.isEmpty()) await(env->credentials().write(QStringLiteral("access_token"), access));
        if (!refresh.isEmpty()) await(env->credentials().write(QStringLiteral("refresh_token"), refresh));
        env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                            loopback::Reply::json(200, R"({"access_token":"new","expires_in":3600})"));
        await(http().engine().get(QStringLiteral("/tasks")));
        QCOMPARE(env->server().count(QStringLiteral("POST"), QStringLiteral("/auth/refresh")), refreshes);
        QCOMPARE(env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/tasks")).first().header(QStringLiteral("Authorization")),
                 sentToken);
        // Even the expiry check must not have run, since it would log its own line about the
        // missing expiry.
        if (refreshes == 0) QVERIFY(env->logLines().filter("[TOKEN_REFRESH]").isEmpty());
        QCOMPARE(env->logLines().filter("[DIO_REQ] path=/tasks token_present=").size(), 1);
    }

    // A refresh that fails with a 500 does not stop the request, which goes out with the stale
    // token and leaves the decision to the server. Unlike after a 401, the stored token is kept.
    void failedProactiveRefreshStillSendsTheRequest()
    {
        await(storeTokens(env->credentials(), QStringLiteral("stale"), QStringLiteral("r1"), 0));
        env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"), loopback::Reply::json(500, "{}"));
        QCOMPARE(await(http().engine().get(QStringLiteral("/tasks"))).statusCode, 200);
        QCOMPARE(env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/tasks")).first().header(QStringLiteral("Authorization")),
                 QStringLiteral("Bearer stale"));
    }

    // The headers are added only when a session user is known, the leader is set and is someone
    // else, and the path is not one of the excluded ones. Each of the later rows breaks exactly
    // one of these conditions.
    void delegationHeaders_data()
    {
        QTest::addColumn<QString>("sessionUser");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("added");
        QTest::newRow("acting for a leader") << "u1" << "L9" << "/tasks" << true;
        QTest::newRow("own workspace") << "u1" << "u1" << "/tasks" << false;
        QTest::newRow("empty leader") << "u1" << "" << "/tasks" << false;
        QTest::newRow("no session context") << "" << "L9" << "/tasks" << false;
        QTest::newRow("auth path") << "u1" << "L9" << "/auth/me" << false;
        QTest::newRow("oauth path") << "u1" << "L9" << "/oauth/google" << false;
        QTest::newRow("ai consent") << "u1" << "L9" << "/user/ai-consent" << false;
    }
    void delegationHeaders()
    {
        QFETCH(QString, sessionUser);
        QFETCH(QString, leader);
        QFETCH(QString, path);
        QFETCH(bool, added);
        await(storeTokens(env->credentials(), QStringLiteral("tok"), QStringLiteral("r"), env->clock().nowMs() + 3600000));
        // The client keeps this function until cleanup(), after the test's locals are gone, so the
        // user id is captured by value.
        http().setSessionUserIdProvider([sessionUser]() -> std::optional<QString> {
            if (sessionUser.isEmpty()) return std::nullopt;
            return sessionUser;
        });
        // The leader being acted for is read from this preference.
        env->preferences().setString(QStringLiteral("lastLeaderId"), leader);
        env->server().route(QStringLiteral("GET"), path, loopback::Reply::json(200, "{}"));
        await(http().engine().get(path));
        const auto r = env->server().requests().last();
        QCOMPARE(r.hasHeader(QStringLiteral("X-Morvane-Effected-Id")), added);
        // The two headers go together: Effected names the leader and Effector the user who acts.
        QCOMPARE(r.hasHeader(QStringLiteral("X-Morvane-Effector-Id")), added);
        if (added) {
            QCOMPARE(r.header(QStringLiteral("X-Morvane-Effected-Id")), leader);
            QCOMPARE(r.header(QStringLiteral("X-Morvane-Effector-Id")), sessionUser);
        }
    }

    // The stored token is valid for another hour, so only the foreign host can be the reason for
    // the missing bearer.
    void otherHostsGetNoCredentials()
    {
        await(storeTokens(env->credentials(), QStringLiteral("tok"), QStringLiteral("r"), env->clock().nowMs() + 3600000));
        loopback::Server foreign;
        // Port 0 lets the system choose a free port.
        QVERIFY(foreign.listen(0));
        foreign.route(QStringLiteral("GET"), QStringLiteral("/file"), loopback::Reply::text(200, "bytes"));
        const QString url = QStringLiteral("http://localhost:") + QString::number(foreign.port()) + QStringLiteral("/file");
        QCOMPARE(await(http().engine().get(url)).bytes, QByteArray("bytes"));
        QVERIFY(!foreign.requests().first().hasHeader(QStringLiteral("Authorization")));
    }

    // A request sent through a client that goes before its answer comes still ends in that
    // answer, and the client's credentials went with it while it was there.
    void aRequestOutlivesItsClient()
    {
        auto credentials = std::make_shared<MemoryCredentialStore>();
        // No refresh token is stored, and the expiry is an hour away, so the request goes out
        // without a refresh first.
        await(storeTokens(*credentials, QStringLiteral("own"), QString(), env->clock().nowMs() + 3600000));
        // The environment owns the clock. The empty deleter lets the client hold it as a shared
        // pointer without ever deleting it.
        std::shared_ptr<Clock> clock(&env->clock(), [](Clock*) {});
        // A client of the test's own, because the one inside the environment cannot be destroyed
        // separately.
        auto client = std::make_unique<DioClient>(nullptr, credentials, [this]() -> PreferenceStore& { return env->preferences(); }, clock,
                                                  env->services().fileLog());
        client->init();
        QCoro::Task<HttpResponse> sending = client->send(RequestOptions::get(QStringLiteral("/tasks")));
        // Waits until the server has the request, so its headers were made while the client still
        // existed. Resetting earlier could destroy the client before anything was sent.
        QVERIFY(env->server().waitForRequests(1));
        client.reset();
        // The task is the only thing left to wait on; the answer must come through it although the
        // client is gone.
        QCOMPARE(await(std::move(sending)).statusCode, 200);
        QCOMPARE(env->server().requests().first().header(QStringLiteral("Authorization")), QStringLiteral("Bearer own"));
        // Its response line still reaches the log the client was made with.
        QCOMPARE(env->logLines().filter(QStringLiteral("[RESPONSE] GET ")).filter(QStringLiteral("/tasks - 200")).size(), 1);
    }

    // The one rule for a request's credentials: a token only when there is one, delegation
    // except on sign-in paths, nothing at all for another host.
    void authHeadersFor_data()
    {
        QTest::addColumn<QString>("url"); // "<ai>", "<api>", "<auth>": that base URL
        QTest::addColumn<QString>("token"); // "<none>": no token
        QTest::addColumn<QString>("authorization"); // "<none>": no header
        QTest::addColumn<bool>("delegated");
        QTest::newRow("AI service") << "<ai>/conversation/respond" << "tok" << "Bearer tok" << true;
        QTest::newRow("relative path") << "/tasks" << "tok" << "Bearer tok" << true;
        // Delegation does not depend on the token: without one the leader headers are still added.
        QTest::newRow("no token") << "<api>/tasks" << "<none>" << "<none>" << true;
        QTest::newRow("empty token") << "<api>/tasks" << "" << "<none>" << true;
        // A sign-in path on an own host keeps its bearer and loses only the delegation headers.
        QTest::newRow("sign-in path") << "<auth>/auth/logout" << "tok" << "Bearer tok" << false;
        QTest::newRow("other host") << "https://files.example/a.pdf" << "tok" << "<none>" << false;
    }
    void authHeadersFor()
    {
        QFETCH(QString, url);
        QFETCH(QString, token);
        QFETCH(QString, authorization);
        QFETCH(bool, delegated);
        // QtTest builds the rows before init() has made the row's environment, so they name the
        // base URLs by markers that are replaced here.
        url.replace(QStringLiteral("<ai>"), EnvConfig::aiBaseUrl())
            .replace(QStringLiteral("<api>"), EnvConfig::apiBaseUrl())
            .replace(QStringLiteral("<auth>"), EnvConfig::authBaseUrl());
        http().setSessionUserIdProvider([]() -> std::optional<QString> { return QStringLiteral("u-me"); });
        env->preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("l-1"));
        // "No token" and "an empty token" are different inputs, and neither may produce an
        // Authorization header.
        const std::optional<QString> given = token == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(token);
        const HttpHeaders headers = http().authHeaders(QUrl(url), given);
        // A missing header is turned into the marker, so that it cannot be mistaken for one that
        // is present but empty.
        QCOMPARE(headers.contains(QStringLiteral("Authorization")) ? headers.value(QStringLiteral("Authorization")) : QStringLiteral("<none>"),
                 authorization);
        QCOMPARE(headers.value(QStringLiteral("X-Morvane-Effected-Id")), delegated ? QStringLiteral("l-1") : QString());
        QCOMPARE(headers.value(QStringLiteral("X-Morvane-Effector-Id")), delegated ? QStringLiteral("u-me") : QString());
    }

    // One secret key anywhere in the body, inside an object or a list, drops the whole body from
    // the log line, not just that value. On a sign-in path the body is dropped whatever its keys
    // are: the e-mail row has no secret key.
    void requestLogLines_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("secret key at depth") << "/tasks" << QByteArray(R"({"a":{"apiKey":"s"}})") << "";
        QTest::newRow("secret in a list") << "/tasks" << QByteArray(R"({"a":[{"password":"p"}]})") << "";
        QTest::newRow("sign-in path") << "/auth/login" << QByteArray(R"({"email":"a@b.c"})") << "";
        QTest::newRow("plain body") << "/tasks" << QByteArray(R"({"title":"x"})") << R"( [Data: {"title":"x"}])";
    }
    void requestLogLines()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, suffix);
        RequestOptions o = RequestOptions::post(path);
        o.jsonBody = json::parse(body).value_or(Json::object());
        // The options are passed to bodySuffix without being sent, so the address is resolved by
        // hand.
        o.uri = http().engine().resolve(o);
        QCOMPARE(DioClient::bodySuffix(o), suffix);
    }

    // The limit is inclusive: a text of 200 characters is logged whole, and one of 201 is cut to
    // its first 200 with "..." after it.
    void bodyCutAt200Characters()
    {
        RequestOptions o = RequestOptions::post(QStringLiteral("/tasks"));
        // {"a":"xxx…"} with the value sized so that the whole text has 200 or 201 characters.
        for (int length : {200, 201}) {
            // The text around the value, {"a":""}, takes 8 characters, so a length of 200 needs
            // 192 times x and 201 needs 193. The size check below guards this sum.
            o.jsonBody = Json{{"a", std::string(static_cast<std::size_t>(length - 8), 'x')}};
            const QString text = json::dumpQ(*o.jsonBody);
            QCOMPARE(text.size(), length);
            const QString suffix = DioClient::bodySuffix(o);
            if (length == 200) QCOMPARE(suffix, QStringLiteral(" [Data: ") + text + QStringLiteral("]"));
            else QCOMPARE(suffix, QStringLiteral(" [Data: ") + text.left(200) + QStringLiteral("...]"));
        }
    }

    // First the helper alone, then a real request, whose lines in the log must not show the value
    // either.
    void secretsInUrlsAreRedacted()
    {
        // The values of token, X-Amz-Signature, code and state are replaced, while page and q
        // stay. The %26 in q must remain encoded, or it would read as a separator between
        // parameters.
        const QUrl url(QStringLiteral("http://h/x?token=abc&page=2&X-Amz-Signature=zz&code=1234&state=s&q=a%26b"));
        QCOMPARE(DioClient::redactedUrl(url),
                 QStringLiteral("http://h/x?token=[REDACTED]&page=2&X-Amz-Signature=[REDACTED]&code=[REDACTED]&state=[REDACTED]&q=a%26b"));
        env->server().route(QStringLiteral("GET"), QStringLiteral("/dl"), loopback::Reply::json(200, "{}"));
        await(http().engine().get(QStringLiteral("/dl"), {{QStringLiteral("sig"), QStringLiteral("secret")}}));
        const QStringList lines = env->logLines();
        QVERIFY(lines.filter("secret").isEmpty());
        // The port differs from run to run, so it is matched as digits; the $ makes sure that
        // nothing follows the redacted value.
        QVERIFY(!lines.filter(QRegularExpression(R"(\[REQUEST\] GET http://127\.0\.0\.1:\d+/dl\?sig=\[REDACTED\]$)")).isEmpty());
        QVERIFY(!lines.filter(QRegularExpression(R"(\[RESPONSE\] GET http://127\.0\.0\.1:\d+/dl\?sig=\[REDACTED\] - 200$)")).isEmpty());
        // This line names the path without its query, and nothing is stored in this test, so no
        // token is present.
        QVERIFY(!lines.filter("[DIO_REQ] path=/dl token_present=false").isEmpty());
    }

    void queryValuesAreEncoded()
    {
        env->server().route(QStringLiteral("GET"), QStringLiteral("/search"), loopback::Reply::json(200, "{}"));
        // Sent unencoded, the & would start a second parameter and the # would cut off the rest as
        // a fragment.
        await(http().engine().get(QStringLiteral("/search"), {{QStringLiteral("q"), QStringLiteral("a&b=c #d")}}));
        const auto r = env->server().requests().last();
        QCOMPARE(r.queryValue(QStringLiteral("q")), QStringLiteral("a&b=c #d"));
        // One item proves that the & stayed inside the value.
        QCOMPARE(r.query.queryItems().size(), 1);
    }
};

MORVANE_TEST(DioClientTest)

#include "dio_client_test.moc"
