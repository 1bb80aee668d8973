// The notification inbox: a dozen notifications of every type group (a news one opens an update
// of the watch feed), read and unread, two of them without a payload; "types" narrows the list.
// Each backend seeds its own inbox from its time; its read marks stick until that backend stops.
// A "count" query (as in "/push-notification?count=1000") lists that many made-up items instead.

#include "backend_area.h"

#include <QDateTime>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

loopback::Reply notificationsReply(int status, const Json& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

std::string notificationMinutesAgo(const QDateTime& now, int minutes)
{
    return now.addSecs(-60LL * minutes).toString(Qt::ISODate).toStdString();
}

Json seededInbox(const QDateTime& now)
{
    struct Seed {
        const char* type;
        const char* title;
        const char* body;
        int minutes;
        bool read;
        const char* contentRecordId = nullptr; // an update of the watch feed
        const char* digestId = nullptr;        // a digest of the history
    };
    const Seed seeds[] = {
        {"PENDING_APPROVAL", "Approval requested for the Tuesday newsletter", "Three sections are ready for your review.", 4, false},
        {"ENGAGEMENT_ALERT", "A reporter mentioned you on X", "@citydesk asked about the harbour plan.", 12, false},
        {"CONTENT_READY", "Your morning digest is ready", "Twelve stories from your sources.", 35, false},
        {"CONTENT_READY", "Your evening brief is ready", "Listen to it on the way home.", 90, false, nullptr, "digest-2"},
        {"NEW_NEWS", "The harbour vote moved", "The Harbour Gazette reports the vote is delayed a week.", 20, false, "wf-news-1"},
        {"INCOMING_DM", "New message from Dana", "Can we move Thursday's call?", 50, false},
        {"NEW_TWEET", "New post on your tracked account", "The council published the budget vote.", 80, true},
        {"RESPONSE_SUGGESTION", "A reply is drafted for you", "I drafted an answer to the comment on your post.", 130, true},
        {"NEW_CONVERSATION", "A new conversation started", "Someone wrote to your team inbox.", 200, true},
        {"ONBOARDING", "Finish setting up", "Two steps are left in your set-up.", 400, false},
        {"CONTACT_SPECIAL_DAY", "Sam's birthday is tomorrow", "Shall I draft a note?", 900, true},
        {"NEW_YOUTUBE_VIDEO", "A new video on a channel you follow", "Twenty minutes on the transit plan.", 1500, true},
        {nullptr, "Welcome to your inbox", "Everything I flag for you lands here.", 3000, true},
        {nullptr, "Weekly summary", "Your week in numbers.", 6000, false},
    };
    Json list = Json::array();
    int n = 0;
    for (const Seed& seed : seeds) {
        Json item{{"id", "notif-" + std::to_string(++n)}, {"title", seed.title}, {"body", seed.body},
                  {"timestamp", notificationMinutesAgo(now, seed.minutes)}, {"read", seed.read}};
        if (seed.type) item["data"] = Json{{"type", seed.type}};
        if (seed.contentRecordId) item["data"]["contentRecordId"] = seed.contentRecordId;
        if (seed.digestId) item["data"]["digestId"] = seed.digestId;
        list.push_back(std::move(item));
    }
    // An engagement alert that names the demo Facebook Page and one of its posts by its bare id.
    list.insert(list.begin() + 1, Json{{"id", "notif-engagement-post"}, {"title", "Your rally post is getting comments"},
                                       {"body", "Five people commented on Saturday's rally post."}, {"timestamp", notificationMinutesAgo(now, 7)},
                                       {"read", false},
                                       {"data", Json{{"type", "ENGAGEMENT_ALERT"}, {"platform", "facebook"},
                                                     {"platformUserId", "1029384756"}, {"postId", "1003"}}}});
    return list;
}

// The backend's own inbox, seeded from its time.
struct NotificationsInbox {
    explicit NotificationsInbox(LocalBackend& backend)
        : items(seededInbox(backend.now()))
    {
    }
    Json items;
};

Json generatedNotifications(const QDateTime& now, int count)
{
    Json list = Json::array();
    const char* types[] = {"NEW_TWEET", "ENGAGEMENT_ALERT", "INCOMING_DM", "ONBOARDING"};
    for (int i = 0; i < count; ++i) {
        list.push_back(Json{{"id", "bulk-" + std::to_string(i)}, {"title", "Notification " + std::to_string(i + 1)},
                            {"body", "A made-up notification for a long inbox."}, {"timestamp", notificationMinutesAgo(now, i)},
                            {"read", i % 3 == 0}, {"data", Json{{"type", types[i % 4]}}}});
    }
    return list;
}

bool notificationTypeIn(const Json& item, const QStringList& types)
{
    const auto data = item.find("data");
    if (data == item.end() || !data->contains("type")) return false;
    return types.contains(QString::fromStdString((*data)["type"].get<std::string>()));
}

} // namespace

void buildNotificationsArea(BackendArea& area)
{
    area.get(QStringLiteral("/push-notification"), [](const BackendArea::Call& call) {
        const QString count = call.query(QStringLiteral("count"));
        if (!count.isEmpty()) return notificationsReply(200, generatedNotifications(call.backend.now(), qBound(0, count.toInt(), 100000)));
        const Json& inbox = call.backend.store<NotificationsInbox>().items;
        const QString typesText = call.query(QStringLiteral("types"));
        if (typesText.isEmpty()) return notificationsReply(200, inbox);
        const QStringList types = typesText.split(QLatin1Char(','), Qt::SkipEmptyParts);
        Json list = Json::array();
        for (const Json& item : inbox) {
            if (notificationTypeIn(item, types)) list.push_back(item);
        }
        return notificationsReply(200, list);
    });
    area.put(QStringLiteral("/push-notification/read-all"), [](const BackendArea::Call& call) {
        for (Json& item : call.backend.store<NotificationsInbox>().items) item["read"] = true;
        return notificationsReply(200, Json{{"status", "success"}});
    });
    area.put(QStringLiteral("/push-notification/{id}/read"), [](const BackendArea::Call& call) {
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        for (Json& item : call.backend.store<NotificationsInbox>().items) {
            if (item["id"] == id) {
                item["read"] = true;
                return notificationsReply(200, Json{{"status", "success"}});
            }
        }
        return notificationsReply(404, Json{{"message", "No such notification."}});
    });
}

LOCAL_BACKEND_AREA(notifications, 161, buildNotificationsArea)
