// The local backend's chat turn at its routes: what a turn is refused for, an interrupt answered
// once per backend, and a long task's run on the backend's clock.

#include "support/test_main.h"

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Splits the target into the path and query fields as well as keeping it whole. The default
// authorization carries a bearer token, so a caller passes its own only to test refusals.
loopback::Request chatAreaRequest(const QString& method, const QString& target, const QByteArray& body,
                                  const QByteArray& authorization = "Bearer local-token")
{
    loopback::Request request;
    request.method = method;
    request.target = target;
    const QUrl url(target);
    request.path = url.path();
    request.query = QUrlQuery(url.query());
    request.body = body;
    // Null and empty differ here: QByteArray() leaves the header out altogether, while a value
    // such as "Bearer " is sent as it stands.
    if (!authorization.isNull()) request.headers.append({"Authorization", authorization});
    return request;
}

// A reply's bytes, its streamed pieces joined.
QByteArray chatAreaBytes(const loopback::Reply& reply)
{
    QByteArray bytes = reply.body;
    for (const loopback::Chunk& chunk : reply.chunks) bytes += chunk.data;
    return bytes;
}

// Hands the request straight to the backend's "ai" service. When that gives no reply, the caller
// gets an empty one made with 0 rather than a dereferenced empty optional, and its check for a
// status such as 200 or 409 fails.
loopback::Reply chatAreaAnswer(LocalBackend& backend, const loopback::Request& request)
{
    const std::optional<loopback::Reply> reply = backend.answerHere(QStringLiteral("ai"), request);
    return reply ? *reply : loopback::Reply::empty(0);
}

// Sends one turn with the default token. Turns that belong together must go to the same backend
// object, with the ids from the earlier reply copied into the body.
loopback::Reply chatAreaTurn(LocalBackend& backend, const nlohmann::json& body)
{
    return chatAreaAnswer(backend, chatAreaRequest(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                                                   QByteArray::fromStdString(body.dump())));
}

// Gives the whole of the first match, or an empty string when there is none, so callers check for
// empty before they rely on an id.
QString chatAreaFirst(const QByteArray& stream, const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromUtf8(stream)).captured(0);
}

// True only for a 200 reply whose data says active; a refusal, a body that is not a JSON object
// and a missing "active" field all give false.
bool chatAreaRunActive(LocalBackend& backend, const QString& conversationId)
{
    const loopback::Reply reply = chatAreaAnswer(
        backend, chatAreaRequest(QStringLiteral("GET"), QStringLiteral("/conversation/%1/run-status").arg(conversationId), {}));
    // With exceptions turned off, a body that cannot be parsed becomes a discarded value. That is
    // no object, so the check below stops before it looks up a key.
    const auto body = nlohmann::json::parse(reply.body.toStdString(), nullptr, false);
    return reply.status == 200 && body.is_object() && body["data"].value("active", false);
}

} // namespace

// Each test function builds its own LocalBackend, and does so again for each data row, so answered
// interrupts and running tasks do not carry over from one row to the next.
class ChatAreaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedTurns_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The 401 rows carry a valid body and the 400 rows a bearer token, so each row has a
        // single reason to be refused.
        QTest::newRow("no token") << QByteArray() << QByteArray(R"({"command":"hi"})") << 401;
        QTest::newRow("a bearer without a token") << QByteArray("Bearer ") << QByteArray(R"({"command":"hi"})") << 401;
        QTest::newRow("another scheme") << QByteArray("Basic abc") << QByteArray(R"({"command":"hi"})") << 401;
        QTest::newRow("a body that is not JSON") << QByteArray("Bearer t") << QByteArray("hi") << 400;
        QTest::newRow("a JSON body that is no object") << QByteArray("Bearer t") << QByteArray("[1]") << 400;
    }
    void refusedTurns()
    {
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        LocalBackend backend;
        const loopback::Reply reply
            = chatAreaAnswer(backend, chatAreaRequest(QStringLiteral("POST"), QStringLiteral("/conversation/respond"), body, authorization));
        QCOMPARE(reply.status, status);
        // A refusal comes as a plain reply: no piece of a stream may have been produced before it.
        QVERIFY(reply.chunks.isEmpty());
    }

    // The second answer to one interrupt is refused, whatever it says; another interrupt, or the
    // same id in another backend, is answered.
    void anInterruptIsAnsweredOnce_data()
    {
        QTest::addColumn<QString>("second"); // the second answer's command
        QTest::addColumn<bool>("sameInterrupt");
        QTest::addColumn<bool>("sameBackend");
        QTest::addColumn<int>("status");
        QTest::newRow("the approval again") << "HITL_ACTION::APPROVE" << true << true << 409;
        QTest::newRow("a refusal after it") << "HITL_ACTION::REJECT" << true << true << 409;
        // The empty command also makes the test add a resume event to the second answer.
        QTest::newRow("an answer with its resume event") << "" << true << true << 409;
        QTest::newRow("another interrupt") << "HITL_ACTION::APPROVE" << false << true << 200;
        QTest::newRow("the same id in another backend") << "HITL_ACTION::APPROVE" << true << false << 200;
    }
    void anInterruptIsAnsweredOnce()
    {
        QFETCH(QString, second);
        QFETCH(bool, sameInterrupt);
        QFETCH(bool, sameBackend);
        QFETCH(int, status);
        LocalBackend backend;
        // This command makes the backend ask for approval; its stream must hold both the
        // conversation id and the interrupt id used below.
        const loopback::Reply asked = chatAreaTurn(backend, {{"command", "Set me a goal"}});
        QCOMPARE(asked.status, 200);
        const QString conversation = chatAreaFirst(chatAreaBytes(asked), "local-conversation-\\d+");
        const QString interrupt = chatAreaFirst(chatAreaBytes(asked), "local-interrupt-\\d+");
        QVERIFY(!conversation.isEmpty() && !interrupt.isEmpty());
        const nlohmann::json approval{{"command", "HITL_ACTION::APPROVE"},
                                      {"conversationId", conversation.toStdString()},
                                      {"interruptId", interrupt.toStdString()},
                                      {"isInterruptResponse", true}};
        const loopback::Reply first = chatAreaTurn(backend, approval);
        QCOMPARE(first.status, 200);
        QVERIFY(chatAreaBytes(first).contains("data: [DONE]"));

        // Starts from a copy of the approval, so the second answer differs from the first only in
        // what the row changes.
        nlohmann::json again = approval;
        again["command"] = second.toStdString();
        if (second.isEmpty()) again["resumeEvent"] = {{"kind", "answer-question-v1"}};
        // The conversation id stays the same, so the 200 expected here shows that one answered
        // interrupt does not block others in its conversation.
        if (!sameInterrupt) again["interruptId"] = "local-interrupt-other";
        // This backend never issued the interrupt, yet the row expects 200: the record of answered
        // interrupts belongs to one backend object.
        LocalBackend other;
        const loopback::Reply reply = chatAreaTurn(sameBackend ? backend : other, again);
        QCOMPARE(reply.status, status);
        if (status == 409) {
            QCOMPARE(reply.body, QByteArray(R"({"message":"This interrupt was already answered."})"));
            QVERIFY(reply.chunks.isEmpty());
        } else {
            QVERIFY(chatAreaBytes(reply).contains("data: [DONE]"));
        }
    }

    // A long task's run stays active for 20 s of the backend's time after its stream, unless
    // it is stopped.
    void aLongTaskRunsOnTheBackendsClock()
    {
        QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-02T09:00:00Z"), Qt::ISODate);
        LocalBackend backend;
        // The clock reads the local variable by reference, so assigning to now moves the backend's
        // time without any waiting. The variable is declared before the backend and so outlives
        // it.
        backend.setNow([&now] { return now; });
        const QString first = chatAreaFirst(chatAreaBytes(chatAreaTurn(backend, {{"command", "Start a long task"}})), "local-conversation-\\d+");
        const QString second = chatAreaFirst(chatAreaBytes(chatAreaTurn(backend, {{"command", "Start a long task"}})), "local-conversation-\\d+");
        QVERIFY(!first.isEmpty() && first != second);
        QVERIFY(!chatAreaRunActive(backend, QStringLiteral("local-conversation-unknown")));
        // Both runs began at 09:00:00, so at 09:00:19 they are one second short of the 20.
        now = now.addSecs(19);
        QVERIFY(chatAreaRunActive(backend, first));
        QCOMPARE(chatAreaAnswer(backend, chatAreaRequest(QStringLiteral("POST"), QStringLiteral("/conversation/stop"),
                                                         QByteArray::fromStdString(nlohmann::json{{"conversationId", first.toStdString()}}.dump())))
                     .status,
                 200);
        // The time has not moved since the run was seen active, so it is the stop that ended it;
        // the second run, still active, shows that a stop reaches only its own conversation.
        QVERIFY(!chatAreaRunActive(backend, first));
        QVERIFY(chatAreaRunActive(backend, second));
        // 19 + 2 = 21 seconds, past the limit, so the second run ends without a stop.
        now = now.addSecs(2);
        QVERIFY(!chatAreaRunActive(backend, second));
        // Without a token the run is not told.
        QCOMPARE(chatAreaAnswer(backend, chatAreaRequest(QStringLiteral("GET"), QStringLiteral("/conversation/%1/run-status").arg(second),
                                                         {}, QByteArray()))
                     .status,
                 401);
    }
};

MORVANE_TEST(ChatAreaTest)
#include "chat_area_test.moc"
