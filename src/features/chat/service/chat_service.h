#pragma once

// The chat controller. Every page or card that hosts a chat makes its own: it holds one
// conversation's transcript and runs the turn over it (sent, streamed, stopped, retried, an
// interrupt answered), with its history pages. The requests to the AI service go through its
// AiServiceClient; what outlives a turn's stream (the conversation poll, the run-status poll)
// through its ConversationWatch. It announces every change of its state through changed(),
// and a streamed reply that only grew (every answer token after the first) through
// replyGrew() alone: the transcript model announces the new text once a frame, and whoever
// reads only the controller's state is not woken for each token. After dispose() it announces
// nothing more.

#include "models/bound_artifact.h"
#include "core/chat/conversation_notifier.h"
#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "models/conversation.h"
#include "models/message.h"
#include "models/screen_snapshot.h"
#include "features/chat/service/chat_event_applier.h"
#include "features/chat/service/chat_history_rules.h"
#include "features/chat/service/chat_line_reader.h"
#include "features/chat/service/chat_transcript_model.h"
#include "features/chat/service/chat_turn_request.h"
#include "features/chat/service/conversation_watch.h"
#include "utils/notify_throttle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class AiServiceClient;
class ChatTranscriptModel;
class CancelToken;
class Clock;
class DioClient;
class EntityRefreshBus;
class HttpStream;
class InterruptDecisions;

class ChatService : public QObject, private ChatEventHost, private ConversationWatchHost {
    Q_OBJECT
    Q_PROPERTY(ChatTranscriptModel* transcript READ transcriptModel CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY changed)
    Q_PROPERTY(QString conversationTitle READ conversationTitleText NOTIFY changed)
    Q_PROPERTY(QString workflowStatus READ workflowStatusText NOTIFY changed)
    Q_PROPERTY(QString pollStatusText READ pollStatusTextValue NOTIFY changed)
    Q_PROPERTY(bool hasMoreMessages READ hasMoreMessages NOTIFY changed)
    Q_PROPERTY(bool isLoadingOlder READ isLoadingOlder NOTIFY changed)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int totalMessages READ totalMessages NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(bool isDisposed READ isDisposed NOTIFY changed)
public:
    // Over its root's interrupt answers (shared with every other chat of the root, so that an
    // interrupt is answered once) and clock (the rows' stamps and ids, the polls' waits), both
    // the root's own, which outlive the chat, its HTTP client (the conversation's records) and its
    // frames (when the transcript announces streamed text). The client of the AI service's
    // requests; one over the network when none is given.
    ChatService(InterruptDecisions& decisions, Clock& clock, DioClient& http, FrameSchedulerSource frames,
                std::shared_ptr<AiServiceClient> client = nullptr, QObject* parent = nullptr);
    ~ChatService() override;

    // Where the conversation a reply names is announced: the root's notifier, handed in by the
    // maker; none: nowhere (a chat that only reopens a known conversation).
    void setConversationNotifier(ChatConversationNotifier* notifier) { m_conversations = notifier; }
    ChatConversationNotifier* conversationNotifier() const { return m_conversations; }

    // --- State ---
    ChatTranscriptModel* transcriptModel() const { return m_transcript; }
    // A copy: later changes of the history do not show in it.
    QList<Message> messages() const;
    bool isLoading() const { return m_isLoading; }
    bool isSending() const { return m_isSending; }
    bool isStreaming() const override { return m_isStreaming; }
    QString errorText() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    const std::optional<QString>& conversationId() const override { return m_conversationId; }
    QString conversationIdText() const { return m_conversationId.value_or(QString()); }
    QString conversationTitleText() const { return m_conversationTitle.value_or(QString()); }
    const std::optional<ScreenSnapshot>& screenSnapshot() const { return m_screenSnapshot; }
    const std::optional<SetupSessionContext>& setupSessionContext() const { return m_setupSessionContext; }
    const QList<BoundArtifact>& openArtifacts() const { return m_openArtifacts; }
    QString workflowStatusText() const { return m_workflowStatus.value_or(QString()); }
    QString pollStatusTextValue() const { return m_watch.pollStatusText().value_or(QString()); }
    bool hasMoreMessages() const { return m_hasMoreMessages; }
    bool isLoadingOlder() const { return m_isLoadingOlder; }
    int currentPage() const { return m_currentPage; }
    int totalMessages() const { return m_totalMessages; }
    bool isDisposed() const override { return m_isDisposed; }
    const std::optional<ChatTurnInput>& pendingRetry() const { return m_pendingRetry; }
    // A failed turn or a failed interrupt answer that retry() gives again.
    bool canRetry() const { return m_pendingRetry.has_value() || bool(m_failedAnswer); }
    // What the current error is about, for a host that words it itself: the conversation's
    // history (load), a turn the server never took (send), a reply or a continuation that broke
    // after the server took it (reply), an interrupt answer the server never took (answer), a
    // strategy lock-in whose commit or answer failed (lockIn), the edit of an earlier message
    // (edit); none while there is no error.
    enum class FailedStep { none, load, send, reply, answer, lockIn, edit };
    FailedStep failedStep() const { return m_error ? m_failedStep : FailedStep::none; }
    const chat_history::InterruptOverlays& optimisticResolutions() const { return m_optimisticResolutions; }
    // The unterminated tail of the last reply piece.
    const QString& streamLineBuffer() const { return m_reader.buffered(); }
    bool hasOpenStream() const { return m_stream != nullptr; }

    // Artifacts captured from the reply, and the early signal that one is being made.
    const QList<BoundArtifact>& boundArtifacts() const { return m_boundArtifacts; }
    const std::optional<ArtifactPreOpenSignal>& artifactPreOpen() const { return m_artifactPreOpen; }

    // The polls that follow the conversation after a turn's stream.
    ConversationWatch& watch() { return m_watch; }
    const ConversationWatch& watch() const { return m_watch; }

    // The bus the reply's entity changes go to (the list pages' and the menu counts' of the
    // owner's root); none: they reach no list.
    void setEntityRefresh(EntityRefreshBus* bus);

    // --- Life ---
    void seedScreenSnapshot(ScreenSnapshot snapshot);
    Q_INVOKABLE void initializeNewChat();
    QCoro::Task<void> initializeConversation(QString conversationId);
    // Closes the stream and stops every timer; nothing is announced afterwards.
    Q_INVOKABLE void dispose();

    // One load of the newest history: what it was asked and when it started.
    struct HistoryLoad {
        bool includeArtifacts = false;
        bool skipIfStreaming = false;
        quint64 turn = 0;     // the turns sent before it started
        quint64 sequence = 0; // its place among the loads started
    };
    // Loads the conversation's history into the controller. Opening a conversation and an
    // "interrupt_created" event run it; without a loader nothing is loaded.
    using HistoryLoader = std::function<QCoro::Task<void>(ChatService& service, HistoryLoad load)>;
    void setHistoryLoader(HistoryLoader loader) { m_historyLoader = std::move(loader); }
    // With skipIfStreaming the answer is dropped when a reply streams by the time it arrives;
    // a turn sent while the load runs always makes its answer stale (the background refresh
    // must never replace a turn that started meanwhile), and so does a load started later
    // that answered first.
    QCoro::Task<void> loadMessages(bool includeArtifacts = false, bool skipIfStreaming = false);
    // A loader about to apply its answer: false when the answer is stale; otherwise true, and
    // from now on the answers of loads started before this one are stale. Only the loaders
    // that apply fetched history ask: the end of a turn, an older page and a poll store what
    // they have.
    bool takeHistoryAnswer(const HistoryLoad& load);
    // Stores a history (interrupts prepared, broadcast progress ordered), no announcement.
    void setNormalizedMessages(QList<Message> messages) override;

    // --- History pages and edit-and-resume (chat_service_history.cpp) ---
    static constexpr int historyPageSize = 50;
    // Loads the newest page of the conversation from the main API's conversation records.
    static HistoryLoader serverHistoryLoader();
    // The next older page, merged by message id in front of the history: true when messages
    // were added. One runs at a time; a failure is logged only and a later call tries again.
    QCoro::Task<bool> loadOlderMessages();
    // Cuts the conversation at the user message on the server and here, then sends the new
    // text as a fresh turn: true when that turn went out.
    QCoro::Task<bool> editAndResume(QString messageId, QString newText);
    // For views: the older page, without waiting.
    Q_INVOKABLE void requestOlderMessages();

    // --- The turn ---
    // True when the reply stream opened; false when refused (nothing to send, or a turn
    // already runs) or when the request failed (the turn is then kept for a retry).
    QCoro::Task<bool> sendMessage(QString text, QList<Attachment> attachments = {},
                                  std::optional<ScreenSnapshot> screenSnapshot = std::nullopt,
                                  std::optional<QString> activeArtifactId = std::nullopt,
                                  std::optional<QString> activeArtifactFingerprint = std::nullopt);
    // For views: sends the text with the controller's snapshot, without waiting.
    Q_INVOKABLE void send(const QString& text);
    // Stops the running turn: closes the open request or reply stream and ends the turn as it
    // stands, without an error, and asks the server to stop the run. Nothing runs: nothing
    // happens.
    Q_INVOKABLE void stopGeneration();
    // Sends the failed turn again, or gives the failed interrupt answer (a lock-in: its commit
    // and answer) again; without either, reloads the open conversation's history. A new turn
    // or answer drops what failed before it.
    QCoro::Task<void> retry();

    // --- Interrupt answers (chat_service_interrupts.cpp) ---
    // Each resolves true when the answer went out and its continuation is being read, false
    // otherwise. An interrupt is answered once: while its answer is on its way, and once the
    // server took it (in this window, another one, or before a restart), a repeated answer
    // sends nothing and the card shows the decision already made.
    // action: "APPROVE" or "REJECT" from the cards; any other text (a multi-item card's JSON
    // answer) goes out as the command itself.
    QCoro::Task<bool> sendInterruptResponse(QString interruptId, QString action,
                                            std::shared_ptr<const ChatResumeEvent> resumeEvent = nullptr);
    QCoro::Task<bool> sendQuestionResponse(QString interruptId, std::optional<bool> confirmed,
                                           std::optional<QString> freeText, QStringList selectedValues);
    QCoro::Task<bool> refineStrategyDraft(QString interruptId, QString instructions);
    // Commits the draft through the main API first (the shared client), then resumes the run.
    QCoro::Task<bool> finalizeStrategyDraft(QString interruptId, std::optional<QString> name = std::nullopt,
                                            std::optional<QString> narrative = std::nullopt);
    // For views: answers with the action, without waiting.
    Q_INVOKABLE void respondToInterrupt(const QString& interruptId, const QString& action);
    // True while the interrupt's answer is on its way and once it was taken.
    Q_INVOKABLE bool isInterruptAnswered(const QString& interruptId) const;
    // The strategy commit endpoint of the main API for a conversation.
    static QString strategyCommitUrl(const QString& conversationId);

Q_SIGNALS:
    void changed();
    void replyGrew();
    void boundArtifactsChanged();
    void artifactPreOpenChanged();

private:
    // ChatEventHost (and, for the first and the shared ones, ConversationWatchHost)
    ChatTranscriptModel& transcript() override { return *m_transcript; }
    void adoptConversationId(const QString& id) override;
    void setWorkflowStatus(const std::optional<QString>& text) override;
    void finishStreaming() override;
    // An error event of the reply (FailedStep::reply).
    void setError(const QString& text) override;
    void setError(const QString& text, FailedStep step);
    void notifyListeners() override;
    void notifyReplyGrew() override;
    void notifyReasoningThrottled() override;
    void reloadHistory() override;
    void announceArtifacts(const QList<BoundArtifact>& artifacts) override;
    void announceArtifactPreOpen(const ArtifactPreOpenSignal& signal) override;
    void startConversationPoll(const Json& poll) override;
    EntityRefreshBus* entityRefresh() override;
    // ConversationWatchHost
    QCoro::Task<void> loadHistory(bool skipIfStreaming) override;
    void showRunInProgress(const QString& conversationId) override;
    void endRunInProgress() override;

    // Whether the load's answer may no longer become the history.
    bool historyAnswerIsStale(const HistoryLoad& load) const;
    // History pages.
    QCoro::Task<void> loadNewestPage(HistoryLoad load);

    // The temporary ids of rows made here, one per prefix: the prefix and the time in
    // milliseconds, one stamp for all, moved on while a row holds any of them (an earlier turn
    // of the same millisecond).
    QStringList freshIds(const QStringList& prefixes, const QDateTime& now) const;
    QString freshId(const QString& prefix, const QDateTime& now) const { return freshIds({prefix}, now).constFirst(); }

    // The start of every turn, a new message's or an interrupt's answer: what failed before is
    // dropped, the chat shows it sends and streams under `status`, the reply's segments and the
    // reasoning throttle start afresh, and the turn gets its number and its cancel token. Gives
    // the turn's number, which every later step compares with m_activeTurn.
    quint64 beginTurn(const QString& status);
    // The request of a turn begun with beginTurn(): the credentials, then the reply's stream,
    // opened with what `body` makes once the credentials came. Throws what the request threw.
    struct OpenedReply {
        std::shared_ptr<HttpStream> stream; // none when the turn ended before it was asked for
        bool ours = false;                  // the turn is still the active one, in a live service
    };
    QCoro::Task<OpenedReply> openTurnReply(quint64 turn, std::function<QByteArray()> body);
    // The opened reply of the active `turn` is read into the message `assistantId`; the request
    // is over (the chat no longer shows it sends).
    void readTurnReply(std::shared_ptr<HttpStream> stream, const QString& assistantId, quint64 turn, bool resumed);

    // Interrupt answers. again: the whole answer given once more, kept for retry() when the
    // server did not take it; step: how its failure counts (answer, or lockIn).
    using AnswerAgain = std::function<QCoro::Task<bool>()>;
    QCoro::Task<bool> sendInterruptResponseToApi(QString command, QString interruptId, QString action,
                                                 std::shared_ptr<const ChatResumeEvent> resumeEvent, AnswerAgain again,
                                                 FailedStep step = FailedStep::answer);
    // The answer of a lock-in whose plan the server saved already: the confirmation alone.
    QCoro::Task<bool> answerLockIn(QString interruptId);
    // Lays a decision taken elsewhere (another window, an earlier run) over its message.
    void adoptInterruptDecision(const QString& interruptId, const Json& overlay);
    void connectInterruptDecisions();
    // True when the interrupt's answer is on its way or was taken; a taken one is shown.
    bool refuseRepeatedAnswer(const QString& interruptId);

    void setLoading(bool value);
    void setSending(bool value);
    void setStreaming(bool value);
    void clearError();
    // A new turn or answer: what failed before it is no longer given again.
    void dropFailedActions();
    void cancelReasoningThrottle();
    void removeEmptyPendingAiPlaceholders();
    // Puts back each interrupt a turn marked expired (as it was, with the mark the turn set)
    // whose row still carries that mark.
    void restoreExpiredInterrupts(const QList<QPair<Message, Message>>& expired);
    // resumed: the continuation of an answered interrupt, whose errors read as such.
    QCoro::Task<void> readStream(std::shared_ptr<HttpStream> stream, QString assistantId, quint64 turn,
                                 bool resumed = false);
    void applyLines(const QList<ChatLineReader::Item>& items, const QString& assistantId, quint64 turn);
    // The last streaming assistant message: kept with "stoppedByUser" when it has text, else removed.
    void settleStoppedReply();

    InterruptDecisions& m_decisions;
    Clock& m_clock;
    ChatTranscriptModel* m_transcript;
    ChatEventApplier m_applier;
    ChatLineReader m_reader{ChatLineReader::Tokens::asFields};
    DioClient& m_http;
    std::shared_ptr<AiServiceClient> m_client;
    ConversationWatch m_watch;
    std::shared_ptr<HttpStream> m_stream;
    std::shared_ptr<CancelToken> m_requestCancel;
    quint64 m_turnCounter = 0;
    quint64 m_activeTurn = 0; // the turn whose request or stream is open; 0 when none
    HistoryLoader m_historyLoader;
    quint64 m_historyLoadsStarted = 0;
    quint64 m_historyLoadApplied = 0; // the sequence of the newest load whose answer was taken

    QList<BoundArtifact> m_boundArtifacts;
    std::optional<ArtifactPreOpenSignal> m_artifactPreOpen;
    bool m_isLoading = false;
    bool m_isSending = false;
    bool m_isStreaming = false;
    std::optional<QString> m_error;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_conversationTitle;
    std::optional<ScreenSnapshot> m_screenSnapshot;
    std::optional<SetupSessionContext> m_setupSessionContext;
    QList<BoundArtifact> m_openArtifacts;
    std::optional<QString> m_workflowStatus;
    bool m_stopRequested = false;
    int m_currentPage = 1;
    int m_totalMessages = 0;
    bool m_hasMoreMessages = false;
    bool m_isLoadingOlder = false;
    bool m_isDisposed = false;
    std::optional<ChatTurnInput> m_pendingRetry;
    AnswerAgain m_failedAnswer;
    FailedStep m_failedStep = FailedStep::none;
    chat_history::InterruptOverlays m_optimisticResolutions;
    NotifyThrottle* m_reasoningThrottle;
    QPointer<EntityRefreshBus> m_entities;
    QPointer<ChatConversationNotifier> m_conversations;
};
