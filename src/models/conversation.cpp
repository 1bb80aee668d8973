/*
 * Reads a conversation record into typed fields, writes it back, and derives two views from its
 * free-form metadata: the screen snapshot and the setup context. The views are parsed anew on each
 * call and not cached, so they follow later changes to the metadata. The caller's time is handed
 * down to the messages, so gaps filled in one read share one time.
 */
#include "models/conversation.h"

#include "utils/json_read.h"

using namespace json::exact;

namespace {

// Folds an empty text into an absent one, so callers have a single case to test.
std::optional<QString> nonEmptyText(const Json& obj, std::string_view key)
{
    auto text = textIf(obj, key);
    if (!text || text->isEmpty()) return std::nullopt;
    return text;
}

} // namespace

SetupSessionContext SetupSessionContext::fromMetadata(const Json& metadata)
{
    SetupSessionContext c;
    // Only an absent kind gets the default; an empty one stays empty, and kindLabel then answers
    // "Setup".
    c.kind = textIf(metadata, "kind").value_or(QStringLiteral("strategy"));
    c.originHint = nonEmptyText(metadata, "originHint");
    const Json* nested = at(metadata, "context");
    // A missing or misshapen context is replaced by an empty object, so the two reads below simply
    // find nothing and need no checks of their own.
    const Json context = nested && nested->is_object() ? *nested : Json::object();
    c.goalName = nonEmptyText(context, "goalName");
    c.existingStrategyName = nonEmptyText(context, "existingStrategyName");
    return c;
}

QString SetupSessionContext::kindLabel() const
{
    if (kind.isEmpty()) return QStringLiteral("Setup");
    // Only the first letter changes: "strategy" gives "Strategy", and capitals further on are
    // kept.
    return kind.left(1).toUpper() + kind.mid(1);
}

Conversation Conversation::fromJson(const Json& obj, const QDateTime& now)
{
    Conversation c;
    c.id = text(obj, "id");
    c.userId = text(obj, "userId");
    c.title = text(obj, "title");
    c.source = ConversationSourceExtension::fromJson(optText(obj, "source")).value_or(ConversationSource::OTHERS);
    c.status = StatusExtension::fromJson(optText(obj, "status")).value_or(Status::ACTIVE);
    c.sourceUrl = optText(obj, "sourceUrl");
    c.sourceId = optText(obj, "sourceId");
    c.createdAt = optIsoTime(obj, "createdAt").value_or(now);
    c.updatedAt = optIsoTime(obj, "updatedAt").value_or(now);
    // Without a list the member stays unset, which differs from a list with no messages: toJson
    // writes null for the first and [] for the second.
    if (const Json* list = optList(obj, "messages")) {
        QList<Message> messages;
        for (const Json& item : *list) {
            // Elements that are no objects are dropped, so the result can be shorter than the list
            // received.
            if (item.is_object()) messages.append(Message::fromJson(item, now));
        }
        c.messages = std::move(messages);
    }
    c.totalMessages = optInteger(obj, "totalMessages");
    c.page = optInteger(obj, "page");
    c.limit = optInteger(obj, "limit");
    for (const Json& item : mapItems(at(obj, "openArtifacts"))) c.openArtifacts.append(BoundArtifact::fromJson(item));
    if (const Json* meta = objectIf(obj, "metadata")) c.metadata = *meta;
    c.draftEntityType = textIf(obj, "draftEntityType");
    c.draftEntityId = textIf(obj, "draftEntityId");
    return c;
}

Json Conversation::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["userId"] = json::toStd(userId);
    out["title"] = json::toStd(title);
    out["source"] = json::toStd(ConversationSourceExtension::toJson(source));
    out["sourceUrl"] = json::textOrNull(sourceUrl);
    out["sourceId"] = json::textOrNull(sourceId);
    out["status"] = json::toStd(StatusExtension::toJson(status));
    out["createdAt"] = json::toStd(json::isoString(createdAt));
    out["updatedAt"] = json::toStd(json::isoString(updatedAt));
    if (messages) {
        Json list = Json::array();
        for (const Message& m : *messages) list.push_back(m.toJson());
        out["messages"] = std::move(list);
    } else {
        out["messages"] = nullptr;
    }
    // The paging values are left out when unset, not written as null; the artifacts, metadata and
    // draft fields are optional keys too.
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
    const Json* snapshot = at(*metadata, "screenSnapshot");
    if (!snapshot || !snapshot->is_object()) return std::nullopt;
    return ScreenSnapshot::fromJson(*snapshot);
}

std::optional<SetupSessionContext> Conversation::setupSessionContext() const
{
    // Either sign is enough: the source itself, or a draft of type "strategy" with an id. An unset
    // draftEntityType compares unequal to the text, so it needs no separate test.
    const bool setup = source == ConversationSource::SETUP_SESSION
                    || (draftEntityType == QLatin1String("strategy") && draftEntityId.has_value());
    // The kind must be present and not empty, so the "strategy" default in fromMetadata never
    // applies on this path. A setup conversation whose metadata holds only an originHint gives no
    // context.
    if (!setup || !metadata || !nonEmptyText(*metadata, "kind")) return std::nullopt;
    return SetupSessionContext::fromMetadata(*metadata);
}

QString Conversation::sourceAsString() const { return ConversationSourceExtension::toJson(source); }
