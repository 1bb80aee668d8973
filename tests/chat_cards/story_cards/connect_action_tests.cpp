/*
 * Drives prerequisite interrupt cards through the connect action and checks what leaves the card:
 * the answer to the interrupt, the messages, the routes and the connections asked for. Most tests
 * build a ConnectCardRun, which joins one card to a scripted sink, and a PrerequisiteAppRecorder,
 * whose outcome decides how a connection ends. Setting the outcome to hold keeps the connection
 * open until release(), so a test can look at the card in between. One test takes its cards from
 * InterruptCards and answers through a real ChatService and the loopback server instead of the
 * sink.
 */
#include "story_fixture.h"
#include "support/test_gate.h"
#include "prerequisite_recorder.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat/service/chat_service.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

namespace {

// Answers with a scripted result; while held, the answer waits for releaseAnswer().
class ScriptedAnswerSink final : public InterruptAnswerSink {
public:
    // One entry per call, as interrupt id, action and resume event JSON separated by blanks, with
    // "-" in place of the JSON when there is no event.
    QStringList answers;
    bool accepts = true;
    bool held = false;
    // Empty until an answer has reached the hold, so a test must first know that the sink was
    // called.
    std::function<void()> releaseAnswer;

    QCoro::Task<bool> answer(QString interruptId, QString action,
                             std::shared_ptr<const ChatResumeEvent> resumeEvent) override
    {
        // Recorded before the hold and whatever accepts says, so a refused or still waiting answer
        // is already in the list.
        answers << interruptId + ' ' + action + ' ' + (resumeEvent ? json::dumpQ(resumeEvent->toJson()) : QString("-"));
        // Read before the wait: changing accepts while an answer is held affects the next answer,
        // not this one.
        const bool result = accepts;
        if (held) {
            // The gate lives in the coroutine's frame and releaseAnswer keeps a reference to it,
            // so releaseAnswer may be called only while this answer is still suspended.
            TestGate gate;
            releaseAnswer = [&gate] { gate.open(); };
            co_await qCoro(&gate, &TestGate::opened);
        }
        co_return result;
    }
};

// The sink is declared before the card because members are initialised in that order and the
// card's constructor takes the sink. Tests keep their own hold on the sink, so its answers can
// still be read after the card has been reset.
struct ConnectCardRun {
    std::shared_ptr<ScriptedAnswerSink> sink = std::make_shared<ScriptedAnswerSink>();
    std::unique_ptr<InterruptCardViewModel> card;

    // Without a chat the card gets a null ChatService and its answers go to the sink alone.
    ConnectCardRun(AppServices& services, Message message, ChatService* chat = nullptr)
        : card(std::make_unique<InterruptCardViewModel>(chat, sink, std::move(message), services))
    {
    }
    ConnectCardRun(AppServices& services, const QString& kind, const char* payload)
        : ConnectCardRun(services, interruptMessage(kind, payload))
    {
    }
};

// The front part of an expected sink entry, cut off where the edited payload begins. A test
// appends the payload and one more brace to close the event, so {"provider":"X"}} ends both
// objects. The comparison is on exact text, so key order and spacing count.
const QString kConnectionConfirm =
    QStringLiteral(R"(int-1 APPROVE {"kind":"confirm-prerequisite-v1","proposalId":"int-1","editedPayload":)");

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Rows share
// nothing, as each run builds its own TestEnv, recorder and card.
class ConnectActionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectModeFollowsTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("connectMode");
        // Compared only for rows in connect mode; the empty text in the other rows is a filler.
        QTest::addColumn<QString>("word");
        QTest::newRow("connection prerequisite: its provider")
            << "connection-prerequisite-v1" << R"({"provider":"X","channelLabel":"YouTube"})" << true << "X";
        QTest::newRow("connection prerequisite as a list still connects, without a word")
            << "connection-prerequisite-v1" << R"([{"provider":"X"}])" << true << "";
        // The capital in Connection shows that the adapter kind is matched without regard to case.
        // The label wins over the provider, which is "x" here and must not show up as the word.
        QTest::newRow("source adapter of kind Connection: its channel label")
            << "source-adapter-prerequisite-v1" << R"({"adapterKind":"Connection","channelLabel":"YouTube","provider":"x"})"
            << true << "YouTube";
        QTest::newRow("source adapter of another kind answers Approve / Decline")
            << "source-adapter-prerequisite-v1" << R"({"adapterKind":"webhook","channelLabel":"YouTube"})" << false << "";
        // The text connection inside a list is not an adapterKind field, so the card stays out of
        // connect mode.
        QTest::newRow("source adapter without an object payload")
            << "source-adapter-prerequisite-v1" << R"(["connection"])" << false << "";
        QTest::newRow("a proposal kind never connects")
            << "goal-proposal-v1" << R"({"title":"Grow","provider":"linkedin"})" << false << "";
    }
    void connectModeFollowsTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(bool, connectMode);
        QFETCH(QString, word);
        TestEnv env;
        ConnectCardRun run(env.services(), kind, payload.toUtf8().constData());
        QCOMPARE(run.card->connectMode(), connectMode);
        // On a fresh card nothing is running, so being in connect mode and being able to connect
        // must agree.
        QCOMPARE(run.card->canConnect(), connectMode);
        if (connectMode) QCOMPARE(run.card->rawConnectIdentifier(), word);
    }

    // Connect now, from the tap to what follows the connection's result.
    void connectNowResults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("outcome");   // how the connection ends
        QTest::addColumn<bool>("chatAccepts");  // whether the chat takes the approval
        // Provider and product as asked of the connection, with "-" for no product; empty when no
        // connection may be started.
        QTest::addColumn<QString>("connects");
        // The whole sink entry, or empty when the sink must not be called.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QString>("statusLine");

        const QString connectedHint = "Connected. Tap 'Save for later' to lock this plan in.";
        const QString failedHint = "Couldn't connect. Try again, or save this plan for later.";
        const QString backLine = "I'll save this plan once you're back.";
        const QString conn = "connection-prerequisite-v1";
        const QString source = "source-adapter-prerequisite-v1";

        // The blanks around X are trimmed for the lookup, which gives twitter, and also in the
        // answer, which carries "X" and not the mapped name. The reason field is left out of the
        // answer.
        QTest::newRow("X connects as twitter, then the plan is saved")
            << conn << R"({"provider":" X ","reason":"To post"})" << "success" << true << "twitter/-"
            << kConnectionConfirm + R"({"provider":"X"}})" << QStringList() << QStringList() << "";
        // The answer column is filled although the chat refuses it, because the sink records
        // before it returns false.
        QTest::newRow("connected while the chat is busy: the approval is refused, the hint shows")
            << conn << R"({"provider":"linkedin"})" << "success" << false << "linkedin/-"
            << kConnectionConfirm + R"({"provider":"linkedin"}})" << QStringList{connectedHint} << QStringList() << "";
        QTest::newRow("a reply that is not success fails")
            << conn << R"({"provider":"reddit"})" << "fail" << true << "reddit/-" << "" << QStringList{failedHint}
            << QStringList() << "";
        QTest::newRow("a start that throws fails")
            << conn << R"({"provider":"reddit"})" << "throw" << true << "reddit/-" << "" << QStringList{failedHint}
            << QStringList() << "";
        // Instagram is connected through facebook with the product meta_facebook. A cancel leaves
        // no answer, message, route or status line, which sets it apart from a failure.
        QTest::newRow("a closed window is a silent cancel")
            << conn << R"({"provider":"instagram"})" << "cancel" << true << "facebook/meta_facebook" << ""
            << QStringList() << QStringList() << "";
        // The address in the payload does not help: with no known target for meta_ads the card
        // routes to settings, so the scripted success is never used.
        QTest::newRow("an unknown provider opens the accounts page")
            << conn << R"({"provider":"meta_ads","oauthInitiateUrl":"https://accounts.google.com/o"})" << "success"
            << true << "" << "" << QStringList() << QStringList{"/settings/accounts"} << backLine;
        QTest::newRow("a missing provider opens the accounts page")
            << conn << R"({"reason":"To post"})" << "success" << true << "" << "" << QStringList()
            << QStringList{"/settings/accounts"} << backLine;
        QTest::newRow("a list payload opens the accounts page")
            << conn << R"([{"provider":"linkedin"}])" << "success" << true << "" << "" << QStringList()
            << QStringList{"/settings/accounts"} << backLine;
        // The channel label picks the target, YouTube giving google/google_youtube, but it is
        // dropped from the approval, which keeps adapterKind and sourceIntent.
        QTest::newRow("a connection source connects its channel")
            << source << R"({"adapterKind":"connection","channelLabel":"YouTube","sourceIntent":"Track views"})"
            << "success" << true << "google/google_youtube"
            << kConnectionConfirm + R"({"adapterKind":"connection","sourceIntent":"Track views"}})" << QStringList()
            << QStringList() << "";
        QTest::newRow("a connection source without a channel opens the accounts page")
            << source << R"({"adapterKind":"connection"})" << "success" << true << "" << "" << QStringList()
            << QStringList{"/settings/accounts"} << backLine;
    }
    void connectNowResults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payload);
        QFETCH(QString, outcome);
        QFETCH(bool, chatAccepts);
        QFETCH(QString, connects);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, routes);
        QFETCH(QString, statusLine);
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        app.outcome = outcome;
        ConnectCardRun run(env.services(), kind, payload.toUtf8().constData());
        run.sink->accepts = chatAccepts;
        // Runs the whole action to its end, including the approval that follows a success, so the
        // checks below need no waiting.
        QCoro::waitFor(run.card->handleConnectNow());
        QCOMPARE(app.connects.join(' '), connects);
        // value(0) gives an empty string when the sink was never called, which equals the empty
        // expectation without indexing into an empty list.
        QCOMPARE(run.sink->answers.value(0), answer);
        // Guards against a second answer, which the comparison of the first entry would not
        // notice.
        QCOMPARE(run.sink->answers.size(), answer.isEmpty() ? 0 : 1);
        QCOMPARE(app.messages, messages);
        QCOMPARE(app.routes, routes);
        QCOMPARE(run.card->routedToSettings(), !routes.isEmpty());
        QCOMPARE(run.card->connectStatusLine(), statusLine);
        // Whatever happened, the card is back to pending: nothing spins and every answer works
        // (an unreadable body never offers Save for later).
        QVERIFY(!run.card->connecting() && !run.card->busy());
        QVERIFY(run.card->canConnect() && run.card->canDecline());
        QCOMPARE(run.card->canApprove(), run.card->offersApprove());
        // A list payload stands for the unreadable body here: the row that starts with a bracket
        // can still connect or decline but has no approval to offer.
        QCOMPARE(run.card->offersApprove(), !payload.startsWith('['));
    }

    // While a connection runs none of the three answers does anything, and the card is not
    // dimmed as waiting; once it returns the plan is saved.
    void answersAreInertWhileConnecting()
    {
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        // Must be set before the tap, so that the connection stays open while the inert answers
        // are tried.
        app.outcome = QStringLiteral("hold");
        ConnectCardRun run(env.services(), QStringLiteral("connection-prerequisite-v1"), R"({"provider":"linkedin"})");
        QSignalSpy changes(run.card.get(), &InterruptCardViewModel::changed);
        // Starts the action without waiting for it; waiting here would block, as the connection
        // ends only at release() below.
        run.card->connectNow();
        QTRY_VERIFY(run.card->connecting());
        QVERIFY(changes.count() >= 1);
        QCOMPARE(run.card->connectStatusLine(),
                 QStringLiteral("Finishing the connection in your browser. Come back when done."));
        QVERIFY(!run.card->canConnect() && !run.card->canApprove() && !run.card->canDecline());
        QVERIFY(!run.card->waiting());
        QCOMPARE(run.card->header(), QStringLiteral("APPROVAL NEEDED"));
        // False means the answer was not taken. The calls finish although the connection is still
        // held, so they are dropped and not queued behind it.
        QVERIFY(!QCoro::waitFor(run.card->handleApprove()));
        QVERIFY(!QCoro::waitFor(run.card->handleReject()));
        QCoro::waitFor(run.card->handleConnectNow());
        // Still one entry after the second handleConnectNow, so the repeated tap opened no second
        // connection.
        QCOMPARE(app.connects, QStringList{"linkedin/-"});
        QVERIFY(run.sink->answers.isEmpty());
        app.release();
        // The approval comes from the first tap carrying on after the release; the handleApprove
        // tried earlier must not add another entry.
        QTRY_COMPARE(run.sink->answers, QStringList{kConnectionConfirm + R"({"provider":"linkedin"}})"});
        QVERIFY(!run.card->connecting());
        QCOMPARE(run.card->connectStatusLine(), QString());
    }

    // While "Save for later" is on its way, Connect now and Skip this do nothing.
    void connectIsInertWhileAnswering()
    {
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        ConnectCardRun run(env.services(), QStringLiteral("connection-prerequisite-v1"), R"({"provider":"linkedin"})");
        // Keeps the approval unfinished inside the sink, and with it the card busy, until
        // releaseAnswer is called.
        run.sink->held = true;
        run.card->approve();
        QTRY_VERIFY(run.card->busy());
        QVERIFY(!run.card->canConnect() && !run.card->canDecline());
        QCoro::waitFor(run.card->handleConnectNow());
        QVERIFY(app.connects.isEmpty() && app.routes.isEmpty());
        QVERIFY(!QCoro::waitFor(run.card->handleReject()));
        // The one entry is the approval, so the decline never got to the sink. It also shows that
        // releaseAnswer is set, since the sink records and installs it without suspending in
        // between.
        QCOMPARE(run.sink->answers.size(), 1);
        run.sink->releaseAnswer();
        QTRY_VERIFY(!run.card->busy());
    }

    // Through the chat itself: while another answer is on its way the connecting card is not
    // dimmed as waiting, and a connection that returns then cannot save the plan, so it says so.
    void connectedWhileTheChatIsSending()
    {
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        app.outcome = QStringLiteral("hold");
        prepareAnsweringChat(env);
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        QCoro::waitFor(chat.initializeConversation(QStringLiteral("conv-1")));
        // Derives the message id from the interrupt id, so int-c travels in msg-int-c and the
        // three cards stay distinct within one chat.
        const auto pending = [&env](const QString& id, const QString& kind, const char* payload) {
            return pendingInterruptMessage(interruptMessage(kind, payload, id, "msg-" + id), env.clock().now());
        };
        const Message connection = pending("int-c", "connection-prerequisite-v1", R"({"provider":"linkedin"})");
        const Message subject = pending("int-s", "subject-create-prerequisite-v1", R"({"proposedName":"Acme","category":"organization"})");
        const Message other = pending("int-o", "connection-prerequisite-v1", R"({"provider":"reddit"})");
        chat.setNormalizedMessages({connection, subject, other});
        // Reads interruptId and metadata without a check, so it may be given only messages that
        // carry both, as those built by pending do.
        const auto cardOf = [&chat, &env](const Message& m) {
            return InterruptCards::cardFor(env.services(), &chat, m.id, *m.interruptId, json::dumpQ(*m.metadata));
        };
        InterruptCardViewModel* connecting = cardOf(connection);
        InterruptCardViewModel* sending = cardOf(subject);
        InterruptCardViewModel* idle = cardOf(other);
        connecting->connectNow();
        QTRY_VERIFY(connecting->connecting());
        sending->approve();
        QTRY_VERIFY(chat.isSending() || chat.isStreaming());
        // The subject's answer is now parked at the server. This keeps the chat occupied for as
        // long as the test needs, so the states below do not depend on timing.
        QTRY_COMPARE(env.server().heldCount(), 1);
        QVERIFY(!connecting->waiting());
        QCOMPARE(connecting->header(), QStringLiteral("APPROVAL NEEDED"));
        // The contrast to the connecting card: the same kind and the same occupied chat, but no
        // connection of its own, so this card does wait.
        QVERIFY(idle->waiting());
        QCOMPARE(idle->header(), QStringLiteral("NEXT UP"));

        // Must come before releaseHeld(). If the chat were free again, the approval could go
        // through and the hint would not be shown.
        app.release();
        QTRY_VERIFY(!connecting->connecting());
        QTRY_COMPARE(app.messages, QStringList{"Connected. Tap 'Save for later' to lock this plan in."});
        QVERIFY(!chat.isInterruptAnswered("int-c"));
        env.server().releaseHeld();
        QTRY_VERIFY(!chat.isStreaming() && !chat.isSending());
        // The single request is the subject's answer; the approval refused for int-c never turned
        // into a request.
        QCOMPARE(env.server().count("POST", "/conversation/respond"), 1);
    }

    void cardGoneBeforeTheConnectionReturns_data()
    {
        // Either deleted, where the card object itself goes away, or expired, where the card lives
        // on but its interrupt is no longer pending.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("card deleted, connected") << "deleted" << "success";
        QTest::newRow("card deleted, failed") << "deleted" << "fail";
        QTest::newRow("interrupt settled by a new message, connected") << "expired" << "success";
        QTest::newRow("interrupt settled by a new message, failed") << "expired" << "fail";
    }
    void cardGoneBeforeTheConnectionReturns()
    {
        QFETCH(QString, how);
        QFETCH(QString, outcome);
        TestEnv env;
        PrerequisiteAppRecorder app(env.services());
        app.outcome = QStringLiteral("hold");
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        // Not const, because the expired rows change its metadata and hand the same message to the
        // chat again.
        Message interrupt = pendingInterruptMessage(
            interruptMessage(QStringLiteral("connection-prerequisite-v1"), R"({"provider":"linkedin"})"), env.clock().now());
        chat.setNormalizedMessages({interrupt});
        // The card gets the chat as well as the scripted sink, so it can follow the status of its
        // message while an approval would still land in the sink.
        ConnectCardRun run(env.services(), interrupt, &chat);
        run.card->connectNow();
        QTRY_VERIFY(run.card->connecting());
        // The connection's result is scripted only now, while the window is open.
        if (how == QLatin1String("deleted")) {
            // Destroys the card while its connection is open; the result then arrives with no card
            // left to answer or to show a message.
            run.card.reset();
        } else {
            (*interrupt.metadata)["interruptStatus"] = "EXPIRED";
            // The chat was given the message earlier, so the changed one has to be set again for
            // the new status to reach it.
            chat.setNormalizedMessages({interrupt});
        }
        app.outcome = outcome;
        app.release();
        // The checks below are for things that must not happen and would pass at once if made too
        // early, so the released connection has to be worked through first.
        QVERIFY(settle());
        QVERIFY(run.sink->answers.isEmpty());
        QVERIFY(app.messages.isEmpty());
        // Empty in the deleted rows; in the expired rows the card must have stopped spinning even
        // though it said nothing.
        if (run.card) QVERIFY(!run.card->connecting());
    }
};
MORVANE_TEST(ConnectActionTest)

#include "connect_action_tests.moc"
