#pragma once

// The clients of the direct messages the main API relays: Facebook Page and Instagram threads
// under "/social-messaging", WhatsApp threads under "/whatsapp/messaging", and the drafter of
// replies under "/pending-actions". All go through the shared client and hold no state. Every
// failure is logged in one line and passed on.

#include "models/social_messaging.h"
#include "state/composer_messaging.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class DioClient;

class SocialMessagingService {
public:
    static QCoro::Task<SocialConversationsResponse> getConversations(DioClient& http, QString platform, QString pageId,
                                                                     std::optional<QString> igAccountId = std::nullopt);
    static QCoro::Task<SocialMessagesResponse> getMessages(DioClient& http, QString conversationId, QString platform, QString pageId,
                                                           std::optional<QString> igAccountId = std::nullopt);
    static QCoro::Task<void> sendReply(DioClient& http, QString conversationId, QString message, QString pageId, QString platform,
                                       QString recipientId, std::optional<QString> igAccountId = std::nullopt);
};

class WhatsAppMessagingService {
public:
    static QCoro::Task<SocialConversationsResponse> getConversations(DioClient& http);
    static QCoro::Task<SocialMessagesResponse> getMessages(DioClient& http, QString conversationId);
    static QCoro::Task<void> sendReply(DioClient& http, QString conversationId, QString message,
                                       std::optional<QString> platformAccountId = std::nullopt);
};

// The server's drafter of direct-message replies. Each call yields the drafted pending
// action's snapshot (the reply's "data"); a thread with nothing to draft from fails with
// ColdStartNoSeedError.
class MessagingComposerApi final : public ReplyDraftApi {
public:
    // Drafts through http, which must outlive the api.
    explicit MessagingComposerApi(DioClient& http)
        : m_http(http)
    {
    }

    QCoro::Task<Json> draftForThread(QString threadId, QString platform, std::optional<QString> platformAccountId,
                                     std::optional<QString> guidance) override;
    QCoro::Task<Json> regenerateDraft(QString pendingActionId, std::optional<QString> guidance) override;

    // The snapshot of a drafter reply; throws std::runtime_error on any other shape.
    static Json parseSnapshot(const Json& body);

private:
    DioClient& m_http;
};
