#include "services/literal_dispatcher.h"

#include "services/messaging_services.h"
#include "utils/log_categories.h"

#include <functional>

namespace {

using LiteralParams = QMap<QString, QString>;
using LiteralRoute = std::function<QCoro::Task<void>(DioClient&, LiteralParams, QString, QList<Attachment>)>;

QString requiredLiteralParam(const LiteralParams& params, const char* key, const char* channel)
{
    const QString name = QString::fromLatin1(key);
    const QString value = params.value(name);
    if (value.isEmpty())
        throw std::invalid_argument(std::string(channel) + " reply is missing \"" + key + "\"");
    return value;
}

std::optional<QString> optionalLiteralParam(const LiteralParams& params, const char* key)
{
    const QString value = params.value(QString::fromLatin1(key));
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

void noteIgnoredAttachments(const char* channel, const QList<Attachment>& attachments)
{
    if (attachments.isEmpty()) return;
    qCDebug(lcChat).noquote() << QStringLiteral("[LiteralDispatcher] %1 ignoring %2 attachment(s) — Phase 2 work.")
                                     .arg(QString::fromLatin1(channel))
                                     .arg(attachments.size());
}

QCoro::Task<void> sendWhatsAppDm(DioClient& http, LiteralParams params, QString text, QList<Attachment> attachments)
{
    noteIgnoredAttachments("WhatsApp DM", attachments);
    const QString phone = requiredLiteralParam(params, "contactPhone", "WhatsApp");
    const std::optional<QString> account = optionalLiteralParam(params, "platformAccountId");
    co_await WhatsAppMessagingService::sendReply(http, phone, text, account);
}

QCoro::Task<void> sendFbDm(DioClient& http, LiteralParams params, QString text, QList<Attachment> attachments)
{
    noteIgnoredAttachments("FB DM", attachments);
    const QString conversation = requiredLiteralParam(params, "conversationId", "Messenger");
    const QString page = requiredLiteralParam(params, "pageId", "Messenger");
    const QString recipient = requiredLiteralParam(params, "recipientId", "Messenger");
    co_await SocialMessagingService::sendReply(http, conversation, text, page, QStringLiteral("facebook"), recipient);
}

QCoro::Task<void> sendIgDm(DioClient& http, LiteralParams params, QString text, QList<Attachment> attachments)
{
    noteIgnoredAttachments("IG DM", attachments);
    const QString conversation = requiredLiteralParam(params, "conversationId", "Instagram");
    const QString page = requiredLiteralParam(params, "pageId", "Instagram");
    const QString recipient = requiredLiteralParam(params, "recipientId", "Instagram");
    const std::optional<QString> account = optionalLiteralParam(params, "igAccountId");
    co_await SocialMessagingService::sendReply(http, conversation, text, page, QStringLiteral("instagram"), recipient, account);
}

const QMap<QString, LiteralRoute>& literalRoutes()
{
    static const QMap<QString, LiteralRoute> table{
        {QStringLiteral("whatsapp_dm"), &sendWhatsAppDm},
        {QStringLiteral("fb_dm"), &sendFbDm},
        {QStringLiteral("ig_dm"), &sendIgDm},
    };
    return table;
}

} // namespace

bool LiteralDispatcher::hasRoute(const QString& kind) { return literalRoutes().contains(kind); }

QCoro::Task<void> LiteralDispatcher::send(DioClient& http, LiteralSendBinding binding, QString text, QList<Attachment> attachments)
{
    const QString kind = binding.kind();
    const QMap<QString, QString> params = binding.target();
    const LiteralSendBinding::AfterSend afterSend = binding.onAfterSend();
    co_await dispatch(http, kind, params, afterSend, text, attachments);
}

QCoro::Task<void> LiteralDispatcher::dispatch(DioClient& http, QString kind, QMap<QString, QString> params,
                                              LiteralSendBinding::AfterSend afterSend, QString text,
                                              QList<Attachment> attachments)
{
    const auto route = literalRoutes().constFind(kind);
    if (route == literalRoutes().constEnd()) {
        throw LiteralRouteError("No literal-send route for kind=" + kind.toStdString()
                                + ". Phase 2/3 channel — register a sender in LiteralDispatcher._table.");
    }
    const LiteralRoute sender = route.value();
    co_await sender(http, params, text, attachments);
    if (afterSend) afterSend(text);
}

QCoro::Task<void> LiteralDispatchSender::send(LiteralSendBinding binding, QString text, QList<Attachment> attachments)
{
    co_await LiteralDispatcher::send(m_http, std::move(binding), std::move(text), std::move(attachments));
}
