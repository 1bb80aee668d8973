/*
 * Checks the headers AiServiceClient sends with a streamed reply request: the bearer token, and
 * the two ids that mark a user acting for a leader. For each test init builds a new TestEnv and
 * stores a valid token, which has to happen before a client asks for its headers. The test then
 * registers the server's replies, drains one reply through readAiReply, and examines the requests
 * the loopback server recorded.
 */
#include "chat_service_tests.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/chat/service/ai_service_client.h"

#include <QTest>

namespace {
const QString kAiRespondPath = QStringLiteral("/conversation/respond");

void serveAiReply(TestEnv& env)
{
    env.server().route(QStringLiteral("POST"), kAiRespondPath,
                       loopback::Reply::stream({R"(data: {"metadata":{"type":"llm_token","isSynthesis":true},"text":"ok"})"
                                                "\n\ndata: [DONE]\n\n"},
                                               1));
}

// Opens a reply through the client, as a turn does, and reads it to its end: the bytes read.
QByteArray readAiReply(AiServiceClient& client)
{
    HttpHeaders auth = await(client.authHeaders());
    std::shared_ptr<HttpStream> stream = await(client.openReply(std::move(auth), "{}", std::nullopt, nullptr));
    QByteArray read;
    while (const std::optional<QByteArray> piece = await(stream->next())) read += *piece;
    return read;
}
} // namespace

void AiServiceClientTest::init()
{
    env = std::make_unique<TestEnv>();
    env->services().http().init();
    await(env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    // One hour (3600000 ms) ahead of the test clock, so the token counts as valid and no refresh
    // comes first.
    await(env->credentials().write(QStringLiteral("token_expires_at"), QString::number(env->clock().nowMs() + 3600000)));
}

void AiServiceClientTest::cleanup()
{
    env.reset();
}

// The id headers need three things: a stored leader, a session user, and a difference between the
// two. The first four rows each break one of these, and the last meets them all.
void AiServiceClientTest::delegationHeaders_data()
{
    QTest::addColumn<QString>("storedLeader"); // "<none>": no entry
    QTest::addColumn<QString>("sessionUser");  // "": no session
    QTest::addColumn<bool>("delegated");
    QTest::newRow("own workspace") << "<none>" << "u-me" << false;
    QTest::newRow("empty leader") << "" << "u-me" << false;
    QTest::newRow("leader is the user") << "u-me" << "u-me" << false;
    QTest::newRow("no session") << "l-1" << "" << false;
    QTest::newRow("acting for a leader") << "l-1" << "u-me" << true;
}

void AiServiceClientTest::delegationHeaders()
{
    QFETCH(QString, storedLeader);
    QFETCH(QString, sessionUser);
    QFETCH(bool, delegated);
    if (storedLeader != QLatin1String("<none>")) env->preferences().setString(QStringLiteral("lastLeaderId"), storedLeader);
    // The provider keeps its own copy of the id, because env still holds it after this function's
    // locals are gone.
    env->services().http().setSessionUserIdProvider([sessionUser]() -> std::optional<QString> {
        if (sessionUser.isEmpty()) return std::nullopt;
        return sessionUser;
    });
    serveAiReply(*env);
    AiServiceClient client(env->services().http());
    QVERIFY(!readAiReply(client).isEmpty());
    const loopback::Request request = env->server().requestsTo("POST", kAiRespondPath).at(0);
    QCOMPARE(request.header("X-Morvane-Effected-Id"), delegated ? QStringLiteral("l-1") : QString());
    QCOMPARE(request.header("X-Morvane-Effector-Id"), delegated ? QStringLiteral("u-me") : QString());
    QCOMPARE(request.header("Authorization"), QStringLiteral("Bearer tok-1"));
}

void AiServiceClientTest::expiredTokenIsRefreshedBeforeTheTurn()
{
    await(env->credentials().write(QStringLiteral("refresh_token"), QStringLiteral("r-1")));
    // One millisecond in the past is enough for the token to count as expired.
    await(env->credentials().write(QStringLiteral("token_expires_at"), QString::number(env->clock().nowMs() - 1)));
    env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/refresh"),
                        loopback::Reply::json(200, R"({"access_token":"tok-2","refresh_token":"r-2","expires_in":3600})"));
    serveAiReply(*env);
    AiServiceClient client(env->services().http());
    QVERIFY(!readAiReply(client).isEmpty());
    QStringList order;
    for (const loopback::Request& r : env->server().requests()) order << r.path;
    // The refresh has to reach the server first, since the reply request must already carry
    // "tok-2". Any requests after these two are left out of the comparison.
    QCOMPARE(order.mid(0, 2), (QStringList{"/auth/refresh", kAiRespondPath}));
    QCOMPARE(env->server().requestsTo("POST", kAiRespondPath).at(0).header("Authorization"), QStringLiteral("Bearer tok-2"));
}

MORVANE_TEST(AiServiceClientTest)
