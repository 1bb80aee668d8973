#pragma once

// What a chat follows after its turn's stream: the conversation poll that merges the progress
// a broadcast or an e-mail delivery writes on the server, and the run-status poll that follows
// a turn still running when its conversation is opened again. Both are timers of the Clock
// that re-arm themselves; a newer start, a stop or the chat's disposal ends the older one, and
// a late answer of an ended poll changes nothing.

#include "models/conversation.h"
#include "models/message.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AiServiceClient;
class ChatTranscriptModel;
class Clock;
class DioClient;

// What the watch reads and changes of the chat it serves.
class ConversationWatchHost {
public:
    virtual ~ConversationWatchHost() = default;
    virtual ChatTranscriptModel& transcript() = 0;
    virtual const std::optional<QString>& conversationId() const = 0;
    virtual bool isStreaming() const = 0;
    virtual bool isDisposed() const = 0;
    // Stores a history (interrupts prepared, broadcast progress ordered), no announcement.
    virtual void setNormalizedMessages(QList<Message> messages) = 0;
    virtual void notifyListeners() = 0;
    // Loads the newest history; skipIfStreaming drops its answer when a reply streams by then.
    virtual QCoro::Task<void> loadHistory(bool skipIfStreaming) = 0;
    // A run the server still works on shows as a reply in progress ("Thinking..." over an empty
    // assistant placeholder), and ends as a finished turn whose empty placeholders go.
    virtual void showRunInProgress(const QString& conversationId) = 0;
    virtual void endRunInProgress() = 0;
};

class ConversationWatch {
public:
    static constexpr int kPollIntervalMs = 5000;
    static constexpr int kPollMaxDurationMs = 300000;
    static constexpr int kRunStatusIntervalMs = 2500;

    // clock: what the polls wait on and measure their length by.
    ConversationWatch(ConversationWatchHost& host, std::shared_ptr<AiServiceClient> client, DioClient& http, Clock& clock);
    ~ConversationWatch();
    ConversationWatch(const ConversationWatch&) = delete;
    ConversationWatch& operator=(const ConversationWatch&) = delete;

    // --- The conversation poll ---
    // Where the poll fetches the conversation from; by default the main API's record of the
    // conversation with its newest messages.
    using ConversationFetcher = std::function<QCoro::Task<std::optional<Conversation>>(QString conversationId)>;
    void setConversationFetcher(ConversationFetcher fetcher) { m_fetchConversation = std::move(fetcher); }
    // Re-fetches the conversation every "interval" ms (5000) and merges the broadcast progress
    // the server wrote, until a completion line or "maxDuration" ms (300000); replaces a running
    // poll. Without "conversationId" nothing starts.
    void startAsyncPolling(const Json& config);
    // After a load: polls when a broadcast of the list has not reported its end.
    void resumeBroadcastPollingIfNeeded(const QList<Message>& messages);
    void stopPolling();
    bool isConversationPolling() const { return m_conversationPolling; }
    qint64 pollStartedAtMs() const { return m_pollStartedAtMs; }
    // The waiting line of the running poll; none when no poll runs.
    const std::optional<QString>& pollStatusText() const { return m_pollStatusText; }

    // --- The run-status poll ---
    // When the server still runs a turn of the open conversation: the "Thinking..."
    // placeholder shows and the run is checked every 2500 ms until it ends, then the history
    // reloads.
    QCoro::Task<void> checkRunStatusAndRehydrate();
    void stopRunStatusPolling();
    bool isRunStatusPolling() const { return m_runStatusPolling; }

private:
    struct PollRun;
    QCoro::Task<void> conversationPollLoop(quint64 generation, std::shared_ptr<PollRun> run);
    QCoro::Task<void> conversationPollTick(std::shared_ptr<PollRun> run);
    void startRunStatusPoll(const QString& conversationId);
    QCoro::Task<void> runStatusPollLoop(quint64 generation, QString conversationId);
    QCoro::Task<void> runStatusPollTick(quint64 generation, QString conversationId);

    ConversationWatchHost& m_host;
    std::shared_ptr<AiServiceClient> m_client;
    DioClient& m_http;
    Clock& m_clock;
    // The owner of the polls' waits: as the watch goes it ends them at once, so that a poll
    // does not stay suspended on its timer to the end of the process. Declared before the
    // lifetime below, so that the lifetime has expired when the ended waits resume.
    QObject m_waitOwner;
    // Expires with the watch (and so with its chat): a wait that outlives it touches nothing.
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    ConversationFetcher m_fetchConversation;
    quint64 m_pollGeneration = 0;
    bool m_conversationPolling = false;
    qint64 m_pollStartedAtMs = 0;
    bool m_pollInFlight = false;
    std::optional<QString> m_pollConversationId; // the conversation the running poll follows
    std::optional<QString> m_pollStatusText;
    quint64 m_runStatusGeneration = 0;
    bool m_runStatusPolling = false;
};
