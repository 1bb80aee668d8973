// The planning chat of one goal: the canvas's controller over its own chat controller against the
// loopback server (the history from the main API, the reply streamed by the AI service), what it
// sends first, what it reports to its host and when, how often it asks the view to scroll, and
// that its stream ends with it. Then the whole road through the local backend: a session
// started, its opening turn answered with a strategy draft, the draft finalised, the goal
// ratified.

#include "onboarding/proposals/goals/goals_rig.h"

#include "support/local_backend_rig.h"
#include "support/served_conversation.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/test_message.h"

#include "models/message.h"
#include "features/chat/service/chat_service.h"
#include "features/onboarding/proposals/onboarding_strategize_api.h"
#include "utils/json_read.h"
#include "features/composer/input_bar_controller.h"
#include "features/composer/voice_services.h"
#include "utils/async.h"
#include "features/onboarding/proposals/strategize/goal_session_controller.h"
#include "features/onboarding/proposals/strategize/setup_session_canvas.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {

const char* const kRespond = "/conversation/respond";

QByteArray canvasSse(const QByteArray& event) { return "data: " + event + "\n\n"; }

// A short reply: the turn's meta, a few tokens (a pause between pieces), the end.
Reply canvasReply(int tokens = 3, int pauseMs = 1)
{
    QList<QByteArray> pieces{canvasSse(R"({"type":"meta","conversationId":"c1","userMessageId":"u1"})")};
    for (int i = 0; i < tokens; ++i) pieces << canvasSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"word "})");
    pieces << canvasSse(R"({"metadata":{"type":"complete"}})") << "data: [DONE]\n\n";
    return Reply::stream(pieces, pauseMs);
}

Message draftMessage(const QString& id, const char* kind, const char* status, const char* resolution)
{
    Json meta{{"type", "interrupt"}, {"payloadKind", kind}, {"interruptStatus", status}};
    if (resolution) meta["resolutionKind"] = resolution;
    Message m = TestMessage(id).content(QStringLiteral("Here is a draft.")).metadata(meta).role(QStringLiteral("assistant"));
    m.messageType = QStringLiteral("interrupt");
    m.interruptId = QStringLiteral("int-") + id;
    return m;
}

struct CanvasRig : GoalsPagesRig {
    ServedConversation conversation;
    std::unique_ptr<SetupSessionCanvasController> canvas;
    CanvasRig()
        : GoalsPagesRig("/onboarding/strategize")
    {
        await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
        server().route("POST", kRespond, canvasReply());
    }
    SetupSessionCanvasController& open(int history, const QString& initial = QStringLiteral("Help me build a strategy for: Grow orders."))
    {
        conversation.count = history;
        conversation.serve(server());
        canvas = std::make_unique<SetupSessionCanvasController>(env.services());
        canvas->setConversationId(QStringLiteral("c1"));
        canvas->setInitialMessage(initial);
        canvas->start();
        if (!QTest::qWaitFor([this] { return server().count("GET", "/conversations/c1") > 0 && !canvas->chat()->isLoading(); }))
            qWarning("the conversation did not load");
        return *canvas;
    }
    int turns() { return count("POST", kRespond); }
    // Runs frames until no report is waiting for one.
    void runFrames()
    {
        for (int i = 0; i < 10 && frames->pendingCallbacks() > 0; ++i) frames->pumpFrame();
    }
};

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void finalizedDrafts_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("resolution");
        QTest::addColumn<bool>("finalized");
        QTest::newRow("v2 finalized") << QByteArray("strategy-draft-v2") << QByteArray("RESOLVED") << QByteArray("finalized") << true;
        QTest::newRow("v1 finalized") << QByteArray("strategy-draft-v1") << QByteArray("RESOLVED") << QByteArray("finalized") << true;
        QTest::newRow("declined") << QByteArray("strategy-draft-v2") << QByteArray("RESOLVED") << QByteArray("declined") << false;
        QTest::newRow("refined") << QByteArray("strategy-draft-v2") << QByteArray("RESOLVED") << QByteArray("refined") << false;
        QTest::newRow("still pending") << QByteArray("strategy-draft-v2") << QByteArray("PENDING") << QByteArray("finalized") << false;
        QTest::newRow("another kind") << QByteArray("goal-proposal-v1") << QByteArray("RESOLVED") << QByteArray("finalized") << false;
    }
    void finalizedDrafts()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, resolution);
        QFETCH(bool, finalized);
        QCOMPARE(setup_canvas::isFinalizedStrategyDraft(draftMessage("m1", kind.constData(), status.constData(), resolution.constData())),
                 finalized);
    }

    void heights_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("height");
        QTest::newRow("small") << 150.0 << 0.0 << 200.0;
        QTest::newRow("keyboard") << 700.0 << 300.0 << 400.0;
    }
    void heights()
    {
        QFETCH(double, available);
        QFETCH(double, inset);
        QFETCH(double, height);
        QCOMPARE(setup_canvas::maxHeight(available, inset), height);
    }

    // The opening message: exactly one into an empty conversation, none into one with history
    // and none when the message is blank.
    void openingMessage_data()
    {
        QTest::addColumn<int>("history");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("turns");
        QTest::newRow("empty") << 0 << "  Help me build a strategy for: Grow orders.  " << 1;
        QTest::newRow("with history") << 2 << "Help me build a strategy for: Grow orders." << 0;
        QTest::newRow("blank") << 0 << "   " << 0;
    }
    void openingMessage()
    {
        QFETCH(int, history);
        QFETCH(QString, initial);
        QFETCH(int, turns);
        CanvasRig rig;
        rig.open(history, initial);
        if (turns) QTRY_COMPARE(rig.turns(), 1);
        QTRY_VERIFY(!rig.canvas->chat()->isSending() && !rig.canvas->chat()->isStreaming());
        QVERIFY(settle());
        QCOMPARE(rig.turns(), turns);
        if (turns) {
            const auto sent = rig.server().requestsTo("POST", kRespond);
            const Json body = *json::parse(sent.first().body);
            QCOMPARE(json::toQt(body.value("command", std::string())), QStringLiteral("Help me build a strategy for: Grow orders."));
        }
    }

    // A conversation the server does not have: no opening message, and the host hears it once,
    // after the frame, however often it is reported.
    void sessionNotFoundOnce()
    {
        CanvasRig rig;
        rig.server().route("GET", "/conversations/c1", Reply::json(404, R"({"error":"Conversation not found"})"));
        rig.canvas = std::make_unique<SetupSessionCanvasController>(rig.env.services());
        QSignalSpy notFound(rig.canvas.get(), &SetupSessionCanvasController::sessionNotFound);
        rig.canvas->setConversationId(QStringLiteral("c1"));
        rig.canvas->setInitialMessage(QStringLiteral("Help me build a strategy for: X."));
        rig.canvas->start();
        QTRY_COMPARE(rig.canvas->chat()->errorText(), QStringLiteral("session_not_found"));
        QCOMPARE(rig.canvas->errorText(), QStringLiteral("Refreshing your session…"));
        QVERIFY(!rig.canvas->errorOffersRetry());
        QCOMPARE(notFound.count(), 0); // not before the frame
        Q_EMIT rig.canvas->chat()->changed();
        Q_EMIT rig.canvas->chat()->changed();
        rig.runFrames();
        QCOMPARE(notFound.count(), 1);
        QVERIFY(settle());
        QCOMPARE(rig.turns(), 0);
    }

    // Finalised drafts: one report however many, after the frame; declined drafts none.
    void ratifiedOnce()
    {
        CanvasRig rig;
        SetupSessionCanvasController& canvas = rig.open(2);
        QSignalSpy ratified(&canvas, &SetupSessionCanvasController::ratified);
        ChatService* chat = canvas.chat();
        chat->setNormalizedMessages({draftMessage("d1", "strategy-draft-v2", "RESOLVED", "declined")});
        Q_EMIT chat->changed();
        rig.runFrames();
        QCOMPARE(ratified.count(), 0);
        chat->setNormalizedMessages({draftMessage("d1", "strategy-draft-v2", "RESOLVED", "finalized"),
                                     draftMessage("d2", "strategy-draft-v1", "RESOLVED", "finalized")});
        Q_EMIT chat->changed();
        QCOMPARE(ratified.count(), 0); // after the frame
        Q_EMIT chat->changed();
        rig.runFrames();
        QCOMPARE(ratified.count(), 1);
        Q_EMIT chat->changed();
        rig.runFrames();
        QCOMPARE(ratified.count(), 1);
    }

    // A released canvas reports nothing, even what it saw before it went.
    void releasedCanvasReportsNothing()
    {
        CanvasRig rig;
        SetupSessionCanvasController& canvas = rig.open(2);
        QSignalSpy ratified(&canvas, &SetupSessionCanvasController::ratified);
        canvas.chat()->setNormalizedMessages({draftMessage("d1", "strategy-draft-v2", "RESOLVED", "finalized")});
        Q_EMIT canvas.chat()->changed();
        canvas.release();
        rig.runFrames();
        QCOMPARE(ratified.count(), 0);
        QVERIFY(canvas.chat()->isDisposed());
    }

    // While the reply streams, the view is asked to scroll at most once per frame, and to glide
    // only when a message was added (the opening turn, the reply's row), never for a token.
    void scrollsAtMostOncePerFrame()
    {
        CanvasRig rig;
        rig.server().route("POST", kRespond, canvasReply(40, 5));
        SetupSessionCanvasController& canvas = rig.open(0);
        QSignalSpy scrolls(&canvas, &SetupSessionCanvasController::scrollToEndRequested);
        QList<int> rowsAtGlide;
        connect(&canvas, &SetupSessionCanvasController::scrollToEndRequested, this, [&](bool animated) {
            if (animated) rowsAtGlide << canvas.chat()->transcriptModel()->count();
        });
        int frames = 0;
        while (rig.turns() == 0 || canvas.chat()->isSending() || canvas.chat()->isStreaming() || rig.frames->pendingCallbacks() > 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (rig.frames->pendingCallbacks() > 0) {
                rig.frames->pumpFrame();
                ++frames;
            }
            QVERIFY(frames < 10000);
        }
        QVERIFY(canvas.scrollRequests() >= 1);
        QVERIFY(canvas.scrollRequests() <= frames);
        QCOMPARE(scrolls.count(), canvas.scrollRequests());
        QVERIFY(scrolls.first().first().toBool());
        // Each glide comes with a new message count, and the tokens are followed without one.
        QVERIFY(!rowsAtGlide.isEmpty() && rowsAtGlide.size() <= 2);
        for (qsizetype i = 1; i < rowsAtGlide.size(); ++i) QVERIFY(rowsAtGlide.at(i) > rowsAtGlide.at(i - 1));
        QVERIFY(scrolls.count() > rowsAtGlide.size());
    }

    // A reply that only grows (every token after its first) is followed: one scroll without a
    // glide in the next frame, however many tokens came before it.
    void growingReplyIsFollowed()
    {
        CanvasRig rig;
        Reply held = Reply::stream({canvasSse(R"({"type":"meta","conversationId":"c1","userMessageId":"u1"})"),
                                    canvasSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"word "})")},
                                   0);
        held.chunks.append({canvasSse(R"({"metadata":{"type":"complete"}})"), 60000});
        rig.server().route("POST", kRespond, held);
        SetupSessionCanvasController& canvas = rig.open(0);
        QTRY_VERIFY(canvas.chat()->isStreaming() && !canvas.chat()->messages().constLast().content.isEmpty());
        rig.runFrames();
        QSignalSpy scrolls(&canvas, &SetupSessionCanvasController::scrollToEndRequested);
        for (int i = 0; i < 3; ++i) Q_EMIT canvas.chat()->replyGrew();
        rig.runFrames();
        QCOMPARE(scrolls.count(), 1);
        QCOMPARE(scrolls.first().first().toBool(), false);
        canvas.release();
    }

    // Releasing the canvas mid-stream ends the stream: nothing is left running.
    void releaseEndsTheStream()
    {
        CanvasRig rig;
        Reply open = canvasReply(2, 1);
        open.chunks.append({canvasSse(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"late"})"), 600000});
        rig.server().route("POST", kRespond, open);
        SetupSessionCanvasController& canvas = rig.open(0);
        QTRY_VERIFY(canvas.chat()->isStreaming());
        QVERIFY(!canvas.desktopBar()->isEnabled());
        QVERIFY(canvas.desktopBar()->isLoading());
        canvas.release();
        QVERIFY(!canvas.chat()->hasOpenStream());
        QVERIFY(canvas.chat()->isDisposed());
        rig.canvas.reset();
        QVERIFY(settle());
    }

    // The canvas's bars are made with the root's microphone and toasts (it sends text only).
    void theBarsDictateAndTellThroughTheRoot()
    {
        CanvasRig rig;
        SetupSessionCanvasController& canvas = rig.open(0);
        ToastQueue& toasts = rig.env.services().toasts();
        toasts.attachLayer();
        const QList<InputBarController*> bars{canvas.desktopBar(), canvas.homeBar()};
        for (InputBarController* bar : bars) {
            QCOMPARE(bar->dictationServiceObject(), static_cast<QObject*>(&rootTranscription(rig.env.services())));
            detach(bar->addLocalFiles({{QStringLiteral("big.pdf"), {}, QStringLiteral("/tmp/big.pdf"),
                                        QStringLiteral("application/pdf"), InputBarController::kMaxFileBytes + 1}}),
                   QStringLiteral("test"));
            QCOMPARE(toasts.titleOf(toasts.ids().last()), QStringLiteral("File too large"));
        }
        QCOMPARE(toasts.ids().size(), 2);
    }

    // The composer: blanks send nothing; a text goes out trimmed as a turn.
    void composerSends()
    {
        CanvasRig rig;
        SetupSessionCanvasController& canvas = rig.open(2);
        QVERIFY(!await(canvas.sendFromComposer(QStringLiteral("   "), std::nullopt)));
        QCOMPARE(rig.turns(), 0);
        QVERIFY(await(canvas.sendFromComposer(QStringLiteral("  Make it weekly  "), std::nullopt)));
        const Json body = *json::parse(rig.server().requestsTo("POST", kRespond).first().body);
        QCOMPARE(json::toQt(body.value("command", std::string())), QStringLiteral("Make it weekly"));
    }

    // Through the local backend: the in-progress goal's first start points at a vanished
    // conversation; the repair finds the fresh one, whose opening turn brings a strategy draft;
    // finalising it ratifies the goal in the strategize state.
    void plannedThroughTheLocalBackend()
    {
        GoalsPagesRig rig("/onboarding/strategize");
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(rig.env, {"api", "ai"}));
        OnboardingStrategizeApi api(rig.env.services().http());
        const QList<StrategizeGoalEntry> goals = await(api.getState());
        QCOMPARE(goals.size(), 3);
        QVERIFY(goals.at(0).isVigilance() && goals.at(0).isRatified());
        GoalSessionController session(api, goals.at(1));
        session.startSession();
        QTRY_COMPARE(session.state(), GoalSessionController::State::Active);
        auto stale = std::make_unique<SetupSessionCanvasController>(rig.env.services());
        QSignalSpy notFound(stale.get(), &SetupSessionCanvasController::sessionNotFound);
        stale->setConversationId(session.conversationIdText());
        stale->setInitialMessage(QStringLiteral("Help me build a strategy for: ") + goals.at(1).goalName + QStringLiteral("."));
        stale->start();
        QTRY_VERIFY(rig.frames->pendingCallbacks() > 0);
        rig.frames->pumpFrame();
        QCOMPARE(notFound.count(), 1);
        session.healSession();
        QTRY_COMPARE(session.state(), GoalSessionController::State::Active);
        stale.reset();

        SetupSessionCanvasController canvas(rig.env.services());
        QSignalSpy ratified(&canvas, &SetupSessionCanvasController::ratified);
        canvas.setConversationId(session.conversationIdText());
        canvas.setInitialMessage(QStringLiteral("Help me build a strategy for: ") + goals.at(1).goalName + QStringLiteral("."));
        canvas.start();
        QString interruptId;
        QVERIFY(QTest::qWaitFor([&] {
            for (const Message& m : canvas.chat()->messages())
                if (m.metadata && json::exact::textIf(*m.metadata, "payloadKind") == QStringLiteral("strategy-draft-v2")) interruptId = m.interruptId.value_or(QString());
            return !interruptId.isEmpty() && !canvas.chat()->isStreaming();
        }, 15000));
        QVERIFY(await(canvas.chat()->finalizeStrategyDraft(interruptId)));
        QTRY_VERIFY(rig.frames->pendingCallbacks() > 0 || ratified.count() > 0);
        while (rig.frames->pendingCallbacks() > 0) rig.frames->pumpFrame();
        QCOMPARE(ratified.count(), 1);
        const QList<StrategizeGoalEntry> after = await(api.getState());
        QCOMPARE(after.at(1).sessionStatus, QStringLiteral("ratified"));
    }
};

MORVANE_TEST(CanvasTest)
#include "canvas_tests.moc"
