#pragma once

// The inbox's two resources: the user's connected accounts ("/sm-accounts/<user id>") and the
// conversation lists of one Facebook Page, one Instagram account or the user's WhatsApp. Both
// take the shared HTTP client by reference, never throw and end each call in a ClientReply.

#include "features/messaging/inbox_account.h"
#include "models/social_messaging.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DioClient;

class SmAccountsClient {
public:
    // userId: the user whose accounts are asked for (the leader the user works for, else the
    // signed-in user); empty when none.
    SmAccountsClient(DioClient& http, std::function<QString()> userId);

    // GET "/sm-accounts/<user id>" with "category"; the accounts of "data"."accounts" (an empty
    // list for any other readable shape). A failure is logged "[SMAccountService] getAccounts
    // error: ..." and ends failed.
    QCoro::Task<ClientReply<QList<InboxAccount>>> getAccounts(QString category);

private:
    DioClient& m_http;
    std::function<QString()> m_userId;
};

class InboxConversationsClient {
public:
    explicit InboxConversationsClient(DioClient& http);

    // GET "/social-messaging/conversations" with "platform", "pageId", "igAccountId" when given
    // and "limit" 25; the threads tagged with the page, platform and Instagram account.
    QCoro::Task<ClientReply<QList<SocialConversation>>> social(QString platform, QString pageId,
                                                               std::optional<QString> igAccountId);
    // GET "/whatsapp/messaging/conversations" with "limit" 25; the threads tagged "whatsapp", "self".
    QCoro::Task<ClientReply<QList<SocialConversation>>> whatsapp();

private:
    DioClient& m_http;
};
