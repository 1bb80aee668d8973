// Work that outlives a chat turn's stream: the conversation poll that follows a broadcast or an
// e-mail delivery on the server, and the run-status poll that follows a turn still running
// when its conversation is opened again.

#include "services/chat/chat_service.h"

#include "config/env_config.h"
#include "net/http_engine.h"
#include "services/chat/chat_transcript_model.h"
#include "services/conversation_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

#include <algorithm>
#include <limits>

namespace {
namespace jpoll = json::exact;

// Guards the narrowing to int: a missing value, 0, a negative one or 3000000000 (above the int
// limit of 2147483647) gives the fallback, while 5000 is taken as it is.
int positiveOr(const std::optional<qint64>& value, int fallback)
{
    return value && *value > 0 && *value <= std::numeric_limits<int>::max() ? int(*value) : fallback;
}

// The conversation with its newest page of messages, asked with no options: a failed request
// throws, and the tick ends with its log line.
QCoro::Task<std::optional<Conversation>> fetchPolledConversation(QString conversationId)
{
    return ConversationService::getConversationById(std::move(conversationId));
}
} // namespace

// One running conversation poll: what it watches and the content it last saw of each message.
struct ChatService::PollRun {
    // Shared by the loop and its ticks, so a tick still waiting for its fetch keeps the run alive
    // after the loop has ended.
    QString conversationId;
    int intervalMs = kPollIntervalMs;
    int maxDurationMs = kPollMaxDurationMs;
    QHash<QString, QString> lastSeen;
    // Stays true until a tick has gone through a fetched list without finding a completion; a
    // failed fetch does not use it up.
    bool firstTick = true;
};

QString ChatService::runStatusUrl(const QString& conversationId)
{
    return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/") + pathSegment(conversationId)
         + QStringLiteral("/run-status");
}

QString ChatService::stopUrl() { return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/stop"); }

QString ChatService::pollWaitingLine(const QString& reason)
{
    // The first match wins: "broadcast_pending" gives the broadcast line, and so does a reason
    // that names both. An empty reason falls through to the general line.
    if (reason.contains(QLatin1String("broadcast"))) return QStringLiteral("Waiting for broadcast results...");
    if (reason.contains(QLatin1String("email"))) return QStringLiteral("Waiting for email delivery...");
    return QStringLiteral("Waiting for results...");
}

// --- The conversation poll ---

void ChatService::startAsyncPolling(const Json& config)
{
    // Comes before the id check, so a config without a conversation id still ends the poll that
    // was running.
    stopPolling();
    if (m_isDisposed) return;
    const std::optional<QString> id = jpoll::textIf(config, "conversationId");
    if (!id || id->isEmpty()) return;
    auto run = std::make_shared<PollRun>();
    run->conversationId = *id;
    run->intervalMs = positiveOr(jpoll::integerIf(config, "interval"), kPollIntervalMs);
    run->maxDurationMs = positiveOr(jpoll::integerIf(config, "maxDuration"), kPollMaxDurationMs);
    // The contents already on screen are the baseline; without it the first tick would take old
    // broadcast messages for new ones.
    for (const Message& message : m_transcript->messages()) run->lastSeen.insert(message.id, message.content);

    m_pendingPoll = config;
    m_conversationPolling = true;
    m_pollStartedAtMs = Clock::instance().nowMs();
    m_pollStatusText = pollWaitingLine(jpoll::textIf(config, "reason").value_or(QString()));
    notifyListeners();
    // The loop gets a number of its own. Example: stopPolling moves 4 to 5 and this line makes it
    // 6, so a loop that still holds 4 ends when it wakes.
    detach(conversationPollLoop(++m_pollGeneration, std::move(run)), QStringLiteral("[ChatService] conversation poll"));
}

void ChatService::stopPolling()
{
    // A sleeping loop is not cancelled; it finds the changed number after its delay and returns.
    ++m_pollGeneration;
    m_conversationPolling = false;
    m_pendingPoll.reset();
    m_pollStartedAtMs = 0;
    m_pollInFlight = false;
    // Listeners are told only when a status line was showing, so stopping an idle poll is silent.
    if (m_pollStatusText) {
        m_pollStatusText.reset();
        notifyListeners();
    }
}

QCoro::Task<void> ChatService::conversationPollLoop(quint64 generation, std::shared_ptr<PollRun> run)
{
    QPointer<ChatService> self(this);
    for (;;) {
        // The wait comes first, so the first fetch happens one interval after the start.
        co_await Clock::instance().delay(std::chrono::milliseconds(run->intervalMs));
        if (!self || m_isDisposed || m_pollGeneration != generation) co_return;
        // Like a timer's ticks, a slow fetch does not hold the next tick back; the in-flight
        // flag lets one fetch run at a time.
        detach(conversationPollTick(run), QStringLiteral("[ChatService] conversation poll tick"));
    }
}

QCoro::Task<void> ChatService::conversationPollTick(std::shared_ptr<PollRun> run)
{
    if (m_pollInFlight || m_isDisposed) co_return;
    m_pollInFlight = true;
    // The limit is checked on ticks, so the poll ends at the first free tick beyond it: with an
    // interval of 5 s and a limit of 12 s, that is the tick at 15 s.
    if (Clock::instance().nowMs() - m_pollStartedAtMs > run->maxDurationMs) {
        stopPolling();
        m_pollInFlight = false;
        co_return;
    }
    QPointer<ChatService> self(this);
    try {
        // A fetcher set on the service takes the place of the real request.
        ConversationFetcher fetch = m_fetchConversation ? m_fetchConversation : ConversationFetcher(&fetchPolledConversation);
        const std::optional<Conversation> conversation = co_await fetch(run->conversationId);
        // The service may have been destroyed during the fetch; then no member may be touched, not
        // even the in-flight flag.
        if (!self) co_return;
        // An answer without messages does not end the poll. The flag is released so that the next
        // tick can fetch again.
        if (m_isDisposed || !conversation || !conversation->messages) {
            m_pollInFlight = false;
            co_return;
        }
        bool changed = false;
        for (const Message& fetched : *conversation->messages) {
            if (fetched.id.isEmpty() || fetched.content.isEmpty() || !chat_history::isBroadcastProgress(fetched)) continue;
            const auto seen = run->lastSeen.constFind(fetched.id);
            // Both comparisons are made before the insert below, which overwrites the old content
            // and may invalidate the iterator.
            const bool isNew = seen == run->lastSeen.constEnd();
            const bool isChanged = !isNew && *seen != fetched.content;
            run->lastSeen.insert(fetched.id, fetched.content);
            if ((isNew || isChanged) && !m_isStreaming) {
                // A message that is already in the transcript keeps its row and its other fields;
                // content, metadata and update time come from the server, and the current metadata
                // stays when the server sends none.
                if (const int row = m_transcript->indexOf(fetched.id); row >= 0) {
                    const Message& current = m_transcript->at(row);
                    m_transcript->replace(row, current.copyWith({.content = fetched.content,
                                                                 .metadata = fetched.metadata ? fetched.metadata : current.metadata,
                                                                 .updatedAt = fetched.updatedAt}));
                } else {
                    // An unknown message goes through setNormalizedMessages, because a plain
                    // append would skip the interrupt processing and the broadcast ordering.
                    QList<Message> merged = m_transcript->messages();
                    merged.append(fetched);
                    setNormalizedMessages(std::move(merged));
                }
                changed = true;
            }
            // On the first tick a completion counts even if its content was already in the
            // baseline, so a poll started after the broadcast had finished ends at once. Later a
            // completion must come with new or changed content.
            if ((run->firstTick || isNew || isChanged) && chat_history::completionPattern().match(fetched.content).hasMatch()) {
                stopPolling();
                if (!m_isStreaming && m_conversationId) {
                    // Loads without artifacts and gives way to a stream: if a turn is streaming
                    // when the answer arrives, historyAnswerIsStale refuses it.
                    detach(loadMessages(false, true), QStringLiteral("[ChatService] reload after the poll"));
                }
                if (changed) notifyListeners();
                m_pollInFlight = false;
                co_return;
            }
        }
        if (changed) notifyListeners();
        run->firstTick = false;
        m_pollInFlight = false;
    } catch (...) {
        // A failed tick is logged and nothing more; the loop goes on and the next tick tries
        // again. The log line uses no member, so it may come before the check of the pointer.
        qCDebug(lcChat).noquote() << "[ChatService] Polling error: " + describeException(std::current_exception());
        if (self) m_pollInFlight = false;
    }
}

void ChatService::resumeBroadcastPollingIfNeeded(const QList<Message>& messages)
{
    if (!m_conversationId || m_conversationId->isEmpty()) return;
    // A poll that already follows this conversation keeps its own start and end.
    if (m_conversationPolling && m_pendingPoll
        && jpoll::textIf(*m_pendingPoll, "conversationId") == m_conversationId) {
        return;
    }
    // One broadcast message with none of the three words is enough. The match is case-sensitive,
    // so "completed" in small letters would still count as pending.
    const bool pending = std::any_of(messages.begin(), messages.end(), [](const Message& m) {
        if (!chat_history::isBroadcastProgress(m)) return false;
        return !m.content.contains(QLatin1String("Completed")) && !m.content.contains(QLatin1String("Failed"))
            && !m.content.contains(QLatin1String("Partial"));
    });
    if (!pending) return;
    startAsyncPolling(Json{{"conversationId", m_conversationId->toStdString()},
                           {"interval", kPollIntervalMs},
                           {"maxDuration", kPollMaxDurationMs},
                           {"reason", "broadcast_pending"}});
}

// --- The run-status poll ---

Message ChatService::buildRehydratePlaceholder(const QString& conversationId) const
{
    // One clock reading serves the id and both times. The row is inbound, pending and without
    // content, so settleStoppedReply removes it whole if the user stops the run.
    const QDateTime now = Clock::instance().now();
    Message m;
    m.id = QStringLiteral("temp-rehydrate-") + QString::number(now.toMSecsSinceEpoch());
    m.conversationId = conversationId;
    m.type = MessageType::TEXT;
    m.direction = MessageDirection::INBOUND;
    m.status = Status::PENDING;
    m.metadata = Json{{"role", "assistant"}};
    m.createdAt = now;
    m.updatedAt = now;
    return m;
}

// Three answers: true and false are the server's own, nullopt means unknown (no usable answer or a
// failed request). Callers must not take unknown for finished.
QCoro::Task<std::optional<bool>> ChatService::fetchRunStatus(QString conversationId)
{
    QPointer<ChatService> self(this);
    try {
        HttpHeaders headers = co_await authHeaders();
        if (!self) co_return std::nullopt;
        RequestOptions options = RequestOptions::get(runStatusUrl(conversationId));
        options.headers = headers;
        // Set on the request itself, because the defaults of the shared engine wait for 24 hours.
        const auto timeout = std::chrono::milliseconds(kRunStatusTimeoutMs);
        options.connectTimeout = timeout;
        options.sendTimeout = timeout;
        options.receiveTimeout = timeout;
        // The local pointer keeps the engine alive until the fetch ends, even if the service goes
        // away meanwhile.
        std::shared_ptr<HttpEngine> engine = streamEngine();
        const HttpResponse response = co_await engine->fetch(std::move(options));
        if (!isSuccessStatus(response.statusCode)) {
            qCDebug(lcChat).noquote() << "[ChatService] run-status returned " + QString::number(response.statusCode);
            co_return std::nullopt;
        }
        const Json* data = jpoll::objectIf(response.data, "data");
        if (!data) co_return std::nullopt;
        co_return jpoll::boolIf(*data, "active");
    } catch (const HttpFailure& failure) {
        // With a response the server did answer, so its status is logged; without one there is
        // just the failure's message.
        if (failure.response()) {
            qCDebug(lcChat).noquote() << "[ChatService] run-status returned " + QString::number(failure.response()->statusCode);
        } else {
            qCDebug(lcChat).noquote() << "[ChatService] run-status check failed: " + failure.message();
        }
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ChatService] run-status check failed: " + describeException(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<void> ChatService::checkRunStatusAndRehydrate()
{
    if (!m_conversationId || m_conversationId->isEmpty() || m_isDisposed || m_isStreaming) co_return;
    const QString id = *m_conversationId;
    QPointer<ChatService> self(this);
    const std::optional<bool> active = co_await fetchRunStatus(id);
    if (!self || m_isDisposed) co_return;
    // The conversation may have been switched, or a new turn begun, during the request. Comparing
    // with true also turns away the unknown answer.
    if (active != true || m_conversationId != id || m_isStreaming) co_return;
    // Set directly and not through setStreaming, so that the flag, the status text and the new row
    // are all in place when listeners are notified.
    m_isStreaming = true;
    m_workflowStatus = QStringLiteral("Thinking...");
    m_transcript->append(buildRehydratePlaceholder(id));
    notifyListeners();
    startRunStatusPoll(id);
}

void ChatService::startRunStatusPoll(const QString& conversationId)
{
    stopRunStatusPolling();
    if (m_isDisposed) return;
    m_runStatusPolling = true;
    // As with the conversation poll, a fresh number marks this loop as the current one, and older
    // loops end when they next wake.
    detach(runStatusPollLoop(++m_runStatusGeneration, conversationId), QStringLiteral("[ChatService] run-status poll"));
}

void ChatService::stopRunStatusPolling()
{
    ++m_runStatusGeneration;
    m_runStatusPolling = false;
}

QCoro::Task<void> ChatService::runStatusPollLoop(quint64 generation, QString conversationId)
{
    QPointer<ChatService> self(this);
    for (;;) {
        co_await Clock::instance().delay(std::chrono::milliseconds(kRunStatusIntervalMs));
        if (!self || m_isDisposed || m_runStatusGeneration != generation) co_return;
        // Checks are not held back by a slow one: each acts on its own answer.
        detach(runStatusPollTick(generation, conversationId), QStringLiteral("[ChatService] run-status check"));
    }
}

QCoro::Task<void> ChatService::runStatusPollTick(quint64 generation, QString conversationId)
{
    QPointer<ChatService> self(this);
    const std::optional<bool> active = co_await fetchRunStatus(conversationId);
    // Checks may overlap. If two are under way and the first learns that the run has ended, it
    // raises the generation and the second stops here, so the history is not loaded twice for one
    // end.
    if (!self || m_isDisposed || m_runStatusGeneration != generation) co_return;
    if (m_conversationId != conversationId) {
        stopRunStatusPolling();
        co_return;
    }
    // Both true and unknown keep the poll going, so a single failed check does not end a run that
    // may still be working.
    if (active != false) co_return;
    // The poll ends before the reload, and the empty placeholder goes before the history with the
    // real answer is asked for. setStreaming comes after the status reset, so its notification
    // covers both.
    stopRunStatusPolling();
    removeEmptyPendingAiPlaceholders();
    m_workflowStatus.reset();
    setStreaming(false);
    co_await loadMessages();
}
