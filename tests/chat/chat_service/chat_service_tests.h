/*
 * Declares the QObject test classes whose private slots QTest finds through the meta-object and
 * runs as test functions. A slot whose name ends in _data is not a test itself: it fills the table
 * for the slot of the same name without the suffix, which then runs once per row. Where a class
 * has init() and cleanup(), QTest calls them around every such run, rows included, so state meant
 * for one run belongs in members those two can set up and drop, such as env. Helpers like
 * runTurn() stand outside the slots section, which keeps QTest from taking them for tests.
 */
#pragma once

// The test classes of this binary, declared apart from their bodies: moc reads raw string
// literals as ordinary strings, so the JSON literals of the bodies must stay out of its way.

#include "support/test_env.h"

#include "features/chat/service/chat_service.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <memory>

class ChatLineReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs the two slots by name at run time. Renaming one without the other still
    // compiles, but the test then runs without its table and its fetches find no columns.
    void oneLine_data();
    void oneLine();
    void everySplitGivesTheSameEvents();
    void unterminatedLastLineStaysBuffered();
    void malformedBytesFailTheFeed_data();
    void malformedBytesFailTheFeed();
};

class ChatStreamTokenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scan_data();
    void scan();
    void logTexts_data();
    void logTexts();
    void readerGivesTokensBesideEvents();
};

class ChatEventApplierTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void events_data();
    void events();
    void interruptReplacesTheAnswerAndCarriesItsThinking();
    void metaNamesTheConversationAndTheLatestUserMessage();
    void notTurnEndingEventsLetTheStreamGoOn();
    void entityChangedBumpsTheBus_data();
    void entityChangedBumpsTheBus();
    void reasoningJoins_data();
    void reasoningJoins();
    void reasoningRounds();
    void timeline_data();
    void timeline();
    void timelineFollowsAMessagePutInPlace();
    void artifactsAreCapturedOncePerTurn();
    void artifactCapture_data();
    void artifactCapture();
    void streamingChangesOneRowAndNeverResets();
    void streamingWaitsOnTheSchedulerOfTheMoment();
};

class ChatHistoryRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void broadcastOrdering_data();
    void broadcastOrdering();
    void openInterruptsExpireAtSend_data();
    void openInterruptsExpireAtSend();
    void loadedInterrupts();
};

class ChatServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Gives a QCoro task, so a test has to await it. A QCoro task starts at once but may suspend,
    // and a test that drops it could go on before the sign-in is done.
    QCoro::Task<void> signIn();
    void serveReply(const QList<QByteArray>& pieces, int pauseMs = 1);
    // Sends one turn and waits for its reply to end. False means either that sendMessage() gave
    // false, in which case nothing is waited for, or that the chat was still streaming after 10000
    // ms; a caller that must tell the two apart has to ask the chat itself.
    bool runTurn(ChatService& chat, const QString& text, QList<Attachment> attachments = {},
                 std::optional<ScreenSnapshot> snapshot = std::nullopt)
    {
        // The attachments and the snapshot are this function's own copies, so moving them on
        // leaves the caller's values alone.
        const bool opened = await(chat.sendMessage(text, std::move(attachments), std::move(snapshot)));
        // qWaitFor() keeps the event loop running while it checks the condition, which a reply
        // arriving through events needs; a plain sleep would hold it up.
        return opened && QTest::qWaitFor([&chat] { return !chat.isStreaming(); }, 10000);
    }
private Q_SLOTS:
    // Runs before each row of a table too, not once for the class, so one row does not inherit the
    // members another row left behind.
    void init();
    void cleanup();
    void refusedTurnsSendNothing_data();
    void refusedTurnsSendNothing();
    void secondSendWhileStreamingIsRefused();
    void firstAndNextTurn();
    void failedRequestKeepsTheTurnForRetry();
    void replyCutAnywhere_data();
    void replyCutAnywhere();
    void brokenStreamKeepsWhatArrived();
    void failureTextsAreTheFailuresOwnMessage_data();
    void failureTextsAreTheFailuresOwnMessage();
    void attachmentsOnlyTurnStays();
    void disposalMidStream();
    void newChatClearsTheConversation();
    void logsCarrySizesAndKeysNotWords();
    void burstNotifiesOnce_data();
    void burstNotifiesOnce();
    void reasoningThrottleWindow();
};

// The chat's requests to the AI service, as its client sends them.
class AiServiceClientTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
private Q_SLOTS:
    void init();
    void cleanup();
    void delegationHeaders_data();
    void delegationHeaders();
    void expiredTokenIsRefreshedBeforeTheTurn();
};

class ChatLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedReplyStreamsIntoTheTranscript();
    void documentUploadAndRunStatus();
};

class ChatInterruptAnswerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Answers the resume call with a short continuation; held: its words wait for the server's
    // releaseHeld().
    void serveContinuation(bool held = false);
private Q_SLOTS:
    void init();
    void cleanup();
    void optimisticResolution_data();
    void optimisticResolution();
    void approvalShowsBeforeTheContinuationAndResumes();
    void decisionGoesOutOnce_data();
    void decisionGoesOutOnce();
    void failedResumeLeavesTheCardPending();
    void reloadKeepsTheAnswerUntilTheServerAgrees();
    void strategyDraftCommitThenResume_data();
    void strategyDraftCommitThenResume();
    void strategyCommitGoesThroughTheSharedClient();
    void finalizeNeedsAConversation();
    void turnTheServerNeverTookPutsBackTheInterrupts_data();
    void turnTheServerNeverTookPutsBackTheInterrupts();
    void retryGivesTheFailedLockInAgain();
    void anAnswerIsKeptWithoutItsTextForItsUserAlone();
};

// What outlives a turn's stream: the conversation poll, the run-status poll, stop and retry.
class ChatRunsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    QCoro::Task<void> signIn();
private Q_SLOTS:
    void init();
    void cleanup();
    void pollConfiguration_data();
    void pollConfiguration();
    void pollStopsOnTheFirstTickAfterItsMaximum();
    void pollMergesOnlyNewOrChangedProgress();
    void pollReadsTheConversationFromTheServer();
    void completionLineInTheHistoryEndsThePollAtOnce();
    void progressWhileStreamingIsSeenNotMerged();
    void broadcastInProgressResumesThePoll_data();
    void broadcastInProgressResumesThePoll();
    void runStatusOnOpen_data();
    void runStatusOnOpen();
    void runStatusPollEndsWhenTheRunIsOver();
    void stopSettlesTheReply_data();
    void stopSettlesTheReply();
    void stopWhileTheServerIsUnreachable();
    void stopBeforeTheStreamOpens();
    void retryResendsTheFailedTurnThenReloads();
};
