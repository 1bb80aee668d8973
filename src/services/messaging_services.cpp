#include "services/messaging_services.h"

#include "net/dio_client.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

#include <QUrl>

#include <exception>

namespace {

// Ids go into paths as one percent-encoded segment, so an id cannot reach another resource.

QString threadPath(const char* base, const QString& conversationId, const char* tail)
{
    return QString::fromLatin1(base) + QStringLiteral("/conversations/") + pathSegment(conversationId)
        + QString::fromLatin1(tail);
}

void logMessagingFailure(const char* prefix, const std::exception_ptr& failure)
{
    qCDebug(lcChat).noquote() << QString::fromLatin1(prefix) + describeException(failure);
}

// The page payload of a reply, or null for an empty page.
Json messagingPagePayload(const HttpResponse& response)
{
    Json payload = social_messaging::unwrapPayload(response.data);
    return payload.is_object() ? payload : Json();
}

std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// A refused draft whose reply names "cold_start_no_seed" becomes ColdStartNoSeedError.
[[noreturn]] void rethrowDraftFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& f) {
        const Json body = f.body();
        const Json* code = body.is_object() ? json::findExact(body, "code") : nullptr;
        if (code && code->is_string() && code->get<std::string>() == "cold_start_no_seed") {
            const Json* message = json::findExact(body, "message");
            const std::string text = message && message->is_string() ? message->get<std::string>() : std::string();
            qCDebug(lcChat).noquote() << QStringLiteral("[MessagingComposerApi] cold_start_no_seed: ")
                                             + (text.empty() ? QStringLiteral("null") : QStringLiteral("[TEXT_REDACTED]"));
            if (text.empty()) throw ColdStartNoSeedError("cold_start_no_seed: no thread context and no guidance");
            throw ColdStartNoSeedError(text);
        }
        throw;
    }
}

// One drafter request: the drafted snapshot, or the failure as the drafter's callers expect it.
QCoro::Task<Json> postDraftRequest(DioClient& http, QString path, Json body)
{
    HttpResponse response;
    RequestOptions request = RequestOptions::postJson(path, std::move(body));
    try {
        response = co_await http.send(std::move(request));
    } catch (...) {
        rethrowDraftFailure(std::current_exception());
    }
    co_return MessagingComposerApi::parseSnapshot(response.data);
}

} // namespace

QCoro::Task<SocialConversationsResponse> SocialMessagingService::getConversations(DioClient& http, QString platform, QString pageId,
                                                                                  std::optional<QString> igAccountId)
{
    try {
        RequestOptions request = RequestOptions::get(QStringLiteral("/social-messaging/conversations"));
        request.withQuery(QStringLiteral("platform"), platform).withQuery(QStringLiteral("pageId"), pageId);
        if (igAccountId) request.withQuery(QStringLiteral("igAccountId"), *igAccountId);
        request.withQuery(QStringLiteral("limit"), QStringLiteral("25"));
        const HttpResponse response = co_await http.send(std::move(request));
        const Json payload = messagingPagePayload(response);
        co_return payload.is_object() ? SocialConversationsResponse::fromJson(payload, pageId, platform, igAccountId)
                                      : SocialConversationsResponse{};
    } catch (...) {
        logMessagingFailure("[SocialMessagingService] getConversations error: ", std::current_exception());
        throw;
    }
}

QCoro::Task<SocialMessagesResponse> SocialMessagingService::getMessages(DioClient& http, QString conversationId, QString platform,
                                                                        QString pageId, std::optional<QString> igAccountId)
{
    try {
        RequestOptions request = RequestOptions::get(threadPath("/social-messaging", conversationId, "/messages"));
        request.withQuery(QStringLiteral("platform"), platform).withQuery(QStringLiteral("pageId"), pageId);
        if (igAccountId) request.withQuery(QStringLiteral("igAccountId"), *igAccountId);
        request.withQuery(QStringLiteral("limit"), QStringLiteral("25"));
        const HttpResponse response = co_await http.send(std::move(request));
        const Json payload = messagingPagePayload(response);
        co_return payload.is_object() ? SocialMessagesResponse::fromJson(payload) : SocialMessagesResponse{};
    } catch (...) {
        logMessagingFailure("[SocialMessagingService] getMessages error: ", std::current_exception());
        throw;
    }
}

QCoro::Task<void> SocialMessagingService::sendReply(DioClient& http, QString conversationId, QString message, QString pageId,
                                                    QString platform, QString recipientId,
                                                    std::optional<QString> igAccountId)
{
    try {
        Json body = Json::object();
        body["platform"] = platform.toStdString();
        body["pageId"] = pageId.toStdString();
        if (igAccountId) body["igAccountId"] = igAccountId->toStdString();
        body["recipientId"] = recipientId.toStdString();
        body["message"] = message.toStdString();
        RequestOptions request = RequestOptions::postJson(threadPath("/social-messaging", conversationId, "/reply"), body);
        co_await http.send(std::move(request));
    } catch (...) {
        logMessagingFailure("[SocialMessagingService] sendReply error: ", std::current_exception());
        throw;
    }
}

QCoro::Task<SocialConversationsResponse> WhatsAppMessagingService::getConversations(DioClient& http)
{
    try {
        RequestOptions request = RequestOptions::get(QStringLiteral("/whatsapp/messaging/conversations"));
        request.withQuery(QStringLiteral("limit"), QStringLiteral("25"));
        const HttpResponse response = co_await http.send(std::move(request));
        const Json payload = messagingPagePayload(response);
        co_return payload.is_object()
            ? SocialConversationsResponse::fromJson(payload, QStringLiteral("self"), QStringLiteral("whatsapp"))
            : SocialConversationsResponse{};
    } catch (...) {
        logMessagingFailure("[WhatsAppMessagingService] getConversations error: ", std::current_exception());
        throw;
    }
}

QCoro::Task<SocialMessagesResponse> WhatsAppMessagingService::getMessages(DioClient& http, QString conversationId)
{
    try {
        RequestOptions request = RequestOptions::get(threadPath("/whatsapp/messaging", conversationId, "/messages"));
        request.withQuery(QStringLiteral("limit"), QStringLiteral("50"));
        const HttpResponse response = co_await http.send(std::move(request));
        const Json payload = messagingPagePayload(response);
        co_return payload.is_object() ? SocialMessagesResponse::fromJson(payload) : SocialMessagesResponse{};
    } catch (...) {
        logMessagingFailure("[WhatsAppMessagingService] getMessages error: ", std::current_exception());
        throw;
    }
}

QCoro::Task<void> WhatsAppMessagingService::sendReply(DioClient& http, QString conversationId, QString message,
                                                      std::optional<QString> platformAccountId)
{
    try {
        Json body = Json::object();
        body["message"] = message.toStdString();
        if (platformAccountId) body["platformAccountId"] = platformAccountId->toStdString();
        RequestOptions request = RequestOptions::postJson(threadPath("/whatsapp/messaging", conversationId, "/reply"), body);
        co_await http.send(std::move(request));
    } catch (...) {
        logMessagingFailure("[WhatsAppMessagingService] sendReply error: ", std::current_exception());
        throw;
    }
}

Json MessagingComposerApi::parseSnapshot(const Json& body)
{
    if (!body.is_object()) throw std::runtime_error("Composer endpoint returned non-object body");
    const Json* data = json::findExact(body, "data");
    if (isSuccessEnvelope(body) && data && data->is_object()) return *data;
    // The body holds the draft's text: the error names its keys only.
    std::string keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys += (keys.empty() ? "" : ",") + it.key();
    throw std::runtime_error("Composer endpoint returned an unexpected body shape: {" + keys + "}");
}

QCoro::Task<Json> MessagingComposerApi::draftForThread(QString threadId, QString platform,
                                                       std::optional<QString> platformAccountId,
                                                       std::optional<QString> guidance)
{
    Json body = Json::object();
    body["platform"] = platform.toStdString();
    if (const auto g = trimmedOrNone(guidance)) body["guidance"] = g->toStdString();
    if (const auto account = trimmedOrNone(platformAccountId)) body["platformAccountId"] = account->toStdString();
    const QString path = QStringLiteral("/pending-actions/threads/") + pathSegment(threadId) + QStringLiteral("/draft");
    QCoro::Task<Json> draft = postDraftRequest(m_http, path, body);
    co_return co_await std::move(draft);
}

QCoro::Task<Json> MessagingComposerApi::regenerateDraft(QString pendingActionId, std::optional<QString> guidance)
{
    Json body = Json::object();
    if (const auto g = trimmedOrNone(guidance)) body["guidance"] = g->toStdString();
    const QString path = QStringLiteral("/pending-actions/") + pathSegment(pendingActionId) + QStringLiteral("/regenerate-draft");
    QCoro::Task<Json> draft = postDraftRequest(m_http, path, body);
    co_return co_await std::move(draft);
}
