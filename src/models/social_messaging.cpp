#include "models/social_messaging.h"

#include "utils/json_read.h"

namespace {

namespace ex = json::exact;

// A Graph-style page may carry {"paging": {"cursors": {"after": "..."}}}; it is checked for
// shape and not kept, as the client never follows the cursor.
void checkPaging(const Json& payload)
{
    const Json* paging = ex::optObject(payload, "paging");
    if (!paging) return;
    if (const Json* cursors = ex::optObject(*paging, "cursors")) ex::optText(*cursors, "after");
}

template<typename T, typename Reader>
QList<T> readDataList(const Json& payload, Reader reader)
{
    return ex::optMapList<T>(payload, "data", reader).value_or(QList<T>{});
}

} // namespace

SocialParticipant SocialParticipant::fromJson(const Json& obj)
{
    SocialParticipant p;
    p.id = ex::text(obj, "id");
    if (const auto name = ex::optText(obj, "name")) p.name = *name;
    else if (const auto username = ex::optText(obj, "username")) p.name = *username;
    ex::optText(obj, "email"); // accepted, not kept
    return p;
}

SocialDMMessage SocialDMMessage::fromJson(const Json& obj)
{
    SocialDMMessage m;
    m.id = ex::text(obj, "id");
    m.message = ex::optText(obj, "message");
    m.createdTime = ex::text(obj, "created_time");
    if (const Json* from = ex::optObject(obj, "from")) m.from = SocialParticipant::fromJson(*from);
    const Json* unsupported = ex::at(obj, "unsupported");
    m.unsupported = unsupported && unsupported->is_boolean() && unsupported->get<bool>();
    if (const Json* to = ex::optObject(obj, "to")) ex::optMapList<SocialParticipant>(*to, "data", &SocialParticipant::fromJson);
    return m;
}

QDateTime SocialDMMessage::createdAt(const QDateTime& now) const
{
    QDateTime parsed = QDateTime::fromString(createdTime, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(createdTime, Qt::ISODate);
    return parsed.isValid() ? parsed : now.toLocalTime();
}

SocialConversation SocialConversation::fromJson(const Json& obj, const QString& pageId, const QString& platform,
                                                const std::optional<QString>& sourceIgAccountId)
{
    SocialConversation c;
    c.id = ex::text(obj, "id");
    c.snippet = ex::optText(obj, "snippet");
    c.updatedTime = ex::optText(obj, "updated_time");
    c.unreadCount = ex::optInteger(obj, "unread_count").value_or(0);
    ex::optInteger(obj, "message_count"); // accepted, not kept
    if (const Json* participants = ex::optObject(obj, "participants"))
        c.participants = readDataList<SocialParticipant>(*participants, &SocialParticipant::fromJson);
    c.pageId = pageId;
    c.platform = platform;
    c.sourceIgAccountId = sourceIgAccountId;
    return c;
}

const SocialParticipant* SocialConversation::counterpart() const
{
    if (participants.isEmpty()) return nullptr;
    if (participants.size() >= 2) {
        QList<QString> own;
        if (!pageId.isEmpty()) own << pageId;
        if (sourceIgAccountId && !sourceIgAccountId->isEmpty()) own << *sourceIgAccountId;
        if (!own.isEmpty()) {
            for (const SocialParticipant& p : participants) {
                if (!own.contains(p.id)) return &p;
            }
        }
    }
    return &participants.first();
}

std::optional<QString> SocialConversation::recipientId() const
{
    const SocialParticipant* p = counterpart();
    return p ? std::optional<QString>(p->id) : std::nullopt;
}

QString SocialConversation::displayName() const
{
    const SocialParticipant* p = counterpart();
    return p ? p->name : QStringLiteral("Unknown");
}

SocialConversationsResponse SocialConversationsResponse::fromJson(const Json& payload, const QString& pageId,
                                                                  const QString& platform,
                                                                  const std::optional<QString>& sourceIgAccountId)
{
    SocialConversationsResponse r;
    r.data = readDataList<SocialConversation>(
        payload, [&](const Json& item) { return SocialConversation::fromJson(item, pageId, platform, sourceIgAccountId); });
    checkPaging(payload);
    return r;
}

SocialMessagesResponse SocialMessagesResponse::fromJson(const Json& payload)
{
    SocialMessagesResponse r;
    r.data = readDataList<SocialDMMessage>(payload, &SocialDMMessage::fromJson);
    checkPaging(payload);
    return r;
}

Json social_messaging::unwrapPayload(const Json& body)
{
    if (body.is_null()) return Json();
    if (!body.is_object()) throw json::TypeError("type error: the reply body should be a map");
    const Json* data = json::findExact(body, "data");
    return data ? *data : body;
}
