#pragma once
// The transcript of one direct-message thread (a Facebook Page, Instagram or WhatsApp
// conversation): the thread's messages, oldest first, and its drafted replies as
// pending-action rows standing at the time each draft was made. The thread page owns the
// drafts' service and disposes it after this source.
#include "models/social_messaging.h"
#include "features/chat/conversation/conversation_data_source.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class DioClient;

class AppLifecycle;
class Clock;
class PendingActionsForThreadService;

class MessagingThreadConversationDataSource : public ConversationDataSource {
    Q_OBJECT
public:
    struct Args {
        QString conversationId;
        std::optional<QString> igAccountId;
        QString pageId; // also the sender id of the user's own optimistic messages
        PendingActionsForThreadService* pendingActions = nullptr;
        QString platform; // "whatsapp" picks the WhatsApp service, anything else the social one
    };
    // The clock stamps the user's optimistic messages; the lifecycle's resume refetches.
    // The thread is read through http, the root's client, which outlives the source.
    MessagingThreadConversationDataSource(DioClient& http, Args args, Clock& clock, AppLifecycle& lifecycle, QObject* parent = nullptr);
    ~MessagingThreadConversationDataSource() override;

    int messageCount() const override { return int(m_messages.size()); }
    ConversationMessage messageAt(int index) const override;
    QList<HitlInterruptCell> hitlCells() const override;
    bool isLoading() const override { return m_loading && !m_loaded; }
    QString errorMessage() const override;
    void refresh() override;
    // Throws the pending-action service's error when the decision was refused.
    QCoro::Task<void> handleHitlAction(QString id, HitlAction action) override;
    // Back in the foreground: refetches the messages and the drafts, without waiting.
    void handleResumed();

    // Fetches the drafts without waiting, and the messages unless a fetch ran or runs.
    QCoro::Task<void> initialLoad();
    QCoro::Task<void> refreshMessages();
    // Shows a reply the user just sent, before the server lists it.
    void appendOptimisticOutgoing(const QString& text);
    void setTakeoverActive(bool active);
    bool takeoverActive() const { return m_takeoverActive; }
    bool isLoaded() const { return m_loaded; }
    const QList<SocialDMMessage>& rawMessages() const { return m_messages; }
    // Stops listening to the drafts; the service itself stays with the page.
    void dispose();

private:
    QCoro::Task<void> fetch();
    bool isOutgoing(const SocialDMMessage& message) const;
    void notifyChanged();

    DioClient& m_http;
    Args m_args;
    Clock& m_clock;
    QPointer<PendingActionsForThreadService> m_pending;
    QMetaObject::Connection m_pendingConnection;
    bool m_takeoverActive = false;
    QList<SocialDMMessage> m_messages; // oldest first
    bool m_loading = false;
    bool m_loaded = false;
    std::optional<QString> m_error;
    bool m_disposed = false;
};
