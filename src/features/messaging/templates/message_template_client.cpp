/*
 * Turns calls on message templates into HTTP requests and their JSON replies into typed results.
 * The create and update methods first build their body with a static body function, then hand
 * verb, path, body and a log name to write(), which sends and reads for them; list, sync and
 * delete do this themselves. In each case resource::send is awaited, resource::read runs a small
 * reader over the body, and the outcome passes the failure log before it goes back to the caller.
 * No state is kept between calls.
 */
#include "features/messaging/templates/message_template_client.h"

#include "net/dio_client.h"
#include "net/resource_call.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

template <class T>
void logTemplateFailure(const QString& operation, const ClientReply<T>& reply)
{
    // One arg() call fills %1 and %2 in a single pass, so an operation that itself holds a percent
    // mark, such as "deleteTemplate(a%2)", is printed as it stands and doesn't swallow the error
    // text.
    if (!reply.ok()) qCDebug(lcChat).noquote() << QStringLiteral("[MessageTemplateService] %1 failed: %2").arg(operation, reply.error);
}

Json templateTextList(const QStringList& items)
{
    // An explicit array, so that no items give [] in the body. A default Json would stay null
    // until the first push_back.
    Json list = Json::array();
    for (const QString& s : items) list.push_back(s.toStdString());
    return list;
}

Json templateVoiceContent(const MessageTemplateClient::VoiceFields& f)
{
    // An explicit object, so that a template without defaults sends {} and not null. A label that
    // comes twice keeps its last value.
    Json defaults = Json::object();
    for (const auto& [label, value] : f.callerInputsDefaults) defaults[label.toStdString()] = value.toStdString();
    return Json{{"persona", f.persona.toStdString()},
                {"questionnaire", templateTextList(f.questionnaire)},
                {"callerInputsDefaults", defaults},
                {"language", f.language.toStdString()}};
}

// An unset value becomes null, so its key stays in the body. An empty string counts as set and
// goes out as "".
Json templateOptText(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }

QString templatePath(const QString& id) { return QStringLiteral("/messaging/templates/") + pathSegment(id); }

// The "data" map of a reply, when there is one.
const Json* templateDataMap(const Json& body)
{
    // The pointer leads into body, so it may be used only while that body lives. A "data" that is
    // null, a list or a plain value gives nullptr, just like a missing one.
    if (!body.is_object()) return nullptr;
    const auto it = body.find("data");
    return it != body.end() && it->is_object() ? &*it : nullptr;
}

} // namespace

MessageTemplateClient::MessageTemplateClient(DioClient& http, Clock& clock)
    : m_http(http)
    , m_clock(clock)
{
}

// The arguments are taken by value because the coroutine goes on after the call expression has
// ended: copies live in its frame, references to a caller's temporaries would not last over the
// wait.
QCoro::Task<ClientReply<QList<MessageTemplate>>> MessageTemplateClient::listTemplates(QString channel, QString vendor)
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/messaging/templates"));
    request.withQuery(QStringLiteral("channel"), channel)
        .withQuery(QStringLiteral("vendor"), vendor)
        .withQuery(QStringLiteral("limit"), QStringLiteral("all"));
    // Nothing of this client is touched after the wait: a call still on its way may end after
    // the client went.
    const QDateTime now = m_clock.now();
    const ClientReply<Json> sent = co_await resource::send(m_http, std::move(request));
    const ClientReply<QList<MessageTemplate>> reply = resource::read<QList<MessageTemplate>>(sent, [now](const Json& body) {
        QList<MessageTemplate> list;
        const Json* data = templateDataMap(body);
        if (!data) return std::optional(list);
        const auto items = data->find("items");
        // Without an "items" list the result stays empty, and entries that are no objects are
        // skipped: "items": [{...}, null, {...}] gives two templates.
        if (items == data->end() || !items->is_array()) return std::optional(list);
        for (const Json& item : *items)
            if (item.is_object()) list << MessageTemplate::fromJson(item, now);
        return std::optional(list);
    });
    logTemplateFailure(QStringLiteral("listTemplates"), reply);
    co_return reply;
}

QCoro::Task<ClientReply<std::optional<TemplateSyncResult>>> MessageTemplateClient::syncTemplates()
{
    const ClientReply<Json> sent = co_await resource::send(m_http, RequestOptions::make(QStringLiteral("POST"), QStringLiteral("/messaging/templates/sync")));
    const ClientReply<std::optional<TemplateSyncResult>> reply =
        resource::read<std::optional<TemplateSyncResult>>(sent, [](const Json& body) {
            const Json* data = templateDataMap(body);
            // Two levels: the reply tells whether the call worked, the inner optional whether it
            // brought a result. Callers test ok() first and then the inner value.
            return std::optional(data ? std::optional(TemplateSyncResult::fromJson(*data)) : std::nullopt);
        });
    logTemplateFailure(QStringLiteral("syncTemplates"), reply);
    co_return reply;
}

QCoro::Task<ClientReply<bool>> MessageTemplateClient::deleteTemplate(QString id)
{
    const ClientReply<Json> sent = co_await resource::send(m_http, RequestOptions::make(QStringLiteral("DELETE"), templatePath(id)));
    const ClientReply<bool> reply = resource::read<bool>(sent, [](const Json& body) {
        if (!body.is_object()) return std::optional(false);
        const auto status = body.find("status");
        // A status word decides only when it matches; another one falls through to "success". So
        // {"status": "done", "success": true} gives true, while {"status": "OK"} alone gives
        // false, as the comparison heeds case.
        if (status != body.end() && status->is_string()) {
            const std::string word = status->get<std::string>();
            if (word == "success" || word == "ok") return std::optional(true);
        }
        const auto success = body.find("success");
        // The type is tested first because get<bool>() throws on anything but a boolean. So
        // "success": 1 or "true" counts as false.
        return std::optional(success != body.end() && success->is_boolean() && success->get<bool>());
    });
    logTemplateFailure(QStringLiteral("deleteTemplate(%1)").arg(id), reply);
    co_return reply;
}

// The one sender behind the create and update methods. The body and the operation name are
// temporaries in those callers; taken by value, they move into the coroutine frame and last over
// the wait. An ok reply may still hold no template, when the server sent no "data" object.
QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::write(QString method, QString path, Json body,
                                                                                      QString operation)
{
    RequestOptions request = RequestOptions::make(method, path);
    request.jsonBody = std::move(body);
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    // A QCoro task runs at once up to its first wait, so the clock is read while the caller still
    // has the client. The reader gets a copy.
    const QDateTime now = m_clock.now();
    const ClientReply<Json> sent = co_await resource::send(m_http, std::move(request));
    const ClientReply<std::optional<MessageTemplate>> reply =
        resource::read<std::optional<MessageTemplate>>(sent, [now](const Json& reply) {
            const Json* data = templateDataMap(reply);
            return std::optional(data ? std::optional(MessageTemplate::fromJson(*data, now)) : std::nullopt);
        });
    logTemplateFailure(operation, reply);
    co_return reply;
}

Json MessageTemplateClient::whatsappCreateBody(const QString& templateName, const QString& language, const WhatsAppFields& f)
{
    return Json{{"channel", "WHATSAPP"},
                {"vendor", "meta"},
                {"templateName", templateName.toStdString()},
                {"category", templateOptText(f.category)},
                {"language", language.toStdString()},
                {"content", f.content},
                {"variables", templateTextList(f.variables)}};
}

Json MessageTemplateClient::whatsappUpdateBody(const WhatsAppFields& f)
{
    // An unset category gives no key at all here, where create sends null. Channel, vendor, name
    // and language are not part of an update.
    Json body{{"content", f.content}, {"variables", templateTextList(f.variables)}};
    if (f.category) body["category"] = f.category->toStdString();
    return body;
}

Json MessageTemplateClient::emailCreateBody(const QString& templateName, const QString& language, const EmailFields& f)
{
    // The inner double braces make an object: a list of pairs that start with a text is read as
    // keys and values, so content becomes {"subject": ..., "body": ...}.
    return Json{{"channel", "EMAIL"},
                {"vendor", "ses"},
                {"templateName", templateName.toStdString()},
                {"language", language.toStdString()},
                {"content", {{"subject", f.subject.toStdString()}, {"body", f.body.toStdString()}}},
                {"variables", templateTextList(f.variables)}};
}

Json MessageTemplateClient::emailUpdateBody(const EmailFields& f)
{
    return Json{{"content", {{"subject", f.subject.toStdString()}, {"body", f.body.toStdString()}}},
                {"variables", templateTextList(f.variables)}};
}

Json MessageTemplateClient::smsCreateBody(const QString& templateName, const QString& language, const SmsFields& f)
{
    // Built ahead of the rest because its keys vary: an id that is unset or empty is left out.
    // Text "Hi" without ids gives {"text": "Hi"}.
    Json content{{"text", f.text.toStdString()}};
    if (f.dltTemplateId && !f.dltTemplateId->isEmpty()) content["dltTemplateId"] = f.dltTemplateId->toStdString();
    if (f.principleEntityId && !f.principleEntityId->isEmpty()) content["principleEntityId"] = f.principleEntityId->toStdString();
    return Json{{"channel", "SMS"},
                {"vendor", "tyro"},
                {"templateName", templateName.toStdString()},
                {"language", language.toStdString()},
                {"content", content},
                {"variables", templateTextList(f.variables)}};
}

// Unlike create, both id keys are present in the body: null when unset, "" when set to an empty
// string.
Json MessageTemplateClient::smsUpdateBody(const SmsFields& f)
{
    return Json{{"content",
                 {{"text", f.text.toStdString()},
                  {"dltTemplateId", templateOptText(f.dltTemplateId)},
                  {"principleEntityId", templateOptText(f.principleEntityId)}}},
                {"variables", templateTextList(f.variables)}};
}

// The language goes out twice, at the top and inside content, both from the same field. Voice
// fields carry no variables, so the list is empty.
Json MessageTemplateClient::voiceCreateBody(const QString& templateName, const VoiceFields& f)
{
    return Json{{"channel", "VOICE"},
                {"vendor", "bolna"},
                {"templateName", templateName.toStdString()},
                {"language", f.language.toStdString()},
                {"content", templateVoiceContent(f)},
                {"variables", Json::array()}};
}

Json MessageTemplateClient::voiceUpdateBody(const VoiceFields& f)
{
    return Json{{"content", templateVoiceContent(f)}, {"variables", Json::array()}};
}

// No coroutine itself: the body is finished before write() starts, so fields need not outlast this
// call. The other create and update methods work the same way.
QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::createTemplate(QString templateName, QString language,
                                                                                              WhatsAppFields fields)
{
    return write(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), whatsappCreateBody(templateName, language, fields),
                 QStringLiteral("createTemplate"));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::updateTemplate(QString id, WhatsAppFields fields)
{
    // The id goes into the operation name too, so that a failure line tells which template it was.
    return write(QStringLiteral("PUT"), templatePath(id), whatsappUpdateBody(fields), QStringLiteral("updateTemplate(%1)").arg(id));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::createEmailTemplate(QString templateName,
                                                                                                   QString language, EmailFields fields)
{
    return write(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), emailCreateBody(templateName, language, fields),
                 QStringLiteral("createEmailTemplate"));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::updateEmailTemplate(QString id, EmailFields fields)
{
    return write(QStringLiteral("PUT"), templatePath(id), emailUpdateBody(fields), QStringLiteral("updateEmailTemplate(%1)").arg(id));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::createSmsTemplate(QString templateName, QString language,
                                                                                                 SmsFields fields)
{
    return write(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), smsCreateBody(templateName, language, fields),
                 QStringLiteral("createSmsTemplate"));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::updateSmsTemplate(QString id, SmsFields fields)
{
    return write(QStringLiteral("PUT"), templatePath(id), smsUpdateBody(fields), QStringLiteral("updateSmsTemplate(%1)").arg(id));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::createVoiceTemplate(QString templateName, VoiceFields fields)
{
    return write(QStringLiteral("POST"), QStringLiteral("/messaging/templates"), voiceCreateBody(templateName, fields),
                 QStringLiteral("createVoiceTemplate"));
}

QCoro::Task<ClientReply<std::optional<MessageTemplate>>> MessageTemplateClient::updateVoiceTemplate(QString id, VoiceFields fields)
{
    return write(QStringLiteral("PUT"), templatePath(id), voiceUpdateBody(fields), QStringLiteral("updateVoiceTemplate(%1)").arg(id));
}
