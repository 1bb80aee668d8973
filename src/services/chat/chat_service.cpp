/*
 * Holds the state of one chat conversation and announces its changes: flags, error, status text,
 * transcript and artifacts. Outgoing text passes from send through sendMessage to
 * sendMessageStreamed; requests take their headers from authHeaders and their engine from
 * streamEngine. History comes in through a loader callback, and takeHistoryAnswer refuses an
 * answer that is out of date before setNormalizedMessages puts the list into the transcript.
 * Starting or switching a conversation drops what belonged to the previous one, and dispose
 * cancels the requests and ends the polls.
 */
#include "services/chat/chat_service.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "services/chat/chat_transcript_model.h"
#include "services/chat/interrupt_decisions.h"
#include "storage/credential_store.h"
#include "storage/token_store.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

namespace {
constexpr auto kReasoningNotifyInterval = std::chrono::milliseconds(80);
// The turn's request waits as long as the connection lives: the assistant may work for many
// minutes before and between pieces of its answer.
constexpr auto kChatStreamWait = std::chrono::hours(24);
} // namespace

void ChatConversationNotifier::setValue(const std::optional<QString>& value)
{
    // An equal value emits nothing, so adopting the same conversation id again does not wake the
    // listeners.
    if (m_value == value) return;
    m_value = value;
    Q_EMIT valueChanged(this->value());
}

// The throttle ends in the same notifyListeners as the setters, so a delayed call that comes after
// dispose emits nothing.
ChatService::ChatService(std::shared_ptr<HttpTransport> transport, QObject* parent)
    : QObject(parent)
    , m_transcript(new ChatTranscriptModel(this))
    , m_applier(*this)
    , m_transport(std::move(transport))
    , m_reasoningThrottle(new NotifyThrottle(kReasoningNotifyInterval, [this] { notifyListeners(); }, this))
{
    connectInterruptDecisions();
}

ChatService::~ChatService() { dispose(); }

ChatConversationNotifier& ChatService::newConversationNotifier()
{
    // Built on the first call and shared by the whole process; it outlives any single service, so
    // the last id stays readable.
    static ChatConversationNotifier notifier;
    return notifier;
}

QString ChatService::respondUrl()
{
    return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/respond");
}

QList<Message> ChatService::messages() const { return m_transcript->messages(); }

void ChatService::notifyListeners()
{
    // After dispose the setters still store their values, but nothing is emitted.
    if (!m_isDisposed) Q_EMIT changed();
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

void ChatService::setError(const QString& text)
{
    m_error = text;
    notifyListeners();
}

void ChatService::clearError()
{
    m_error.reset();
    notifyListeners();
}

void ChatService::setWorkflowStatus(const std::optional<QString>& text)
{
    m_workflowStatus = text;
    notifyListeners();
}

void ChatService::adoptConversationId(const QString& id)
{
    // Both the member and the shared notifier hold the id before changed is emitted, so a listener
    // reads the same id from either.
    m_conversationId = id;
    newConversationNotifier().setValue(id);
    notifyListeners();
}

void ChatService::notifyReasoningThrottled() { m_reasoningThrottle->request(); }

void ChatService::cancelReasoningThrottle() { m_reasoningThrottle->cancel(); }

void ChatService::startConversationPoll(const Json& poll) { startAsyncPolling(poll); }

void ChatService::reloadHistory() { detach(loadMessages(), QStringLiteral("[ChatService] history reload")); }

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
    // The copy lives in the coroutine frame, so the callable survives the wait even if the member
    // is replaced meanwhile.
    HistoryLoader loader = m_historyLoader;
    // Records the turn and a rising number at the start of the load; historyAnswerIsStale compares
    // them with the state at the time of the answer.
    const HistoryLoad load{includeArtifacts, skipIfStreaming, m_turnCounter, ++m_historyLoadsStarted};
    QPointer<ChatService> self(this);
    co_await loader(*this, load);
    // The pointer is tested before the flag, because m_isDisposed may be read only while the
    // object still exists.
    if (self && !m_isDisposed) resumeBroadcastPollingIfNeeded(m_transcript->messages());
}

bool ChatService::historyAnswerIsStale(const HistoryLoad& load) const
{
    // An answer is stale when another turn has begun, when the load gives way to a running stream,
    // or when a later load was applied. Example: loads 1 and 2 start, 2 answers first and sets the
    // mark to 2; then 1 < 2, and load 1 is refused.
    return load.turn != m_turnCounter || (load.skipIfStreaming && m_isStreaming) || load.sequence < m_historyLoadApplied;
}

bool ChatService::takeHistoryAnswer(const HistoryLoad& load)
{
    if (historyAnswerIsStale(load)) return false;
    // The mark moves when an answer is accepted, not when a load starts: if load 3 fails, load 2
    // can still be applied.
    m_historyLoadApplied = load.sequence;
    return true;
}

void ChatService::setNormalizedMessages(QList<Message> messages)
{
    // A copy of the decisions, so forgetting the settled ids below does not change what this pass
    // reads.
    const Json decided = InterruptDecisions::instance().decisions();
    QStringList settled;
    messages = chat_history::processInterrupts(std::move(messages), m_optimisticResolutions, Clock::instance().nowMs(),
                                               &decided, &settled);
    for (const QString& id : settled) InterruptDecisions::instance().forget(id);
    m_transcript->setMessages(chat_history::applyBroadcastOrdering(std::move(messages)));
}

void ChatService::seedScreenSnapshot(ScreenSnapshot snapshot)
{
    m_screenSnapshot = std::move(snapshot);
    notifyListeners();
}

void ChatService::initializeNewChat()
{
    // Read before stopRunStatusPolling, which clears the flag. The streaming state is reset here
    // only if the run-status poll was behind it.
    const bool watchedRun = m_runStatusPolling;
    stopRunStatusPolling();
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
    m_pendingRetry.reset();
    m_optimisticResolutions.clear();
    clearError();
    notifyListeners();
}

// The id is taken by value because the coroutine may outlive the caller's string. The transcript
// is not cleared here; its rows are left to the history load.
QCoro::Task<void> ChatService::initializeConversation(QString conversationId)
{
    m_conversationId = conversationId;
    m_currentPage = 1; // the pages held so far are another conversation's
    m_pendingRetry.reset();
    m_optimisticResolutions.clear();
    m_applier.dropSegments();
    cancelReasoningThrottle();
    const bool watchedRun = m_runStatusPolling;
    stopRunStatusPolling();
    if (watchedRun) {
        m_isStreaming = false;
        m_workflowStatus.reset();
        // The poll that would have removed its placeholder has just been stopped, so the row is
        // removed here.
        removeEmptyPendingAiPlaceholders();
    }
    QPointer<ChatService> self(this);
    co_await loadMessages(true);
    if (!self || m_isDisposed) co_return;
}

void ChatService::dispose()
{
    if (m_isDisposed) return;
    // Set before the steps below: stopPolling calls notifyListeners, which must emit nothing from
    // here on. The check above makes a second call, such as the destructor's, do nothing.
    m_isDisposed = true;
    m_activeTurn = 0;
    if (m_requestCancel) m_requestCancel->cancel();
    // The member is emptied before the cancel, so code that runs during the cancel finds no
    // current stream.
    if (auto stream = std::exchange(m_stream, nullptr)) stream->cancel();
    stopPolling();
    stopRunStatusPolling();
    cancelReasoningThrottle();
    m_applier.dropSegments();
}

namespace {
// The same rule as the shared client: the stored leader, when it is not the signed-in user.
void addChatDelegationHeaders(HttpHeaders& headers, const QString& url)
{
    try {
        // The shared client fills a request that is never sent, and just the two named headers are
        // copied from it. If this throws, the chat request goes out without them.
        RequestOptions probe = RequestOptions::post(url);
        probe.uri = QUrl(url);
        probe = DioClient::instance().addDelegationHeaders(std::move(probe));
        static const QStringList names{QStringLiteral("X-Morvane-Effected-Id"), QStringLiteral("X-Morvane-Effector-Id")};
        for (const QString& name : names) {
            if (probe.headers.contains(name)) headers.set(name, probe.headers.value(name));
        }
    } catch (const std::exception& error) {
        qCDebug(lcChat).noquote() << "[ChatService] ⚠️ Failed to add delegation headers: " + QString::fromUtf8(error.what());
    }
}
} // namespace

QCoro::Task<HttpHeaders> ChatService::authHeaders()
{
    // An expiring token is refreshed first; a failed refresh is the sign-in layer's to report,
    // and the request goes out with what is stored.
    const bool fresh = co_await DioClient::instance().ensureValidToken();
    Q_UNUSED(fresh);
    const std::optional<QString> token = co_await CredentialStore::instance().read(TokenStore::accessTokenKey());
    HttpHeaders headers;
    headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token.value_or(QString()));
    // Worked out for the respond address, also when the run-status or stop request asks for the
    // headers.
    addChatDelegationHeaders(headers, respondUrl());
    co_return headers;
}

std::shared_ptr<HttpEngine> ChatService::streamEngine()
{
    // Built on first use and then shared. The long waits are the engine's defaults; fetchRunStatus
    // and postStopRun set shorter ones on their own requests.
    if (!m_engine) {
        m_engine = std::make_shared<HttpEngine>(m_transport ? m_transport : std::make_shared<NetworkTransport>());
        m_engine->options().connectTimeout = kChatStreamWait;
        m_engine->options().sendTimeout = kChatStreamWait;
        m_engine->options().receiveTimeout = kChatStreamWait;
    }
    return m_engine;
}

void ChatService::send(const QString& text)
{
    // The service and the text are parameters, not captures: parameters are kept in the coroutine
    // frame, while captures would die with the temporary lambda at the first suspension.
    detach([](ChatService* service, QString t) -> QCoro::Task<void> {
        QPointer<ChatService> self(service);
        co_await service->sendMessage(t, {}, self ? self->m_screenSnapshot : std::nullopt);
    }(this, text), QStringLiteral("[ChatService] send"));
}

QCoro::Task<bool> ChatService::sendMessage(QString text, QList<Attachment> attachments, std::optional<ScreenSnapshot> screenSnapshot,
                                           std::optional<QString> activeArtifactId, std::optional<QString> activeArtifactFingerprint)
{
    co_return co_await sendMessageStreamed(std::move(text), std::move(attachments), std::move(screenSnapshot),
                                           std::move(activeArtifactId), std::move(activeArtifactFingerprint));
}
