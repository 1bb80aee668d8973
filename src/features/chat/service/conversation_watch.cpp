#include "features/chat/service/conversation_watch.h"

#include "features/chat/service/ai_service_client.h"
#include "features/chat/service/chat_history_rules.h"
#include "features/chat/service/chat_transcript_model.h"
#include "services/conversation_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <algorithm>
#include <limits>

namespace {
namespace jwatch = json::exact;

int positiveOr(const std::optional<qint64>& value, int fallback)
{
    return value && *value > 0 && *value <= std::numeric_limits<int>::max() ? int(*value) : fallback;
}

QString pollWaitingLine(const QString& reason)
{
    if (reason.contains(QLatin1String("broadcast"))) return QStringLiteral("Waiting for broadcast results...");
    if (reason.contains(QLatin1String("email"))) return QStringLiteral("Waiting for email delivery...");
    return QStringLiteral("Waiting for results...");
}

} // namespace

// One running conversation poll: what it watches and the content it last saw of each message.
struct ConversationWatch::PollRun {
    QString conversationId;
    int intervalMs = kPollIntervalMs;
    int maxDurationMs = kPollMaxDurationMs;
    QHash<QString, QString> lastSeen;
    bool firstTick = true;
};

ConversationWatch::ConversationWatch(ConversationWatchHost& host, std::shared_ptr<AiServiceClient> client, DioClient& http,
                                     Clock& clock)
    : m_host(host)
    , m_client(std::move(client))
    , m_http(http)
    , m_clock(clock)
{
}

ConversationWatch::~ConversationWatch() = default;

// --- The conversation poll ---

void ConversationWatch::startAsyncPolling(const Json& config)
{
    stopPolling();
    if (m_host.isDisposed()) return;
    const std::optional<QString> id = jwatch::textIf(config, "conversationId");
    if (!id || id->isEmpty()) return;
    auto run = std::make_shared<PollRun>();
    run->conversationId = *id;
    run->intervalMs = positiveOr(jwatch::integerIf(config, "interval"), kPollIntervalMs);
    run->maxDurationMs = positiveOr(jwatch::integerIf(config, "maxDuration"), kPollMaxDurationMs);
    for (const Message& message : m_host.transcript().messages()) run->lastSeen.insert(message.id, message.content);

    m_pollConversationId = *id;
    m_conversationPolling = true;
    m_pollStartedAtMs = m_clock.nowMs();
    m_pollStatusText = pollWaitingLine(jwatch::textIf(config, "reason").value_or(QString()));
    m_host.notifyListeners();
    detach(conversationPollLoop(++m_pollGeneration, std::move(run)), QStringLiteral("[ChatService] conversation poll"));
}

void ConversationWatch::stopPolling()
{
    ++m_pollGeneration;
    m_conversationPolling = false;
    m_pollConversationId.reset();
    m_pollStartedAtMs = 0;
    m_pollInFlight = false;
    if (m_pollStatusText) {
        m_pollStatusText.reset();
        m_host.notifyListeners();
    }
}

QCoro::Task<void> ConversationWatch::conversationPollLoop(quint64 generation, std::shared_ptr<PollRun> run)
{
    const std::weak_ptr<bool> alive = m_lifetime;
    for (;;) {
        co_await m_clock.delay(std::chrono::milliseconds(run->intervalMs), &m_waitOwner);
        if (alive.expired() || m_host.isDisposed() || m_pollGeneration != generation) co_return;
        // Like a timer's ticks, a slow fetch does not hold the next tick back; the in-flight
        // flag lets one fetch run at a time.
        detach(conversationPollTick(run), QStringLiteral("[ChatService] conversation poll tick"));
    }
}

QCoro::Task<void> ConversationWatch::conversationPollTick(std::shared_ptr<PollRun> run)
{
    if (m_pollInFlight || m_host.isDisposed()) co_return;
    m_pollInFlight = true;
    if (m_clock.nowMs() - m_pollStartedAtMs > run->maxDurationMs) {
        stopPolling();
        m_pollInFlight = false;
        co_return;
    }
    const std::weak_ptr<bool> alive = m_lifetime;
    try {
        // The conversation with its newest page of messages, asked with no options: a failed
        // request throws, and the tick ends with its log line.
        ConversationFetcher fetch = m_fetchConversation ? m_fetchConversation : ConversationFetcher([&http = m_http](QString id) {
            return ConversationService::getConversationById(http, std::move(id));
        });
        const std::optional<Conversation> conversation = co_await fetch(run->conversationId);
        if (alive.expired()) co_return;
        if (m_host.isDisposed() || !conversation || !conversation->messages) {
            m_pollInFlight = false;
            co_return;
        }
        ChatTranscriptModel& transcript = m_host.transcript();
        bool changed = false;
        for (const Message& fetched : *conversation->messages) {
            if (fetched.id.isEmpty() || fetched.content.isEmpty() || !chat_history::isBroadcastProgress(fetched)) continue;
            const auto seen = run->lastSeen.constFind(fetched.id);
            const bool isNew = seen == run->lastSeen.constEnd();
            const bool isChanged = !isNew && *seen != fetched.content;
            run->lastSeen.insert(fetched.id, fetched.content);
            if ((isNew || isChanged) && !m_host.isStreaming()) {
                if (const int row = transcript.indexOf(fetched.id); row >= 0) {
                    const Message& current = transcript.at(row);
                    transcript.replace(row, current.copyWith({.content = fetched.content,
                                                              .metadata = fetched.metadata ? fetched.metadata : current.metadata,
                                                              .updatedAt = fetched.updatedAt}));
                } else {
                    QList<Message> merged = transcript.messages();
                    merged.append(fetched);
                    m_host.setNormalizedMessages(std::move(merged));
                }
                changed = true;
            }
            if ((run->firstTick || isNew || isChanged) && chat_history::completionPattern().match(fetched.content).hasMatch()) {
                stopPolling();
                if (!m_host.isStreaming() && m_host.conversationId()) {
                    detach(m_host.loadHistory(true), QStringLiteral("[ChatService] reload after the poll"));
                }
                if (changed) m_host.notifyListeners();
                m_pollInFlight = false;
                co_return;
            }
        }
        if (changed) m_host.notifyListeners();
        run->firstTick = false;
        m_pollInFlight = false;
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ChatService] Polling error: " + describeException(std::current_exception());
        if (!alive.expired()) m_pollInFlight = false;
    }
}

void ConversationWatch::resumeBroadcastPollingIfNeeded(const QList<Message>& messages)
{
    const std::optional<QString>& conversationId = m_host.conversationId();
    if (!conversationId || conversationId->isEmpty()) return;
    // A poll that already follows this conversation keeps its own start and end.
    if (m_conversationPolling && m_pollConversationId == conversationId) return;
    const bool pending = std::any_of(messages.begin(), messages.end(), [](const Message& m) {
        if (!chat_history::isBroadcastProgress(m)) return false;
        return !m.content.contains(QLatin1String("Completed")) && !m.content.contains(QLatin1String("Failed"))
            && !m.content.contains(QLatin1String("Partial"));
    });
    if (!pending) return;
    startAsyncPolling(Json{{"conversationId", conversationId->toStdString()},
                           {"interval", kPollIntervalMs},
                           {"maxDuration", kPollMaxDurationMs},
                           {"reason", "broadcast_pending"}});
}

// --- The run-status poll ---

QCoro::Task<void> ConversationWatch::checkRunStatusAndRehydrate()
{
    const std::optional<QString>& open = m_host.conversationId();
    if (!open || open->isEmpty() || m_host.isDisposed() || m_host.isStreaming()) co_return;
    const QString id = *open;
    const std::weak_ptr<bool> alive = m_lifetime;
    const std::optional<bool> active = co_await m_client->fetchRunStatus(id);
    if (alive.expired() || m_host.isDisposed()) co_return;
    if (active != true || m_host.conversationId() != id || m_host.isStreaming()) co_return;
    m_host.showRunInProgress(id);
    startRunStatusPoll(id);
}

void ConversationWatch::startRunStatusPoll(const QString& conversationId)
{
    stopRunStatusPolling();
    if (m_host.isDisposed()) return;
    m_runStatusPolling = true;
    detach(runStatusPollLoop(++m_runStatusGeneration, conversationId), QStringLiteral("[ChatService] run-status poll"));
}

void ConversationWatch::stopRunStatusPolling()
{
    ++m_runStatusGeneration;
    m_runStatusPolling = false;
}

QCoro::Task<void> ConversationWatch::runStatusPollLoop(quint64 generation, QString conversationId)
{
    const std::weak_ptr<bool> alive = m_lifetime;
    for (;;) {
        co_await m_clock.delay(std::chrono::milliseconds(kRunStatusIntervalMs), &m_waitOwner);
        if (alive.expired() || m_host.isDisposed() || m_runStatusGeneration != generation) co_return;
        // Checks are not held back by a slow one: each acts on its own answer.
        detach(runStatusPollTick(generation, conversationId), QStringLiteral("[ChatService] run-status check"));
    }
}

QCoro::Task<void> ConversationWatch::runStatusPollTick(quint64 generation, QString conversationId)
{
    const std::weak_ptr<bool> alive = m_lifetime;
    const std::optional<bool> active = co_await m_client->fetchRunStatus(conversationId);
    if (alive.expired() || m_host.isDisposed() || m_runStatusGeneration != generation) co_return;
    if (m_host.conversationId() != conversationId) {
        stopRunStatusPolling();
        co_return;
    }
    if (active != false) co_return;
    stopRunStatusPolling();
    m_host.endRunInProgress();
    co_await m_host.loadHistory(false);
}
