/*
 * Keeps the controller state of one conversation and announces its changes, going silent once
 * dispose() has run. The event applier and the conversation watch hold a reference to the service
 * and act on it through the two host interfaces it implements privately. History comes in through
 * loadMessages(), which numbers each load; the loader asks takeHistoryAnswer() before it stores
 * rows with setNormalizedMessages(). Opening a conversation or a new chat first clears what
 * belonged to the previous one, then loads or announces.
 */
#include "features/chat/service/chat_service.h"

#include "net/http_engine.h"
#include "features/chat/service/ai_service_client.h"
#include "features/chat/service/chat_transcript_model.h"
#include "core/chat/interrupt_decisions.h"
#include "state/entity_refresh_bus.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

namespace {
constexpr auto kReasoningNotifyInterval = std::chrono::milliseconds(80);
} // namespace

// Members are built in the order the class declares them, not the order written here: m_client
// must stay declared before m_watch, which takes it, and m_clock before the throttle.
ChatService::ChatService(InterruptDecisions& decisions, Clock& clock, DioClient& http, FrameSchedulerSource frames,
                         std::shared_ptr<AiServiceClient> client, QObject* parent)
    : QObject(parent)
    , m_decisions(decisions)
    , m_clock(clock)
    , m_transcript(new ChatTranscriptModel(std::move(frames), this))
    , m_applier(*this, clock)
    , m_http(http)
    , m_client(client ? std::move(client) : std::make_shared<AiServiceClient>(http))
    , m_watch(*this, m_client, http, clock)
    , m_reasoningThrottle(new NotifyThrottle(clock, kReasoningNotifyInterval, [this] { notifyListeners(); }, this))
{
    connectInterruptDecisions();
}

ChatService::~ChatService() { dispose(); }

void ChatService::setEntityRefresh(EntityRefreshBus* bus) { m_entities = bus; }
EntityRefreshBus* ChatService::entityRefresh() { return m_entities; }

QList<Message> ChatService::messages() const { return m_transcript->messages(); }

void ChatService::notifyListeners()
{
    if (!m_isDisposed) Q_EMIT changed();
}

void ChatService::notifyReplyGrew()
{
    if (!m_isDisposed) Q_EMIT replyGrew();
}

void ChatService::setLoading(bool value)
{
    m_isLoading = value;
    notifyListeners();
}

void ChatService::setSending(bool value)
{
    m_isSending = value;
    notifyListeners();
}

void ChatService::setStreaming(bool value)
{
    m_isStreaming = value;
    notifyListeners();
}

void ChatService::setError(const QString& text) { setError(text, FailedStep::reply); }

void ChatService::setError(const QString& text, FailedStep step)
{
    m_error = text;
    m_failedStep = step;
    notifyListeners();
}

void ChatService::clearError()
{
    m_error.reset();
    m_failedStep = FailedStep::none;
    notifyListeners();
}

// An assigned nullptr empties the std::function, so with both members cleared canRetry() is false
// and retry() falls back to reloading the history.
void ChatService::dropFailedActions()
{
    m_pendingRetry.reset();
    m_failedAnswer = nullptr;
}

void ChatService::setWorkflowStatus(const std::optional<QString>& text)
{
    m_workflowStatus = text;
    notifyListeners();
}

void ChatService::adoptConversationId(const QString& id)
{
    m_conversationId = id;
    if (m_conversations) m_conversations->setValue(id);
    notifyListeners();
}

void ChatService::notifyReasoningThrottled() { m_reasoningThrottle->request(); }

void ChatService::cancelReasoningThrottle() { m_reasoningThrottle->cancel(); }

void ChatService::startConversationPoll(const Json& poll) { m_watch.startAsyncPolling(poll); }

void ChatService::reloadHistory() { detach(loadMessages(), QStringLiteral("[ChatService] history reload")); }

QCoro::Task<void> ChatService::loadHistory(bool skipIfStreaming) { return loadMessages(false, skipIfStreaming); }

void ChatService::showRunInProgress(const QString& conversationId)
{
    // The flag is set directly instead of through setStreaming(), so listeners hear one changed()
    // when the flag, the status and the placeholder row are all in place.
    m_isStreaming = true;
    m_workflowStatus = QStringLiteral("Thinking...");
    const QDateTime now = m_clock.now();
    m_transcript->append(chat_turn::pendingMessage(freshId(QStringLiteral("temp-rehydrate-"), now), conversationId, QString(),
                                                   MessageDirection::INBOUND, "assistant", now));
    notifyListeners();
}

void ChatService::endRunInProgress()
{
    // The placeholder and the status go first because setStreaming(false) emits the changed() that
    // covers all three.
    removeEmptyPendingAiPlaceholders();
    m_workflowStatus.reset();
    setStreaming(false);
}

void ChatService::announceArtifacts(const QList<BoundArtifact>& artifacts)
{
    m_boundArtifacts = artifacts;
    if (!m_isDisposed) Q_EMIT boundArtifactsChanged();
}

void ChatService::announceArtifactPreOpen(const ArtifactPreOpenSignal& signal)
{
    m_artifactPreOpen = signal;
    if (!m_isDisposed) Q_EMIT artifactPreOpenChanged();
}

QCoro::Task<void> ChatService::loadMessages(bool includeArtifacts, bool skipIfStreaming)
{
    if (!m_historyLoader) co_return;
    // The loader is copied into the coroutine's frame, so a setHistoryLoader() call during the
    // wait cannot destroy the function object that is still running.
    HistoryLoader loader = m_historyLoader;
    // The turn count is captured before the wait and compared again when the answer arrives. The
    // sequence is incremented first, so the first load is 1 and lies above the initial
    // m_historyLoadApplied of 0.
    const HistoryLoad load{includeArtifacts, skipIfStreaming, m_turnCounter, ++m_historyLoadsStarted};
    QPointer<ChatService> self(this);
    co_await loader(*this, load);
    // The service may be deleted during the wait, so self is tested before any member is read.
    if (self && !m_isDisposed) m_watch.resumeBroadcastPollingIfNeeded(m_transcript->messages());
}

bool ChatService::historyAnswerIsStale(const HistoryLoad& load) const
{
    // If loads 1 and 2 start and 2 is applied first, m_historyLoadApplied is 2 and load 1 is
    // stale, as 1 < 2. The comparison is strict, so load 2 may ask again.
    return load.turn != m_turnCounter || (load.skipIfStreaming && m_isStreaming) || load.sequence < m_historyLoadApplied;
}

bool ChatService::takeHistoryAnswer(const HistoryLoad& load)
{
    if (historyAnswerIsStale(load)) return false;
    m_historyLoadApplied = load.sequence;
    return true;
}

void ChatService::setNormalizedMessages(QList<Message> messages)
{
    const Json decided = m_decisions.decisions();
    QStringList settled;
    messages = chat_history::processInterrupts(std::move(messages), m_optimisticResolutions, m_clock.nowMs(), &decided, &settled);
    // Decisions reported as settled are forgotten only after the messages have been processed with
    // them.
    for (const QString& id : settled) m_decisions.forget(id);
    m_transcript->setMessages(chat_history::applyBroadcastOrdering(std::move(messages)));
}

void ChatService::seedScreenSnapshot(ScreenSnapshot snapshot)
{
    m_screenSnapshot = std::move(snapshot);
    notifyListeners();
}

void ChatService::initializeNewChat()
{
    // Read before the poll stops, because the streaming flag and status are reset here only if
    // they came from a watched run.
    const bool watchedRun = m_watch.isRunStatusPolling();
    m_watch.stopRunStatusPolling();
    if (watchedRun) {
        m_isStreaming = false;
        m_workflowStatus.reset();
    }
    m_conversationId.reset();
    m_transcript->clear();
    m_currentPage = 1;
    m_hasMoreMessages = false;
    m_applier.dropSegments();
    cancelReasoningThrottle();
    m_screenSnapshot.reset();
    m_setupSessionContext.reset();
    m_openArtifacts.clear();
    dropFailedActions();
    m_optimisticResolutions.clear();
    clearError();
    notifyListeners();
}

QCoro::Task<void> ChatService::initializeConversation(QString conversationId)
{
    // Assigned directly rather than through adoptConversationId(), so the conversation notifier is
    // not told about a conversation that is merely being opened.
    m_conversationId = conversationId;
    m_currentPage = 1; // the pages held so far are another conversation's
    dropFailedActions();
    m_optimisticResolutions.clear();
    m_applier.dropSegments();
    cancelReasoningThrottle();
    const bool watchedRun = m_watch.isRunStatusPolling();
    m_watch.stopRunStatusPolling();
    if (watchedRun) {
        m_isStreaming = false;
        m_workflowStatus.reset();
        // The transcript is not cleared here, unlike in initializeNewChat(), so the watched run's
        // empty placeholder has to be removed by itself.
        removeEmptyPendingAiPlaceholders();
    }
    QPointer<ChatService> self(this);
    co_await loadMessages(true);
    if (!self || m_isDisposed) co_return;
}

void ChatService::dispose()
{
    if (m_isDisposed) return;
    // Set before anything is cancelled, so callbacks that the cancelling triggers emit no signal
    // from the service. The early return above lets the destructor follow an explicit dispose().
    m_isDisposed = true;
    m_activeTurn = 0;
    if (m_requestCancel) m_requestCancel->cancel();
    // The member is emptied before cancel() runs, so code called back from it already finds no
    // open stream.
    if (auto stream = std::exchange(m_stream, nullptr)) stream->cancel();
    m_watch.stopPolling();
    m_watch.stopRunStatusPolling();
    cancelReasoningThrottle();
    m_applier.dropSegments();
    // What the stream wrote is announced now, not after the controller is gone.
    m_transcript->flushStreamedChanges();
}

void ChatService::send(const QString& text)
{
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary closure at the end of this
    // statement.
    detach([](ChatService* service, QString t) -> QCoro::Task<void> {
        QPointer<ChatService> self(service);
        // The call is made in a statement of its own: this compiler destroys a temporary made by
        // a conditional inside a co_await expression twice.
        QCoro::Task<bool> sending = service->sendMessage(t, {}, self ? self->m_screenSnapshot : std::nullopt);
        co_await std::move(sending);
    }(this, text), QStringLiteral("[ChatService] send"));
}
