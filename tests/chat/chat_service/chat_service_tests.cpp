/*
 * Drives ChatService end to end against a loopback HTTP server that plays back scripted
 * event-stream replies, then checks the transcript, flags, error text, signals and log lines it
 * leaves behind. Helper functions build the replies, cut them into network-sized pieces, and make
 * attachments and snapshots. Every test function and data row gets a fresh TestEnv with a
 * signed-in session, so request counts start at zero. A test sets the route first, builds the
 * service from the environment's clock, HTTP client and frame source, sends a turn, and waits for
 * the stream to end before it reads results. The last test drives NotifyThrottle alone on the test
 * clock.
 */
#include "chat_service_tests.h"

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/chat/service/chat_service.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

namespace {
const QString kRespondPath = QStringLiteral("/conversation/respond");

// Events "a" and "b" become "data: a\n\ndata: b\n\n". Payloads go in as they are, so each must be
// a single line: a newline inside one would split the event.
QByteArray chatSse(const QList<QByteArray>& events)
{
    QByteArray out;
    for (const QByteArray& e : events) out += "data: " + e + "\n\n";
    return out;
}

// The text is pasted into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters. With synthesis false the service files the text under the message's reasoning
// instead of its content, which is what replyCutAnywhere and burstNotifiesOnce rely on.
QByteArray tokenEvent(const QByteArray& text, bool synthesis = true)
{
    return R"({"metadata":{"type":"llm_token","isSynthesis":)" + QByteArray(synthesis ? "true" : "false") + R"(},"text":")" + text + "\"}";
}

Attachment chatAttachment(const QString& id, UploadStatus status, const std::optional<QString>& url)
{
    Attachment a;
    a.id = id;
    a.fileName = id + QStringLiteral(".pdf");
    a.mimeType = QStringLiteral("application/pdf");
    a.uploadStatus = status;
    a.url = url;
    return a;
}

// Returns the same values on each call, so a test can compare what the service stored with a fresh
// call instead of keeping its own copy.
ScreenSnapshot chatSnapshot()
{
    ScreenSnapshot s;
    s.source = QStringLiteral("goals");
    s.capturedAt = QStringLiteral("2026-03-04T09:15:02.123Z");
    return s;
}

// Cuts the bytes as a drip-feeding server would.
QList<QByteArray> cutStream(const QByteArray& bytes, const QString& mode)
{
    QList<QByteArray> pieces;
    // A mode that matches none of the names below falls through to the random cut, so a misspelt
    // row name would still run, but as a random one.
    if (mode == QLatin1String("whole")) return {bytes};
    if (mode == QLatin1String("one byte")) {
        for (char c : bytes) pieces << QByteArray(1, c);
        return pieces;
    }
    if (mode == QLatin1String("mid-line")) {
        // 17 bytes is shorter than any token event's line, so a line always spans several pieces.
        // The last piece may be shorter, because mid() stops at the end of the data.
        for (qsizetype at = 0; at < bytes.size(); at += 17) pieces << bytes.mid(at, 17);
        return pieces;
    }
    if (mode == QLatin1String("mid-character")) {
        // Every cut falls inside a multi-byte character.
        qsizetype from = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // In UTF-8, continuation bytes have the form 10xxxxxx, which is what the 0xC0 mask
            // tests. The cut comes before the first continuation byte after a lead byte: "ü" (C3
            // BC) splits into C3 and BC, and a four-byte emoji splits once, after its first byte.
            // The data must start with a whole character, as the byte before i is read.
            if ((uchar(bytes[i]) & 0xC0) == 0x80 && (uchar(bytes[i - 1]) & 0xC0) != 0x80) {
                pieces << bytes.mid(from, i - from);
                from = i;
            }
        }
        // The tail after the last cut. Plain ASCII input has no cuts and comes out here as one
        // whole piece.
        pieces << bytes.mid(from);
        return pieces;
    }
    auto* random = QRandomGenerator::global();
    for (qsizetype at = 0; at < bytes.size();) {
        // The upper bound is exclusive, so sizes run from 1 to 39. The size is never zero, so the
        // loop always moves on. The global generator is seeded differently in each run, so the
        // cuts differ from run to run.
        const int size = random->bounded(1, 40);
        pieces << bytes.mid(at, size);
        at += size;
    }
    return pieces;
}
// A Qt message handler is a plain function with no context argument, so the list to fill is passed
// through this pointer. While it is null, captured messages are dropped.
QStringList* chatCapturedLog = nullptr;
void captureChatLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (chatCapturedLog) chatCapturedLog->append(message);
}
} // namespace

QCoro::Task<void> ChatServiceTest::signIn()
{
    co_await env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1"));
    // The expiry is one hour ahead (3600000 ms) on the environment's clock rather than the
    // system's, so advancing the test clock is what would age the token.
    co_await env->credentials().write(QStringLiteral("token_expires_at"), QString::number(env->clock().nowMs() + 3600000));
}

void ChatServiceTest::serveReply(const QList<QByteArray>& pieces, int pauseMs)
{
    // Setting the route again replaces the earlier reply for later requests. Tests with several
    // turns use this to script the next answer.
    env->server().route(QStringLiteral("POST"), kRespondPath, loopback::Reply::stream(pieces, pauseMs));
}

// One whole turn: sent, streamed and finished.
void ChatServiceTest::init()
{
    // Qt Test runs init() before each test function and each data row, so no credentials, routes
    // or recorded requests carry over from one to the next.
    env = std::make_unique<TestEnv>();
    env->services().http().init();
    await(signIn());
}

void ChatServiceTest::cleanup()
{
    // Services are built on this environment's clock and HTTP client, so they must be gone by now.
    // Those held as locals are destroyed when the test function returns, before cleanup() runs.
    env.reset();
}

void ChatServiceTest::refusedTurnsSendNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("attachmentStatus"); // -1: none
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("spaces only") << "   \n" << -1;
    // The blank text matters: with real words an unfinished attachment does not stop the turn, as
    // failedRequestKeepsTheTurnForRetry shows by getting as far as the server.
    QTest::newRow("attachment still uploading") << " " << int(UploadStatus::uploading);
    QTest::newRow("attachment failed") << "" << int(UploadStatus::error);
}

void ChatServiceTest::refusedTurnsSendNothing()
{
    QFETCH(QString, text);
    QFETCH(int, attachmentStatus);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QSignalSpy changed(&chat, &ChatService::changed);
    QList<Attachment> attachments;
    // The attachment has a URL even in the uploading and failed rows, so the refusal has to come
    // from its status and not from a missing address.
    if (attachmentStatus >= 0) attachments << chatAttachment("a", UploadStatus(attachmentStatus), QStringLiteral("https://files.test/a"));
    QVERIFY(!await(chat.sendMessage(text, attachments)));
    // A refusal leaves no trace: no signal, no transcript row, no flag and no request.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(chat.transcriptModel()->count(), 0);
    QVERIFY(!chat.isSending() && !chat.isStreaming());
    QCOMPARE(env->server().count("POST", kRespondPath), 0);
}

void ChatServiceTest::secondSendWhileStreamingIsRefused()
{
    env->server().route(QStringLiteral("POST"), kRespondPath,
                        [] {
                            auto r = loopback::Reply::stream({chatSse({tokenEvent("Hi")})}, 0);
                            // The second chunk is due after 60000 ms, which keeps the first turn's
                            // stream open for the whole test.
                            r.chunks.append({chatSse({tokenEvent("late")}), 60000});
                            return r;
                        }());
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    // sendMessage() completes once the reply has begun, not when it ends. That is why streaming is
    // already on and sending already off in the next two checks.
    QVERIFY(await(chat.sendMessage(QStringLiteral("first"))));
    QVERIFY(chat.isStreaming());
    QVERIFY(!chat.isSending());
    QVERIFY(!await(chat.sendMessage(QStringLiteral("second"))));
    QCOMPARE(env->server().count("POST", kRespondPath), 1);
    // Both rows belong to the first turn: the user's message and the assistant's reply. The
    // refused send added none.
    QCOMPARE(chat.transcriptModel()->count(), 2);
    // Ends the turn here, as its late chunk is a minute away.
    chat.dispose();
}

// The first turn carries the snapshot and no conversation id; the next one names the
// conversation the first reply gave, in its header and body, and leaves the snapshot out.
void ChatServiceTest::firstAndNextTurn()
{
    serveReply(cutStream(chatSse({R"({"type":"meta","conversationId":"c-1","userMessageId":"u-1"})", tokenEvent("Hello"),
                                  tokenEvent(" there")}), "mid-line"));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    chat.setConversationNotifier(&env->services().made<ChatConversationNotifier>());
    QSignalSpy conversations(chat.conversationNotifier(), &ChatConversationNotifier::valueChanged);
    // The spaces around the text are trimmed before sending: the request below carries "Hi" both
    // in the history and as the command.
    QVERIFY(runTurn(chat, QStringLiteral("  Hi  "), {}, chatSnapshot()));
    QCOMPARE(chat.conversationId(), QStringLiteral("c-1"));
    QCOMPARE(conversations.count(), 1);
    const loopback::Request first = env->server().requestsTo("POST", kRespondPath).at(0);
    QCOMPARE(first.header("Authorization"), QStringLiteral("Bearer tok-1"));
    QCOMPARE(first.header("Accept"), QStringLiteral("text/event-stream"));
    QCOMPARE(first.header("Content-Type"), QStringLiteral("application/json"));
    QVERIFY(!first.hasHeader("x-conversation-id"));
    QVERIFY(!first.hasHeader("X-Morvane-Effected-Id"));
    // Whole bodies are compared as text, so an extra, missing or reordered key fails the check. In
    // a first turn conversationId is an explicit null, not left out.
    QCOMPARE(dumped(requestJson(first)),
             QStringLiteral(R"({"history":[{"role":"user","content":"Hi"}],"command":"Hi","conversationId":null,"screenSnapshot":)")
                 + dumped(chatSnapshot().toJson()) + QLatin1Char('}'));

    const QList<Message> settled = chat.messages();
    QCOMPARE(settled.size(), 2);
    // The user's row was added before the server had named it; the meta event's userMessageId then
    // became its id.
    QCOMPARE(settled[0].id, QStringLiteral("u-1"));
    QCOMPARE(settled[0].status, Status::ACTIVE);
    QCOMPARE(settled[1].content, QStringLiteral("Hello there"));
    QCOMPARE(settled[1].status, Status::ACTIVE);

    serveReply({chatSse({R"({"type":"meta","conversationId":"c-1"})", tokenEvent("Sure")})});
    // One attachment has finished and one is still uploading. The request lists just the finished
    // one, while the message in the transcript keeps both.
    const QList<Attachment> attachments{chatAttachment("up", UploadStatus::success, QStringLiteral("https://files.test/up")),
                                        chatAttachment("busy", UploadStatus::uploading, std::nullopt)};
    QVERIFY(await(chat.sendMessage(QStringLiteral("More"), attachments, chatSnapshot(), QStringLiteral("art-1"), QStringLiteral("fp-1"))));
    // The send returns while the reply is still streaming, so the end of the stream has to be
    // waited for.
    QTRY_VERIFY(!chat.isStreaming());
    // The second reply names c-1 again. An unchanged id is not announced, so the count stays at
    // one.
    QCOMPARE(conversations.count(), 1);
    const loopback::Request next = env->server().requestsTo("POST", kRespondPath).at(1);
    QCOMPARE(next.header("x-conversation-id"), QStringLiteral("c-1"));
    QCOMPARE(dumped(requestJson(next)),
             QStringLiteral(R"({"history":[{"role":"user","content":"Hi"},{"role":"assistant","content":"Hello there"},)"
                            R"({"role":"user","content":"More"}],"command":"More","conversationId":"c-1","attachments":[)")
                 + dumped(attachments[0].toJson()) + QStringLiteral(R"(],"activeArtifactId":"art-1","fingerprint":"fp-1"})"));
    QCOMPARE(chat.messages().size(), 4);
    QCOMPARE(chat.messages()[2].attachments->size(), 2);
}

void ChatServiceTest::failedRequestKeepsTheTurnForRetry()
{
    env->server().route(QStringLiteral("POST"), kRespondPath, loopback::Reply::text(500, "upstream down"));
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    const QList<Attachment> attachments{chatAttachment("busy", UploadStatus::uploading, std::nullopt)};
    QVERIFY(!await(chat.sendMessage(QStringLiteral(" Retry me "), attachments, chatSnapshot())));
    // A request that fails before any reply streams takes its rows back out of the transcript. The
    // turn survives in pendingRetry() instead.
    QCOMPARE(chat.transcriptModel()->count(), 0);
    QCOMPARE(chat.errorText(), QStringLiteral("Failed to send message: Exception: Failed to stream response: 500, body: upstream down"));
    QVERIFY(chat.pendingRetry());
    // The retry holds the input as it was given, untrimmed and with the unfinished attachment, so
    // it can be sent again from the same starting point.
    QCOMPARE(chat.pendingRetry()->text, QStringLiteral(" Retry me "));
    QCOMPARE(chat.pendingRetry()->attachments, attachments);
    QCOMPARE(chat.pendingRetry()->screenSnapshot, chatSnapshot());
    QVERIFY(!chat.isSending() && !chat.isStreaming());
    QVERIFY(chat.canRetry());
}

// The same reply cut as a slow network cuts it: whole, byte by byte, within lines, within
// characters and at random. "[DONE]" inside an answer goes on; the marker line ends it.
void ChatServiceTest::replyCutAnywhere_data()
{
    QTest::addColumn<QString>("mode");
    for (const char* mode : {"whole", "one byte", "mid-line", "mid-character", "random"}) QTest::newRow(mode) << mode;
}

void ChatServiceTest::replyCutAnywhere()
{
    QFETCH(QString, mode);
    // The leading "event:" line is not data and must pass without effect. The third token is
    // marked as reasoning, so its text must turn up there and leave no gap in the answer.
    QByteArray reply = "event: message\r\n" + chatSse({tokenEvent("Grüße, "), tokenEvent("see [DONE] — "),
                                                       tokenEvent("weiß 😀", false), tokenEvent("ok")});
    // Runs before the end marker is added, so the events above end in CRLF and the rest in a bare
    // LF. One stream thus covers both line endings.
    reply.replace("\n\n", "\r\n\r\n");
    // The token after the marker must not show up: the answer ends in "ok", not "ok never".
    reply += "data: [DONE]\n" + chatSse({tokenEvent(" never")});
    // The 1 ms pause between pieces keeps the server from handing them over as one block.
    serveReply(cutStream(reply, mode), 1);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QVERIFY(runTurn(chat, QStringLiteral("Hi")));
    QCOMPARE(chat.messages().size(), 2);
    QCOMPARE(chat.messages()[1].content, QStringLiteral("Grüße, see [DONE] — ok"));
    QCOMPARE(chat.messages()[1].reasoning.value_or(QString()), QStringLiteral("weiß 😀"));
    QVERIFY(!chat.hasError());
    // A partial line left here would mean that bytes of this reply outlived the turn.
    QVERIFY(chat.streamLineBuffer().isEmpty());
}

void ChatServiceTest::brokenStreamKeepsWhatArrived()
{
    // The second piece is a line with no end, and the connection then drops. The unfinished line
    // is not applied, so the content stays "Part".
    auto reply = loopback::Reply::stream({chatSse({tokenEvent("Part")}), "data: {\"text\":\"cut"}, 1);
    reply.dropAfterChunks = true;
    env->server().route(QStringLiteral("POST"), kRespondPath, reply);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QVERIFY(runTurn(chat, QStringLiteral("Hi")));
    QVERIFY(chat.errorText().startsWith(QStringLiteral("Error receiving response: ")));
    QCOMPARE(chat.messages().size(), 2);
    QCOMPARE(chat.messages()[1].content, QStringLiteral("Part"));
    // Once a reply has begun, a failure keeps both rows and offers no retry, unlike a request that
    // was rejected outright.
    QVERIFY(!chat.pendingRetry());
}

// What the error row reads when a turn fails: the failure's own message after the fixed
// prefix, never the debug form with the failure's kind, method and address; the transport's
// text is not repeated after a label that says the same.
void ChatServiceTest::failureTextsAreTheFailuresOwnMessage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stream cut after two lines") << "cut" << "Error receiving response: Connection closed";
    QTest::newRow("interrupt answer's stream cut") << "interrupt" << "Error receiving interrupt response: Connection closed";
    QTest::newRow("connection refused") << "refused" << "Failed to send message: Connection refused";
}

void ChatServiceTest::failureTextsAreTheFailuresOwnMessage()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    auto cut = loopback::Reply::stream({chatSse({R"({"type":"meta","conversationId":"c-cut"})"}), chatSse({tokenEvent("Half")})}, 1);
    cut.dropAfterChunks = true;
    env->server().route(QStringLiteral("POST"), kRespondPath, cut);
    if (path == QLatin1String("refused")) {
        // Listening takes a free port from the system, and closing gives it up again. The address
        // is then valid but has no listener, so connecting to it is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString origin = QStringLiteral("http://127.0.0.1:") + QString::number(closed.serverPort());
        closed.close();
        EnvConfig::overrideBaseUrlForTests(EnvConfig::aiPort, origin);
    }
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    if (path == QLatin1String("interrupt")) {
        await(chat.initializeConversation(QStringLiteral("c-cut")));
        // The answer needs a pending interrupt to refer to, so a card with the id int-cut is
        // placed in the transcript by hand. The answer then gets the same cut stream as an
        // ordinary turn, and the row checks that its error has its own prefix.
        Message card;
        card.id = QStringLiteral("m-int");
        card.conversationId = QStringLiteral("c-cut");
        card.content = QStringLiteral("Shall I add this goal?");
        card.direction = MessageDirection::INBOUND;
        card.createdAt = env->clock().now();
        card.metadata = Json{{"role", "assistant"}, {"type", "interrupt"}, {"interruptId", "int-cut"},
                             {"interruptStatus", "PENDING"}, {"payloadKind", "goal-proposal-v1"}};
        chat.setNormalizedMessages({card});
        QVERIFY(await(chat.sendInterruptResponse(QStringLiteral("int-cut"), QStringLiteral("APPROVE"))));
    } else {
        // The result is not checked because the rows differ: a cut stream fails after the send has
        // succeeded, a refused connection during it.
        await(chat.sendMessage(QStringLiteral("Hi")));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!chat.isStreaming() && !chat.isSending(), 10000);
    const QString text = chat.errorText();
    QCOMPARE(text, expected);
}

// A turn of attachments alone keeps the user's message once the turn is over; the
// assistant's empty placeholder goes.
void ChatServiceTest::attachmentsOnlyTurnStays()
{
    // The reply names the conversation but carries no token, so the assistant's row is still empty
    // when the stream ends.
    serveReply({chatSse({R"({"type":"meta","conversationId":"c-2"})"})});
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    const QList<Attachment> attachments{chatAttachment("doc", UploadStatus::success, QStringLiteral("https://files.test/doc"))};
    QVERIFY(runTurn(chat, QString(), attachments));
    const Json body = requestJson(env->server().requestsTo("POST", kRespondPath).at(0));
    QCOMPARE(dumped(body.at("history")), QStringLiteral(R"([{"role":"user","content":""}])"));
    QCOMPARE(chat.messages().size(), 1);
    QCOMPARE(chat.messages()[0].role(), QStringLiteral("user"));
    QCOMPARE(chat.messages()[0].attachments->size(), 1);
}

void ChatServiceTest::disposalMidStream()
{
    // The rest of the reply waits until the controller is disposed.
    auto reply = loopback::Reply::stream({chatSse({tokenEvent("Hi")}), chatSse({tokenEvent(" again")})});
    reply.chunks[1].held = true;
    env->server().route(QStringLiteral("POST"), kRespondPath, reply);
    auto* chat = new ChatService(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QVERIFY(await(chat->sendMessage(QStringLiteral("Hi"))));
    // value(1) gives a default message while the row does not exist, so polling cannot run past
    // the end of the list.
    QTRY_COMPARE(chat->messages().value(1).content, QStringLiteral("Hi"));
    // The spies are attached after the first token and before dispose(), so they record just what
    // disposal and the rest of the stream cause.
    QSignalSpy changed(chat, &ChatService::changed);
    QSignalSpy rows(chat->transcriptModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy closed(&env->server(), &loopback::Server::connectionClosed);
    chat->dispose();
    QVERIFY(chat->isDisposed());
    QVERIFY(!chat->hasOpenStream());
    // What the stream wrote is announced as the controller is disposed, and its connection closes.
    rows.clear();
    QTRY_VERIFY2(closed.count() > 0, "the disposed controller still reads its stream");
    // The rest of the reply and its end go out: nothing more is applied.
    QSignalSpy over(&env->server(), &loopback::Server::streamOver);
    env->server().releaseHeld();
    QTRY_COMPARE(over.count(), 1);
    // Lets pending work run first, so the zero counts below mean that nothing came, not that it
    // was too early to tell.
    QVERIFY(settle());
    QCOMPARE(rows.count(), 0);
    // This spy was never cleared, so it covers dispose() itself: disposal may update rows, but it
    // does not emit changed().
    QCOMPARE(changed.count(), 0);
    QCOMPARE(chat->messages().value(1).content, QStringLiteral("Hi"));
    delete chat;

    // A controller destroyed while its stream is open leaves nothing running behind it.
    env->server().route(QStringLiteral("POST"), kRespondPath, reply);
    auto* gone = new ChatService(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    QVERIFY(await(gone->sendMessage(QStringLiteral("Hi"))));
    delete gone;
    serveReply({chatSse({tokenEvent("fresh")})});
    ChatService next(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    // A full turn on a new controller shows that the deleted one's stream neither blocks the next
    // request nor mixes its text into it.
    QVERIFY(runTurn(next, QStringLiteral("Hi")));
    QCOMPARE(next.messages().value(1).content, QStringLiteral("fresh"));
}

void ChatServiceTest::newChatClearsTheConversation()
{
    serveReply({chatSse({R"({"type":"meta","conversationId":"c-3"})", tokenEvent("x")})});
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    chat.seedScreenSnapshot(chatSnapshot());
    QVERIFY(runTurn(chat, QStringLiteral("Hi")));
    // Attached after the turn, so it counts just the reset from initializeNewChat(). The two rows
    // must go in one model reset, not by separate removals.
    QSignalSpy resets(chat.transcriptModel(), &QAbstractItemModel::modelReset);
    chat.initializeNewChat();
    QVERIFY(!chat.conversationId());
    QVERIFY(!chat.screenSnapshot());
    QCOMPARE(chat.transcriptModel()->count(), 0);
    QCOMPARE(resets.count(), 1);
}

MORVANE_TEST(ChatServiceTest)

// The request is logged by its size and keys; neither the user's words, the snapshot, the
// answer nor an unreadable line reach the debug log or the file log.
void ChatServiceTest::logsCarrySizesAndKeysNotWords()
{
    // The second and third events are broken JSON in two ways, one never closed and one with a
    // stray character. Both contain "hidden", so one search word covers them.
    serveReply({chatSse({tokenEvent("private answer"), "{\"text\": hidden line"}), "data: {\"text\":\"hidden too\" x}\n\n"});
    QStringList lines;
    chatCapturedLog = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(captureChatLog);
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    ScreenSnapshot snapshot = chatSnapshot();
    snapshot.targetEntityId = QStringLiteral("goal-secret-id");
    // The result is kept and checked later. A failing QVERIFY returns at once, which would leave
    // the handler installed and the pointer aimed at a list that no longer exists.
    const bool ran = runTurn(chat, QStringLiteral("secret words here"), {}, snapshot);
    qInstallMessageHandler(previous);
    chatCapturedLog = nullptr;
    QVERIFY(ran);
    QCOMPARE(chat.messages().value(1).content, QStringLiteral("private answer"));
    // Both outputs are searched together: the captured debug messages and the environment's own
    // log lines.
    const QString all = lines.join(QLatin1Char('\n')) + env->logLines().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("[ChatService] Sending request to ")), qPrintable(all));
    // These checks come before the search for secrets, as an empty log would pass that search
    // without proving anything. The number after "history" is its count of entries, here the one
    // user message.
    QVERIFY2(all.contains(QStringLiteral("bytes, keys: history (1), command, conversationId, screenSnapshot")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("[ChatService] Error parsing JSON: ")));
    for (const char* secret : {"secret words", "goal-secret-id", "private answer", "hidden"}) {
        QVERIFY2(!all.contains(QLatin1String(secret)), qPrintable(all));
    }
}

// Reasoning chunks that arrive together announce themselves once; the end of the turn drops
// the owed notice and announces itself. Answer tokens after the first only grow the reply:
// they reach replyGrew(), not the controller's state. So a burst of thirty costs the state's
// readers what one chunk costs, and the reply ends with every token's text.
void ChatServiceTest::burstNotifiesOnce_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("reasoning") << false;
    QTest::newRow("answer") << true;
}

void ChatServiceTest::burstNotifiesOnce()
{
    QFETCH(bool, answer);
    struct Counts {
        // The -1 defaults mark a run that failed. QVERIFY cannot be used in a lambda that returns
        // a value, so a failed run returns these and the check on one.changed catches it.
        int changed = -1;
        int grew = -1;
        QString reply;
    };
    const auto notificationsFor = [this, answer](int chunks) {
        QList<QByteArray> events;
        for (int i = 0; i < chunks; ++i) events << tokenEvent("step ", answer);
        // All events go out as one piece, so the service receives them as a burst.
        serveReply({chatSse(events) + "data: [DONE]\n\n"});
        ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
        QSignalSpy changed(&chat, &ChatService::changed);
        QSignalSpy grew(&chat, &ChatService::replyGrew);
        const bool ran = runTurn(chat, QStringLiteral("Hi"));
        if (!ran || chat.messages().size() != 2) return Counts{};
        return Counts{int(changed.count()), int(grew.count()), chat.messages().at(1).content};
    };
    // The one-chunk run is the baseline. Comparing against it tests that the cost does not grow
    // with the number of chunks, without fixing how many notices a turn makes.
    const Counts one = notificationsFor(1);
    QVERIFY(one.changed > 0);
    const Counts thirty = notificationsFor(30);
    QCOMPARE(thirty.changed, one.changed);
    QCOMPARE(one.grew, 0);
    // Of thirty answer tokens the first is announced through changed() and the other 29 through
    // replyGrew(). Reasoning does not use replyGrew() at all.
    QCOMPARE(thirty.grew, answer ? 29 : 0);
    // Reasoning leaves the content empty, yet the assistant's row stays, since the helper requires
    // two messages.
    QCOMPARE(thirty.reply, answer ? QStringLiteral("step ").repeated(30) : QString());
}

// Thirty chunks within 50 ms announce twice: at the first, and when the 80 ms window closes;
// the first chunk after a closed window announces at once; a cancel drops what is owed.
void ChatServiceTest::reasoningThrottleWindow()
{
    int announced = 0;
    NotifyThrottle throttle(env->clock(), 80ms, [&announced] { ++announced; });
    for (int i = 0; i < 30; ++i) {
        throttle.request();
        // Steps of 2 and 1 ms in turn, fifteen of each, add up to 45 ms. The window opened by the
        // first request is therefore still open after the loop, with one notice owed.
        env->clock().advance(std::chrono::milliseconds(i % 2 == 0 ? 2 : 1));
    }
    QCOMPARE(announced, 1);
    QVERIFY(throttle.pending());
    // Brings the clock to 85 ms, past the 80 ms window, so the owed notice goes out once for the
    // 29 requests that waited.
    env->clock().advance(40ms);
    QCOMPARE(announced, 2);
    // The notice at the window's close opened no new window, so this request is announced at once
    // and starts the next one.
    throttle.request();
    QCOMPARE(announced, 3);
    throttle.request();
    throttle.cancel();
    // Goes well past the 80 ms at which the cancelled notice would have fired, so the count
    // staying at 3 shows it was dropped and not just delayed.
    env->clock().advance(100ms);
    QCOMPARE(announced, 3);
    QVERIFY(!throttle.windowOpen());
}
