/*
 * Drives ChatService against a loopback server to check how an interrupt's answer is sent, shown,
 * remembered and retried. init() gives each test a fresh TestEnv with a stored token; a test
 * scripts the server's replies, opens a chat through chatWithInterrupt(), answers the card, and
 * then compares the card's metadata with the requests the server received. Chats built on the same
 * env share its InterruptDecisions, which is how a second window or a reopened chat learns of an
 * earlier answer. The awaited result of an answer tells whether the server took it, not that the
 * reply has ended, so tests call waitIdle() before checking the final state.
 */
#include "chat_service_tests.h"

#include "support/json_literal.h"
#include "support/refused_origin.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/test_message.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "features/chat/service/chat_history_rules.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "core/chat/interrupt_decisions.h"

#include <QFile>
#include <QTest>
#include <QUrl>

namespace {
// Ordinary messages go to this path as well as interrupt answers, as the sendMessage() test below
// shows, so a request count here covers both.
const QString kResumePath = QStringLiteral("/conversation/respond");

// A paused run's interrupt as the server lists it, created now.
Message pendingInterrupt(const QString& interruptId, const QDateTime& createdAt, const char* payloadKind = "goal-proposal-v1")
{
    // The message id differs from the interruptId, so a card has to be looked up through its
    // metadata. The message kind is left unset; setNormalizedMessages() derives it from the
    // metadata.
    return TestMessage(QStringLiteral("msg-") + interruptId)
        .conversation(QStringLiteral("conv-1"))
        .content(QStringLiteral("Shall I add this goal?"))
        .inbound()
        .at(createdAt)
        .metadata(Json{{"role", "assistant"}, {"type", "interrupt"}, {"interruptId", json::toStd(interruptId)},
                       {"interruptStatus", "PENDING"}, {"payloadKind", payloadKind}});
}

// A controller showing the conversation with the pending interrupt, over the given answers (the
// root's when none are given).
std::unique_ptr<ChatService> chatWithInterrupt(TestEnv& env, InterruptDecisions& decisions, const QString& interruptId,
                                               const char* payloadKind)
{
    // The conversation is opened before the card is set, because finalizing a draft is refused
    // while no conversation is active.
    auto chat = std::make_unique<ChatService>(decisions, env.clock(), env.services().http(), env.services().frameSource());
    await(chat->initializeConversation(QStringLiteral("conv-1")));
    chat->setNormalizedMessages({pendingInterrupt(interruptId, env.clock().now(), payloadKind)});
    return chat;
}

std::unique_ptr<ChatService> chatWithInterrupt(TestEnv& env, const QString& interruptId, const char* payloadKind = "goal-proposal-v1")
{
    // Uses the env's own InterruptDecisions, so an answer given in one chat is known to every
    // other chat opened this way on the same env.
    return chatWithInterrupt(env, env.services().interruptDecisions(), interruptId, payloadKind);
}

Json interruptMeta(const ChatService& chat, const QString& interruptId)
{
    for (const Message& m : chat.messages()) {
        if (m.metadata && json::toQt(m.metadata->value("interruptId", std::string())) == interruptId) return *m.metadata;
    }
    return Json();
}

QString metaText(const Json& meta, const char* key)
{
    return meta.is_object() && meta.contains(key) ? json::toText(meta.at(key)) : QStringLiteral("<none>");
}

bool waitIdle(const ChatService& chat)
{
    // Runs the event loop until the reply has ended, for at most 10 seconds. A time-out only shows
    // in the returned false, so callers wrap the call in QVERIFY.
    return QTest::qWaitFor([&chat] { return !chat.isStreaming() && !chat.isSending(); }, 10000);
}

// Signs the user in by e-mail against a scripted "/auth/login" of the test's server.
void signInAs(TestEnv& env, const QString& userId)
{
    // The reply is queued for one request, so it is scripted again at each sign-in. arg() fills
    // both %1 places: "u-ann" becomes the id and the first part of the e-mail.
    env.server().enqueue(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                         loopback::Reply::json(200, QStringLiteral(R"({"user":{"id":"%1","email":"%1@example.test"},)"
                                                                   R"("access_token":"tok-1","refresh_token":"ref-1","expires_in":3600})")
                                                        .arg(userId)
                                                        .toUtf8()));
    await(env.services().auth().signInWithEmail(userId + QStringLiteral("@example.test"), QStringLiteral("pw")));
}

// Everything the preferences hold on disk, as text: the file and each value.
QString storedPreferences(TestEnv& env)
{
    // Pending writes must reach the disk before the file is read, or a stored answer could be
    // missed. The values are then read through the store too, which finds text that the file might
    // hold in escaped form.
    env.preferences().sync();
    QFile file(env.dir() + QStringLiteral("/prefs.ini"));
    QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    for (const QString& key : env.preferences().keys()) text += env.preferences().getString(key).value_or(QString());
    return text;
}
} // namespace

void ChatInterruptAnswerTest::init()
{
    // QTest calls this before each test and each data row, so answers and request counts never
    // carry over from one row to the next.
    env = std::make_unique<TestEnv>();
    env->services().http().init();
    await(env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
    // The expiry is set one hour (3600000 ms) ahead of the env's clock, so the stored token counts
    // as current when requests are made.
    await(env->credentials().write(QStringLiteral("token_expires_at"), QString::number(env->clock().nowMs() + 3600000)));
}

void ChatInterruptAnswerTest::cleanup()
{
    // Chats hold references to the env's services. They are locals of the test functions, so they
    // are gone by the time the env is destroyed here.
    env.reset();
}

void ChatInterruptAnswerTest::serveContinuation(bool held)
{
    loopback::Reply continuation = loopback::Reply::stream(
        {R"(data: {"metadata":{"type":"llm_token","isSynthesis":true},"text":"Goal saved."})"
         "\n\ndata: [DONE]\n\n"},
        1);
    // When held, the reply is accepted but its pieces wait for releaseHeld(), which lets a test
    // look at the chat after the answer is taken and before the first word.
    continuation.holdPieces = held;
    // A routed reply serves every request to the path, while an enqueued one is used up first.
    // Tests combine the two to fail once and then succeed.
    env->server().route(QStringLiteral("POST"), kResumePath, continuation);
}

void ChatInterruptAnswerTest::optimisticResolution_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("payloadKind");
    QTest::addColumn<int>("event"); // -1: none; otherwise the resume event kind
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payload");
    QTest::newRow("approve") << "APPROVE" << "goal-proposal-v1" << -1 << "approved" << "<none>";
    QTest::newRow("reject") << "REJECT" << "goal-proposal-v1" << -1 << "declined" << "<none>";
    // The action here is a JSON text rather than a single word, and the empty payload kind is
    // passed as no kind at all; the result is "answered".
    QTest::newRow("multi-item answer") << R"({"decisions":[{"id":"a","decision":"approve"}]})" << "" << -1 << "answered" << "<none>";
    // The same confirm event reads "finalized" for a strategy draft and "approved" for a goal, so
    // the payload kind decides between them.
    QTest::newRow("confirm a strategy draft") << "APPROVE" << "strategy-draft-v2" << int(ChatResumeEventKind::confirmProposalV1)
                                              << "finalized" << "<none>";
    QTest::newRow("confirm a goal") << "APPROVE" << "goal-proposal-v1" << int(ChatResumeEventKind::confirmProposalV1) << "approved"
                                    << "<none>";
    QTest::newRow("refine") << "REJECT" << "strategy-draft-v2" << int(ChatResumeEventKind::refineProposalV1) << "refined"
                            << R"({"instructions":"shorter"})";
    // The event outranks the action: APPROVE with an answer event gives "answered", not
    // "approved". The event's empty choice list is left out of the payload and only the free text
    // remains.
    QTest::newRow("empty question answer") << "APPROVE" << "question-card-v1" << int(ChatResumeEventKind::answerQuestionV1)
                                           << "answered" << R"({"freeText":"soon"})";
    // The payload holds the scope only; the "saga" text given to the event does not appear in it.
    QTest::newRow("release a broadcast") << "APPROVE" << "broadcast-batch-approval-v1"
                                         << int(ChatResumeEventKind::releaseBroadcastV1) << "approved" << R"({"scope":"remainder"})";
}

void ChatInterruptAnswerTest::optimisticResolution()
{
    QFETCH(QString, action);
    QFETCH(QString, payloadKind);
    QFETCH(int, event);
    QFETCH(QString, kind);
    QFETCH(QString, payload);
    std::unique_ptr<ChatResumeEvent> resume;
    // The value -1 matches no case, so resume stays null and the resolution rests on the action
    // and payload kind alone.
    switch (event) {
    case ChatResumeEventKind::confirmProposalV1: resume = std::make_unique<ConfirmProposalEventV1>("i"); break;
    case ChatResumeEventKind::refineProposalV1: resume = std::make_unique<RefineProposalEventV1>("i", "shorter"); break;
    case ChatResumeEventKind::answerQuestionV1:
        resume = std::make_unique<AnswerQuestionEventV1>("i", QStringList{}, QStringLiteral("soon"));
        break;
    case ChatResumeEventKind::releaseBroadcastV1: resume = std::make_unique<ReleaseBroadcastEventV1>("i", "saga"); break;
    default: break;
    }
    // A QString column cannot say "absent", so an empty text in the row stands for no payload
    // kind.
    const auto resolution = chat_history::optimisticResolution(
        action, payloadKind.isEmpty() ? std::nullopt : std::optional<QString>(payloadKind), resume.get());
    QCOMPARE(resolution.kind, kind);
    QCOMPARE(resolution.payload ? dumped(*resolution.payload) : QStringLiteral("<none>"), payload);
}

// The card turns resolved as soon as the server takes the answer, before the continuation's
// first word; the resume request carries the interrupt and an empty history.
void ChatInterruptAnswerTest::approvalShowsBeforeTheContinuationAndResumes()
{
    // Sent with the headers, the first word could be read before the answer's call returns.
    serveContinuation(true);
    auto chat = chatWithInterrupt(*env, QStringLiteral("int-approve"));
    QVERIFY(chat->messages().at(0).messageType == QStringLiteral("interrupt"));
    // The call returns true while the reply is still held, so the checks up to releaseHeld() see
    // the state between the answer being taken and the first word.
    QVERIFY(await(chat->sendInterruptResponse(QStringLiteral("int-approve"), QStringLiteral("APPROVE"))));
    const Json shown = interruptMeta(*chat, QStringLiteral("int-approve"));
    QCOMPARE(metaText(shown, "interruptStatus"), QStringLiteral("RESOLVED"));
    QCOMPARE(metaText(shown, "resolution"), QStringLiteral("approved"));
    QCOMPARE(metaText(shown, "resolutionKind"), QStringLiteral("approved"));
    // The second message is the empty placeholder that the reply's text will fill.
    QCOMPARE(chat->messages().size(), 2);
    QVERIFY(chat->messages().at(1).content.isEmpty());
    QVERIFY(chat->isStreaming());

    env->server().releaseHeld();
    QVERIFY(waitIdle(*chat));
    QCOMPARE(chat->messages().last().content, QStringLiteral("Goal saved."));
    const loopback::Request request = env->server().requestsTo("POST", kResumePath).at(0);
    QCOMPARE(request.header("x-conversation-id"), QStringLiteral("conv-1"));
    QCOMPARE(request.header("Accept"), QStringLiteral("text/event-stream"));
    // The whole body is compared as text, so an added or missing field fails as well. The action
    // travels inside command, behind the HITL_ACTION:: prefix.
    QCOMPARE(dumped(requestJson(request)),
             QStringLiteral(R"({"history":[],"command":"HITL_ACTION::APPROVE","conversationId":"conv-1","isInterruptResponse":true,"interruptId":"int-approve"})"));
}

void ChatInterruptAnswerTest::decisionGoesOutOnce_data()
{
    // The text selects the branch taken in the test and also becomes part of the interrupt id.
    QTest::addColumn<QString>("repeat");
    QTest::newRow("double tap") << "double tap";
    QTest::newRow("tap while the resume is on its way") << "held";
    QTest::newRow("again after a restart") << "restart";
    QTest::newRow("in another window") << "window";
}

// However the answer is repeated, the server sees one resume, and the card that was tapped
// again shows the answer already given.
void ChatInterruptAnswerTest::decisionGoesOutOnce()
{
    QFETCH(QString, repeat);
    serveContinuation();
    const QString id = QStringLiteral("int-once-") + repeat;
    auto chat = chatWithInterrupt(*env, id);
    std::unique_ptr<ChatService> other;
    // This window opens before the answer is given, so its card has to change through the shared
    // decisions, not through a fresh load.
    if (repeat == QLatin1String("window")) other = chatWithInterrupt(*env, id);

    if (repeat == QLatin1String("double tap")) {
        auto first = chat->sendInterruptResponse(id, QStringLiteral("APPROVE"));
        // The second tap comes before the first call is awaited. It must return false at once on
        // the strength of the first, which has no result yet.
        QVERIFY(!await(chat->sendInterruptResponse(id, QStringLiteral("APPROVE"))));
        QVERIFY(await(std::move(first)));
    } else if (repeat == QLatin1String("held")) {
        env->server().setHeld(true);
        auto first = chat->sendInterruptResponse(id, QStringLiteral("APPROVE"));
        // Waiting for the request to arrive makes sure the second tap falls while the resume is
        // under way. It asks for REJECT, so a different answer is refused just like a repeated
        // one.
        QVERIFY(env->server().waitForRequests(1));
        QVERIFY(!await(chat->sendInterruptResponse(id, QStringLiteral("REJECT"))));
        env->server().setHeld(false);
        env->server().releaseHeld();
        // The first answer can only finish once the held reply is let go, so it is awaited last.
        QVERIFY(await(std::move(first)));
    } else {
        QVERIFY(await(chat->sendInterruptResponse(id, QStringLiteral("APPROVE"))));
    }
    QVERIFY(waitIdle(*chat));

    if (repeat == QLatin1String("restart")) {
        // Only the chat is replaced here; the env's InterruptDecisions lives on and turns the
        // card, listed as PENDING again, into a resolved one.
        chat.reset();
        other = chatWithInterrupt(*env, id); // the server still lists it as pending
    }
    ChatService& again = other ? *other : *chat;
    QCOMPARE(metaText(interruptMeta(again, id), "interruptStatus"), QStringLiteral("RESOLVED"));
    // The late REJECT is refused and leaves resolutionKind at "approved", the first answer.
    QVERIFY(!await(again.sendInterruptResponse(id, QStringLiteral("REJECT"))));
    QVERIFY(again.isInterruptAnswered(id));
    QCOMPARE(metaText(interruptMeta(again, id), "resolutionKind"), QStringLiteral("approved"));
    // Gives a stray second request time to arrive, so the count below would catch it.
    QVERIFY(settle());
    QCOMPARE(env->server().count("POST", kResumePath), 1);
}

// A refused resume leaves nothing resolved: the placeholder goes, the error names the status
// and the body, and the card may be answered again.
void ChatInterruptAnswerTest::failedResumeLeavesTheCardPending()
{
    // Queued for a single request, so the second attempt meets the reply enqueued further down.
    env->server().enqueue(QStringLiteral("POST"), kResumePath, loopback::Reply::text(500, "resume broke"));
    auto chat = chatWithInterrupt(*env, QStringLiteral("int-500"));
    QVERIFY(!await(chat->sendInterruptResponse(QStringLiteral("int-500"), QStringLiteral("APPROVE"))));
    QCOMPARE(chat->messages().size(), 1);
    QCOMPARE(metaText(interruptMeta(*chat, QStringLiteral("int-500")), "interruptStatus"), QStringLiteral("PENDING"));
    // Two layers build this text: the outer one says what failed, the inner one adds the status
    // and the body, here 500 and "resume broke".
    QCOMPARE(chat->errorText(), QStringLiteral("Failed to send interrupt response: Failed to stream interrupt response: 500, body: resume broke"));
    QVERIFY(!chat->isStreaming());
    QVERIFY(!chat->isInterruptAnswered(QStringLiteral("int-500")));

    // A stream holding nothing but the end mark still counts as a taken answer.
    env->server().enqueue(QStringLiteral("POST"), kResumePath, loopback::Reply::stream({"data: [DONE]\n\n"}));
    QVERIFY(await(chat->sendInterruptResponse(QStringLiteral("int-500"), QStringLiteral("APPROVE"))));
    QCOMPARE(env->server().count("POST", kResumePath), 2);
}

// While the server still lists the interrupt as pending, every load shows the answer; once it
// reports the outcome, its own record shows and the kept answer is dropped.
void ChatInterruptAnswerTest::reloadKeepsTheAnswerUntilTheServerAgrees()
{
    serveContinuation();
    const QString id = QStringLiteral("int-reload");
    auto chat = chatWithInterrupt(*env, id);
    QVERIFY(await(chat->sendInterruptResponse(id, QStringLiteral("REJECT"))));
    QVERIFY(waitIdle(*chat));
    // Setting a new PENDING copy plays the part of a reload: the metadata from the server lacks
    // the answer, so it must be laid over the card again.
    chat->setNormalizedMessages({pendingInterrupt(id, env->clock().now())});
    QCOMPARE(metaText(interruptMeta(*chat, id), "resolutionKind"), QStringLiteral("declined"));

    Message settled = pendingInterrupt(id, env->clock().now());
    (*settled.metadata)["interruptStatus"] = "EXPIRED";
    chat->setNormalizedMessages({settled});
    QCOMPARE(metaText(interruptMeta(*chat, id), "resolutionKind"), QStringLiteral("<none>"));
    QVERIFY(!chat->optimisticResolutions().contains(id));
    QVERIFY(!chat->isInterruptAnswered(id));
}

void ChatInterruptAnswerTest::strategyDraftCommitThenResume_data()
{
    QTest::addColumn<int>("commitStatus");
    QTest::addColumn<QByteArray>("commitBody");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("resumes");
    QTest::newRow("created") << 201 << QByteArray(R"({"id":"s1"})") << "" << 1;
    QTest::newRow("server message") << 422 << QByteArray(R"({"message":"Name taken"})") << "Name taken" << 0;
    // A message of blanks counts as no message, so the fixed sentence is shown instead of an empty
    // error.
    QTest::newRow("blank message") << 500 << QByteArray(R"({"message":"  "})")
                                   << "I couldn't finish setting up this plan. Please try again." << 0;
}

// A finalized draft is committed first, with its trimmed texts; only a committed one resumes,
// as a confirmation that reads as finalized.
void ChatInterruptAnswerTest::strategyDraftCommitThenResume()
{
    QFETCH(int, commitStatus);
    QFETCH(QByteArray, commitBody);
    QFETCH(QString, error);
    QFETCH(int, resumes);
    serveContinuation();
    // strategyCommitUrl() gives a full URL, but the loopback server matches routes by path, so
    // only the path is kept.
    const QString commitPath = QUrl(ChatService::strategyCommitUrl(QStringLiteral("conv-1"))).path();
    env->server().route(QStringLiteral("POST"), commitPath, loopback::Reply::json(commitStatus, commitBody));
    const QString id = QStringLiteral("int-draft-") + QString::number(commitStatus);
    auto chat = chatWithInterrupt(*env, id, "strategy-draft-v2");
    // The name is trimmed to "Spring plan". The other text is blank after trimming and is left out
    // of the body, so name is the only field the server gets.
    const bool sent = await(chat->finalizeStrategyDraft(id, QStringLiteral("  Spring plan "), QStringLiteral("   ")));
    // The result covers both steps: it is true only when the commit succeeded and the answer was
    // then taken.
    QCOMPARE(sent, resumes == 1);
    QVERIFY(waitIdle(*chat));
    QCOMPARE(chat->errorText(), error);
    QCOMPARE(dumped(requestJson(env->server().requestsTo("POST", commitPath).at(0))), QStringLiteral(R"({"name":"Spring plan"})"));
    QCOMPARE(env->server().count("POST", kResumePath), resumes);
    if (resumes == 0) {
        // A failed commit leaves the card open, so the draft can be finalized again.
        QCOMPARE(metaText(interruptMeta(*chat, id), "interruptStatus"), QStringLiteral("PENDING"));
        return;
    }
    QCOMPARE(metaText(interruptMeta(*chat, id), "resolutionKind"), QStringLiteral("finalized"));
    const Json body = requestJson(env->server().requestsTo("POST", kResumePath).at(0));
    QCOMPARE(dumped(body.at("resumeEvent").at("kind")), QStringLiteral(R"("confirm-proposal-v1")"));
}

// The commit is a main-API call: it goes to the main API's host through the shared client,
// which marks it as its own and bounds its wait with its time-outs (the chat's stream waits
// for hours). A commit that never answers fails with the client's time-out; the run resumes
// only on the AI service once a commit succeeded.
void ChatInterruptAnswerTest::strategyCommitGoesThroughTheSharedClient()
{
    // A second server plays the main API while env->server() stays the AI service, so the request
    // counts show which host each call reached. Port 0 lets the system pick a free one.
    loopback::Server api;
    QVERIFY(api.listen(0));
    EnvConfig::overrideBaseUrlForTests(EnvConfig::apiPort, api.origin());
    serveContinuation();
    const QString commitPath = QUrl(ChatService::strategyCommitUrl(QStringLiteral("conv-1"))).path();
    loopback::Reply silent;
    silent.neverRespond = true;
    api.route(QStringLiteral("POST"), commitPath, silent);
    // The silent route never replies, so this short limit of 300 ms is what ends the first commit.
    // It is set on the shared client, so it has to be put back before the second attempt.
    env->services().http().engine().options().receiveTimeout = std::chrono::milliseconds(300);
    const QString id = QStringLiteral("int-draft-shared");
    auto chat = chatWithInterrupt(*env, id, "strategy-draft-v2");
    QVERIFY(!await(chat->finalizeStrategyDraft(id, QStringLiteral("Plan"))));
    QCOMPARE(chat->errorText(), QStringLiteral("I couldn't finish setting up this plan. Please try again."));
    QVERIFY(!chat->isInterruptAnswered(id));
    const loopback::Request commit = api.requestsTo("POST", commitPath).at(0);
    // These headers come from the shared client and the stored token, so finding them on the
    // commit shows which way it went.
    QCOMPARE(commit.header("x-client-type"), QStringLiteral("MOBILE"));
    QCOMPARE(commit.header("Authorization"), QStringLiteral("Bearer tok-1"));
    QCOMPARE(env->server().count("POST", commitPath), 0);
    QCOMPARE(env->server().count("POST", kResumePath), 0);

    env->services().http().engine().options().receiveTimeout = DioClient::defaultTimeout;
    // Routing the same path again replaces the silent reply, so the second commit succeeds.
    api.route(QStringLiteral("POST"), commitPath, loopback::Reply::json(201, R"({"id":"s1"})"));
    QVERIFY(await(chat->finalizeStrategyDraft(id, QStringLiteral("Plan"))));
    QVERIFY(waitIdle(*chat));
    // The count includes the commit that timed out, since the server did receive it.
    QCOMPARE(api.count("POST", commitPath), 2);
    QCOMPARE(api.count("POST", kResumePath), 0);
    QCOMPARE(env->server().count("POST", kResumePath), 1);
}

void ChatInterruptAnswerTest::finalizeNeedsAConversation()
{
    // Built directly rather than through chatWithInterrupt(), so that initializeConversation() is
    // not called and no conversation is active.
    ChatService chat(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    chat.setNormalizedMessages({pendingInterrupt(QStringLiteral("int-noconv"), env->clock().now(), "strategy-draft-v1")});
    QVERIFY(!await(chat.finalizeStrategyDraft(QStringLiteral("int-noconv"), QStringLiteral("Plan"))));
    QCOMPARE(chat.errorText(), QStringLiteral("No active conversation — cannot finalize strategy."));
    // The refusal comes before anything is sent: not even the commit reaches the server.
    QVERIFY(env->server().requests().isEmpty());
    QVERIFY(!chat.isInterruptAnswered(QStringLiteral("int-noconv")));
}

// A turn marks the open interrupts expired when it starts. When the server never took it (the
// connection refused, an error status before any of the reply) the interrupts are put back as
// they were, so the card is still there to answer; once the server took the turn they stay
// expired, however the reply ends.
void ChatInterruptAnswerTest::turnTheServerNeverTookPutsBackTheInterrupts_data()
{
    QTest::addColumn<QString>("server"); // refused, status, cut, whole
    QTest::addColumn<QString>("status");
    // The enum travels as an int, which QTest can store in a column without the type being
    // registered.
    QTest::addColumn<int>("step");
    using Step = ChatService::FailedStep;
    QTest::newRow("connection refused") << "refused" << "PENDING" << int(Step::send);
    QTest::newRow("error status") << "status" << "PENDING" << int(Step::send);
    QTest::newRow("taken, then cut mid-stream") << "cut" << "EXPIRED" << int(Step::reply);
    QTest::newRow("taken and answered") << "whole" << "EXPIRED" << int(Step::none);
}

void ChatInterruptAnswerTest::turnTheServerNeverTookPutsBackTheInterrupts()
{
    QFETCH(QString, server);
    QFETCH(QString, status);
    QFETCH(int, step);
    // Each server value prepares one way for the turn to end. For "refused", the AI service's
    // address is replaced before the chat is created.
    if (server == QLatin1String("refused")) EnvConfig::overrideBaseUrlForTests(EnvConfig::aiPort, refusedOrigin());
    if (server == QLatin1String("status")) env->server().route(QStringLiteral("POST"), kResumePath, loopback::Reply::text(502, "down"));
    if (server == QLatin1String("cut")) {
        // The only piece stops in the middle of an event and the connection then drops. The reply
        // had already begun, so the turn counts as taken and the interrupt stays expired.
        loopback::Reply cut = loopback::Reply::stream({R"(data: {"metadata":{"type":"llm_token","isSynthesis":true},"text":"Par")"}, 1);
        cut.dropAfterChunks = true;
        env->server().route(QStringLiteral("POST"), kResumePath, cut);
    }
    if (server == QLatin1String("whole")) serveContinuation();
    const QString id = QStringLiteral("int-draft");
    auto chat = std::make_unique<ChatService>(env->services().interruptDecisions(), env->clock(), env->services().http(), env->services().frameSource());
    await(chat->initializeConversation(QStringLiteral("conv-1")));
    Message draft = pendingInterrupt(id, env->clock().now(), "strategy-draft-v2");
    draft.messageType = QStringLiteral("interrupt");
    draft.interruptId = id;
    chat->setNormalizedMessages({draft});
    // Copied after setNormalizedMessages(), so the comparison below sees only what the turn
    // changed, not what loading did to the metadata.
    const Message before = chat->messages().constFirst();

    const bool taken = await(chat->sendMessage(QStringLiteral("Make it weekly")));
    // sendMessage() reports whether the server took the turn, so it is true for the "cut" row even
    // though that reply fails later.
    QCOMPARE(taken, status == QLatin1String("EXPIRED"));
    QVERIFY(waitIdle(*chat));
    QCOMPARE(metaText(interruptMeta(*chat, id), "interruptStatus"), status);
    QCOMPARE(int(chat->failedStep()), step);
    if (status == QLatin1String("PENDING")) {
        // Exactly as it was, and the failed turn is kept for a retry.
        QCOMPARE(chat->messages().size(), 1);
        // All the metadata must match, so no resolution or resolvedAt may be left behind from the
        // expiry that was undone.
        QCOMPARE(chat->messages().constFirst().metadata, before.metadata);
        QVERIFY(chat->canRetry());
    } else {
        QCOMPARE(metaText(interruptMeta(*chat, id), "resolution"), QStringLiteral("superseded_by_new_message"));
        // Once the turn was taken there is nothing to send again, even when the reply was cut
        // short.
        QVERIFY(!chat->canRetry());
    }
}

// A lock-in the server did not take is what retry() gives again: the commit, then the answer;
// a plan saved whose answer did not go reads as the lock-in failing, and its retry gives the
// answer alone, never a second commit.
void ChatInterruptAnswerTest::retryGivesTheFailedLockInAgain()
{
    const QString commitPath = QUrl(ChatService::strategyCommitUrl(QStringLiteral("conv-1"))).path();
    // The queued failures are used up first, then the routes take over: commits get 500 and then
    // 201, answers get 503 and then the continuation.
    env->server().enqueue(QStringLiteral("POST"), commitPath, loopback::Reply::json(500, "{}"));
    env->server().route(QStringLiteral("POST"), commitPath, loopback::Reply::json(201, R"({"id":"s1"})"));
    env->server().enqueue(QStringLiteral("POST"), kResumePath, loopback::Reply::text(503, "busy"));
    serveContinuation();
    const QString id = QStringLiteral("int-lock");
    auto chat = chatWithInterrupt(*env, id, "strategy-draft-v2");

    QVERIFY(!await(chat->finalizeStrategyDraft(id, QStringLiteral("Spring plan"))));
    QCOMPARE(chat->failedStep(), ChatService::FailedStep::lockIn);
    QCOMPARE(chat->errorText(), QStringLiteral("I couldn't finish setting up this plan. Please try again."));
    QVERIFY(chat->canRetry());
    // The first retry repeats the whole lock-in: the second commit gets 201, and the first answer
    // gets 503.
    await(chat->retry());
    // Saved this time, but the answer was refused.
    QCOMPARE(env->server().count("POST", commitPath), 2);
    QCOMPARE(env->server().count("POST", kResumePath), 1);
    // The plan is saved by now, but the step and the text are the same as for a failed commit, and
    // the card stays pending.
    QCOMPARE(chat->failedStep(), ChatService::FailedStep::lockIn);
    QCOMPARE(chat->errorText(), QStringLiteral("I couldn't finish setting up this plan. Please try again."));
    QCOMPARE(metaText(interruptMeta(*chat, id), "interruptStatus"), QStringLiteral("PENDING"));
    // The second retry remembers that the commit succeeded: commits stay at 2 while answers go
    // from 1 to 2.
    await(chat->retry());
    QVERIFY(waitIdle(*chat));
    QVERIFY(!chat->hasError());
    QCOMPARE(env->server().count("POST", commitPath), 2);
    QCOMPARE(env->server().count("POST", kResumePath), 2);
    // The retried commit carries the name given to finalizeStrategyDraft(), so retry() needs no
    // input from the caller.
    QCOMPARE(dumped(requestJson(env->server().requestsTo("POST", commitPath).at(1))), QStringLiteral(R"({"name":"Spring plan"})"));
    const Json answer = requestJson(env->server().requestsTo("POST", kResumePath).at(1));
    QCOMPARE(dumped(answer.at("resumeEvent").at("kind")), QStringLiteral(R"("confirm-proposal-v1")"));
    QCOMPARE(metaText(interruptMeta(*chat, id), "resolutionKind"), QStringLiteral("finalized"));
    QVERIFY(!chat->canRetry());
}

// What a person wrote stays in memory: the card shows it in this session, in every window, but
// the disk keeps only that the interrupt was answered, for this user, until they sign out.
void ChatInterruptAnswerTest::anAnswerIsKeptWithoutItsTextForItsUserAlone()
{
    serveContinuation();
    env->services().auth().attachToClient(env->services().toasts(), env->services().rootValues());
    // Answers are kept per user, so somebody has to be signed in before the first one is given.
    signInAs(*env, QStringLiteral("u-ann"));
    const QString id = QStringLiteral("int-secret");
    auto chat = chatWithInterrupt(*env, id, "question-card-v1");
    QVERIFY(await(chat->sendQuestionResponse(id, std::nullopt, QStringLiteral("secret plan"), {})));
    QVERIFY(waitIdle(*chat));
    QCOMPARE(env->server().count("POST", kResumePath), 1);
    // The written text does go out in the request; it is the copy on disk that must do without it.
    QVERIFY(requestJson(env->server().requestsTo("POST", kResumePath).at(0)).dump().find("secret plan") != std::string::npos);
    // Opened after the answer was given, this window can take the text only from the shared
    // decisions in memory.
    auto window = chatWithInterrupt(*env, id, "question-card-v1");
    for (ChatService* shown : {chat.get(), window.get()}) {
        QCOMPARE(dumped(interruptMeta(*shown, id).value("resolutionPayload", Json())), QStringLiteral(R"({"freeText":"secret plan"})"));
    }
    // Finding the id shows that the answer was really written, which gives the next check, that
    // the text is absent, its meaning.
    QVERIFY(storedPreferences(*env).contains(id));
    QVERIFY(!storedPreferences(*env).contains(QStringLiteral("secret plan")));

    // A new run of the app for the same user (its answers start with nothing in memory, over the
    // same preferences) refuses a second answer, from the kind alone.
    chat.reset();
    window.reset();
    // A second InterruptDecisions over the same preferences has nothing in memory, so whatever it
    // knows was read from disk.
    InterruptDecisions nextRun(env->clock(), [this]() -> PreferenceStore& { return env->preferences(); });
    // The sign-in above did not involve this object, so its user is set by hand; the id must match
    // the one the answer was stored under.
    nextRun.setUser(QStringLiteral("u-ann"));
    auto restarted = chatWithInterrupt(*env, nextRun, id, "question-card-v1");
    QCOMPARE(metaText(interruptMeta(*restarted, id), "resolutionKind"), QStringLiteral("answered"));
    // The card reads as answered but has no payload, because the text was not stored.
    QCOMPARE(metaText(interruptMeta(*restarted, id), "resolutionPayload"), QStringLiteral("<none>"));
    QVERIFY(!await(restarted->sendQuestionResponse(id, std::nullopt, QStringLiteral("again"), {})));
    restarted.reset();

    // Signing out also removes the stored mark, so after this the interrupt's id is gone from the
    // preferences.
    await(env->services().auth().signOut(QStringLiteral("user_manual")));
    QVERIFY(!storedPreferences(*env).contains(QStringLiteral("secret plan")));
    QVERIFY(!storedPreferences(*env).contains(id));
    // The log is checked as well, since it is another place where the text could outlive the
    // session.
    QVERIFY(!env->logLines().join(QLatin1Char('\n')).contains(QStringLiteral("secret plan")));

    // Another user on the same device gets the same interrupt as PENDING: the earlier answer
    // neither shows on the card nor blocks a new one.
    signInAs(*env, QStringLiteral("u-ben"));
    auto other = chatWithInterrupt(*env, id, "question-card-v1");
    QCOMPARE(metaText(interruptMeta(*other, id), "interruptStatus"), QStringLiteral("PENDING"));
    QVERIFY(!other->isInterruptAnswered(id));
    // Still one request in total, so the answer refused after the restart was not sent.
    QCOMPARE(env->server().count("POST", kResumePath), 1);
}

MORVANE_TEST(ChatInterruptAnswerTest)
