#include "models/conversation.h"

#include "models/record_json.h"

namespace {

std::optional<QString> nonEmptyText(const Json& obj, std::string_view key)
{
    auto text = recjson::textIfString(obj, key);
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

} // namespace

SetupSessionContext SetupSessionContext::fromMetadata(const Json& metadata)
{
    SetupSessionContext c;
    c.kind = recjson::textIfString(metadata, "kind").value_or(QStringLiteral("strategy"));
    c.originHint = nonEmptyText(metadata, "originHint");
    const Json* nested = recjson::at(metadata, "context");
    const Json context = nested && nested->is_object() ? *nested : Json::object();
    c.goalName = nonEmptyText(context, "goalName");
    c.existingStrategyName = nonEmptyText(context, "existingStrategyName");
    return c;
}

QString SetupSessionContext::kindLabel() const
{
    if (kind.isEmpty()) return QStringLiteral("Setup");
    return kind.left(1).toUpper() + kind.mid(1);
}

Conversation Conversation::fromJson(const Json& obj)
{
    Conversation c;
    c.id = recjson::text(obj, "id", QString());
    c.userId = recjson::text(obj, "userId", QString());
    c.title = recjson::text(obj, "title", QString());
    c.source = ConversationSourceExtension::fromJson(recjson::text(obj, "source")).value_or(ConversationSource::OTHERS);
    c.status = StatusExtension::fromJson(recjson::text(obj, "status")).value_or(Status::ACTIVE);
    c.sourceUrl = recjson::text(obj, "sourceUrl");
    c.sourceId = recjson::text(obj, "sourceId");
    c.createdAt = recjson::isoDateOrNow(obj, "createdAt");
    c.updatedAt = recjson::isoDateOrNow(obj, "updatedAt");
    if (const Json* list = recjson::at(obj, "messages")) {
        if (!list->is_array()) recjson::fail("messages", "a list", *list);
        QList<Message> messages;
        for (const Json& item : *list) {
            if (item.is_object()) messages.append(Message::fromJson(item));
        }
        c.messages = std::move(messages);
    }
    c.totalMessages = recjson::integer(obj, "totalMessages");
    c.page = recjson::integer(obj, "page");
    c.limit = recjson::integer(obj, "limit");
    for (const Json& item : recjson::mapItems(recjson::at(obj, "openArtifacts"))) c.openArtifacts.append(BoundArtifact::fromJson(item));
    if (const Json* meta = recjson::at(obj, "metadata"); meta && meta->is_object()) c.metadata = *meta;
    c.draftEntityType = recjson::textIfString(obj, "draftEntityType");
    c.draftEntityId = recjson::textIfString(obj, "draftEntityId");
    return c;
}

Json Conversation::toJson() const
{
    const auto textOrNull = [](const std::optional<QString>& v) { return v ? Json(json::toStd(*v)) : Json(nullptr); };
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["userId"] = json::toStd(userId);
    out["title"] = json::toStd(title);
    out["source"] = json::toStd(ConversationSourceExtension::toJson(source));
    out["sourceUrl"] = textOrNull(sourceUrl);
    out["sourceId"] = textOrNull(sourceId);
    out["status"] = json::toStd(StatusExtension::toJson(status));
    out["createdAt"] = json::toStd(recjson::isoText(createdAt));
    out["updatedAt"] = json::toStd(recjson::isoText(updatedAt));
    if (messages) {
        Json list = Json::array();
        for (const Message& m : *messages) list.push_back(m.toJson());
        out["messages"] = std::move(list);
    } else {
        out["messages"] = nullptr;
    }
    if (totalMessages) out["totalMessages"] = *totalMessages;
    if (page) out["page"] = *page;
    if (limit) out["limit"] = *limit;
    if (!openArtifacts.isEmpty()) {
        Json list = Json::array();
        for (const BoundArtifact& a : openArtifacts) list.push_back(a.toJson());
        out["openArtifacts"] = std::move(list);
    }
    if (metadata) out["metadata"] = *metadata;
    json::putIf(out, "draftEntityType", draftEntityType);
    json::putIf(out, "draftEntityId", draftEntityId);
    return out;
}

std::optional<ScreenSnapshot> Conversation::screenSnapshot() const
{
    if (!metadata) return std::nullopt;
    const Json* snapshot = recjson::at(*metadata, "screenSnapshot");
    if (!snapshot || !snapshot->is_object()) return std::nullopt;
    return ScreenSnapshot::fromJson(*snapshot);
}

std::optional<SetupSessionContext> Conversation::setupSessionContext() const
{
    const bool setup = source == ConversationSource::SETUP_SESSION
                    || (draftEntityType == QLatin1String("strategy") && draftEntityId.has_value());
    if (!setup || !metadata || !nonEmptyText(*metadata, "kind")) return std::nullopt;
    return SetupSessionContext::fromMetadata(*metadata);
}

QString Conversation::sourceAsString() const { return ConversationSourceExtension::toJson(source); }
