/*
 * Reads notifications from JSON, writes them back and maps the groups of notification kinds to
 * their type names. NotificationModel::fromJson rejects anything but a map before it looks up
 * keys, then settles the time and the read state through fallbacks. The payload sits behind a
 * shared pointer to const data, so copies share it, and type and hasPayload read from it.
 */
#include "models/notification_model.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace {

// "timestamp" wins over "createdAt"; the caller's now is used when neither gives a time.
QDateTime readTime(const Json& json, const QDateTime& now)
{
    for (const char* key : {"timestamp", "createdAt"}) {
        if (const auto time = json::exact::optIsoTime(json, key)) return *time;
    }
    return now;
}

// An explicit flag beats the time of reading: "read" false together with a "readAt" stays unread.
// "readAt" counts by its presence alone, and its value is not parsed.
bool readFlag(const Json& json)
{
    if (const auto read = json::exact::optBool(json, "read")) return *read;
    if (const auto read = json::exact::optBool(json, "isRead")) return *read;
    return json::exact::at(json, "readAt") != nullptr;
}

} // namespace

NotificationModel NotificationModel::fromJson(const Json& json, const QDateTime& now)
{
    if (!json.is_object()) json::exact::fail("notification", "a map", json);
    NotificationModel n;
    const auto id = json.find("id");
    // A missing or null id becomes the text "null", so all such notifications share one id.
    n.id = id == json.end() || id->is_null() ? QStringLiteral("null") : json::toText(*id);
    n.title = json::exact::text(json, "title");
    n.body = json::exact::text(json, "body");
    n.timestamp = readTime(json, now);
    n.read = readFlag(json);
    if (const Json* data = json::exact::optObject(json, "data")) n.data = std::make_shared<const Json>(*data);
    return n;
}

// The payload is not written, so a notification read back from this map has no data and an empty
// type.
Json NotificationModel::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["title"] = json::toStd(title);
    out["body"] = json::toStd(body);
    out["timestamp"] = json::toStd(timestamp.toString(Qt::ISODateWithMs));
    out["read"] = read;
    return out;
}

NotificationModel NotificationModel::readCopy() const
{
    NotificationModel copy = *this;
    copy.read = true;
    return copy;
}

QString NotificationModel::type() const
{
    // "notificationType" takes precedence over "type", and a value that is not text is converted
    // to it.
    if (!data) return {};
    for (const char* key : {"notificationType", "type"}) {
        if (const Json* value = json::exact::at(*data, key)) return json::toText(*value);
    }
    return {};
}

bool NotificationModel::hasPayload() const { return data && !data->empty(); }

namespace notification_groups {

// Built once on the first call and never changed, which keeps the pointers handed out by find
// valid afterwards.
const QList<NotificationGroup>& all()
{
    static const QList<NotificationGroup> groups{
        {QStringLiteral("content"), QStringLiteral("Content"), QStringLiteral("newspaper"),
         {QStringLiteral("NEW_TWEET"), QStringLiteral("NEW_NEWS"), QStringLiteral("CONTENT_READY"), QStringLiteral("NEW_REEL"),
          QStringLiteral("NEW_YOUTUBE_VIDEO"), QStringLiteral("NEW_FACEBOOK_POST"), QStringLiteral("NEW_INSTAGRAM_POST"),
          QStringLiteral("NEW_REDDIT_POST"), QStringLiteral("NEW_LINKEDIN_POST"), QStringLiteral("CONTENT_PROPOSAL_READY"),
          QStringLiteral("BROADCAST_COMPLETE")}},
        {QStringLiteral("mentions"), QStringLiteral("Mentions"), QStringLiteral("messageCircle"),
         {QStringLiteral("ENGAGEMENT_ALERT"), QStringLiteral("RESPONSE_SUGGESTION")}},
        {QStringLiteral("messages"), QStringLiteral("Messages"), QStringLiteral("mail"),
         {QStringLiteral("INCOMING_DM"), QStringLiteral("NEW_CONVERSATION")}},
        {QStringLiteral("system"), QStringLiteral("System"), QStringLiteral("settings"),
         {QStringLiteral("ONBOARDING"), QStringLiteral("ACCOUNT"), QStringLiteral("CONTACT_SPECIAL_DAY")}},
    };
    return groups;
}

const NotificationGroup* find(const QString& key)
{
    for (const NotificationGroup& group : all()) {
        if (group.key == key) return &group;
    }
    return nullptr;
}

// Types follow the order of the given keys, then the order within each group. Unknown keys are
// skipped, and a repeated key adds nothing: "messages", "messages" gives just INCOMING_DM and
// NEW_CONVERSATION.
QStringList typesOf(const QStringList& groupKeys)
{
    QStringList types;
    for (const QString& key : groupKeys) {
        if (const NotificationGroup* group = find(key)) {
            for (const QString& type : group->types) {
                if (!types.contains(type)) types << type;
            }
        }
    }
    return types;
}

} // namespace notification_groups
