/*
 * Fetches accounts and conversation lists as coroutines that share one path: build a GET request,
 * await its reply, turn the JSON into typed values, log a failure and return the reply. Awaiting
 * happens only at the send; parsing and logging then run straight through. The clients keep just a
 * reference to the HTTP client, which must therefore outlive them and their running calls.
 */
#include "features/messaging/messaging_inbox_clients.h"

#include "net/dio_client.h"
#include "net/resource_call.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

// A payload that is not an object gives an empty list, so the caller sees an inbox without threads
// rather than a failed call. The page, platform and Instagram id come from the request, not the
// body.
QList<SocialConversation> inboxThreadsOf(const Json& body, const QString& pageId, const QString& platform,
                                         const std::optional<QString>& igAccountId)
{
    const Json payload = social_messaging::unwrapPayload(body);
    if (!payload.is_object()) return {};
    return SocialConversationsResponse::fromJson(payload, pageId, platform, igAccountId).data;
}

// Only logs: the caller still returns the same reply, error included, and success writes nothing.
template <class T>
void logInboxFailure(const char* prefix, const ClientReply<T>& reply)
{
    if (!reply.ok()) qCDebug(lcChat).noquote() << QString::fromLatin1(prefix) + reply.error;
}

} // namespace

SmAccountsClient::SmAccountsClient(DioClient& http, std::function<QString()> userId)
    : m_http(http)
    , m_userId(std::move(userId))
{
}

// The category is taken by value so that the coroutine frame owns it across the await; a reference
// could outlive the caller's string.
QCoro::Task<ClientReply<QList<InboxAccount>>> SmAccountsClient::getAccounts(QString category)
{
    // Asked for anew on each call and before the await, so a later change of user does not alter a
    // request already under way.
    const QString user = m_userId ? m_userId() : QString();
    RequestOptions request = RequestOptions::get(QStringLiteral("/sm-accounts/") + pathSegment(user));
    request.withQuery(QStringLiteral("category"), category);
    const ClientReply<Json> sent = co_await resource::send(m_http, std::move(request));
    const ClientReply<QList<InboxAccount>> reply = resource::read<QList<InboxAccount>>(
        sent, [](const Json& body) { return std::optional<QList<InboxAccount>>(InboxAccount::listFromReply(body)); });
    logInboxFailure("[SMAccountService] getAccounts error: ", reply);
    co_return reply;
}

InboxConversationsClient::InboxConversationsClient(DioClient& http)
    : m_http(http)
{
}

QCoro::Task<ClientReply<QList<SocialConversation>>> InboxConversationsClient::social(QString platform, QString pageId,
                                                                                     std::optional<QString> igAccountId)
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/social-messaging/conversations"));
    request.withQuery(QStringLiteral("platform"), platform).withQuery(QStringLiteral("pageId"), pageId);
    // Without an Instagram account the parameter is left out altogether, not sent empty.
    if (igAccountId) request.withQuery(QStringLiteral("igAccountId"), *igAccountId);
    request.withQuery(QStringLiteral("limit"), QStringLiteral("25"));
    const ClientReply<Json> sent = co_await resource::send(m_http, std::move(request));
    const ClientReply<QList<SocialConversation>> reply = resource::read<QList<SocialConversation>>(
        sent, [&](const Json& body) { return std::optional(inboxThreadsOf(body, pageId, platform, igAccountId)); });
    logInboxFailure("[SocialMessagingService] getConversations error: ", reply);
    co_return reply;
}

QCoro::Task<ClientReply<QList<SocialConversation>>> InboxConversationsClient::whatsapp()
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/whatsapp/messaging/conversations"));
    request.withQuery(QStringLiteral("limit"), QStringLiteral("25"));
    const ClientReply<Json> sent = co_await resource::send(m_http, std::move(request));
    const ClientReply<QList<SocialConversation>> reply = resource::read<QList<SocialConversation>>(sent, [](const Json& body) {
        // The request names no page, so fixed tags stand in for the page id and platform that
        // social() takes from its caller.
        return std::optional(inboxThreadsOf(body, QStringLiteral("self"), QStringLiteral("whatsapp"), std::nullopt));
    });
    logInboxFailure("[WhatsAppMessagingService] getConversations error: ", reply);
    co_return reply;
}
