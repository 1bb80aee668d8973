// The sources the demo user tracks, one list per tracker type, in the shapes the server has
// answered with over time: news feeds as {"feeds": [...]}, Twitter as {"data": [...]}, YouTube,
// Facebook and Instagram as pages ({"data": {"items", "pagination"}}), Reddit as a bare list.
// POST adds one, stored under the key of its body; DELETE removes one: news by the {"id"} of its
// body on the feeds path, the others by the last path segment. The Instagram source
// "ig-locked" refuses its removal.

#include "backend_area.h"

#include <map>

namespace trackers_backend {

using Json = BackendArea::Json;

// One store per backend, fetched by the handlers through store<TrackerStore>(), so a source added
// by POST shows up in the next GET. The map's keys are the same type words that build() hands to
// its routes; a word spelled differently there would read and fill a separate list.
struct TrackerStore {
    std::map<std::string, std::vector<Json>> lists;
    // Shared by all the types and never lowered, so the id of a removed source is not given out
    // again.
    int added = 0;

    // The backend is needed only for its own address, which the picture links start with.
    explicit TrackerStore(LocalBackend& backend)
    {
        // The Facebook page and the Instagram accounts are the ones the social-media host
        // answers public posts for, so a tracked page opens with its posts; one picture is
        // missing on purpose (the card falls back to its letter).
        const std::string media = backend.origin(QStringLiteral("api")).toStdString() + "/local-media/";
        const std::string about = "Fresh produce, street food and live music by the river every weekend. Stall news, opening times, "
                                  "market-day road closures and the vendors we are welcoming this season, all in one place for you.";
        // The two feeds spell the same facts differently: one has "feedName" and "feedUrl", the
        // other "name" and "url". A client that reads only one pair shows one feed without its
        // name.
        lists["news"] = {Json{{"id", "feed-hindu"}, {"feedName", "The Hindu — Chennai"}, {"feedUrl", "https://www.thehindu.com/news/cities/chennai/feeder/default.rss"},
                              {"feedType", "rss"}, {"feedLanguage", "en"}},
                         Json{{"id", "feed-local"}, {"name", "Ward 5 bulletin"}, {"url", "https://ward5.example.org/rss.xml"}}};
        // The first account has a "screen_name" but no "name", the second has both.
        lists["twitter"] = {Json{{"id", "tw-1"}, {"screen_name", "daramehta"}, {"profileUrl", "https://x.com/daramehta"},
                                 {"description", "Running for mayor. Transit, schools, the harbour."}},
                            Json{{"id", "tw-2"}, {"name", "Chennai Traffic Police"}, {"screen_name", "chennaitraffic"},
                                 {"profileUrl", "https://x.com/chennaitraffic"}}};
        lists["youtube"] = {Json{{"id", "yt-1"}, {"title", "Corvessa Salon Tips"}, {"channelUrl", "https://www.youtube.com/@corvessa"},
                                 {"subscriberCount", 48200}, {"description", "Weekly styling tips from the Corvessa team."}}};
        lists["facebook"] = {Json{{"id", "fb-1"}, {"name", "Riverside Market"}, {"pageUrl", "https://www.facebook.com/riversidemarket"},
                                  {"url", "https://www.facebook.com/riversidemarket"}, {"followerCount", 18400}, {"likeCount", 17250},
                                  {"description", about}, {"profileImageUrl", media + "pending_image_1.png"}}};
        lists["instagram"] = {Json{{"id", "ig-1"}, {"username", "riverside.market"}, {"name", "Riverside Market"}, {"followerCount", 1200},
                                   {"postCount", 310}, {"bio", about}, {"profileImageUrl", media + "pending_image_2.png"}},
                              Json{{"id", "ig-locked"}, {"username", "harbour.council"}, {"name", "Harbour Council"}, {"followerCount", 860},
                                   {"postCount", 95}, {"bio", "Notices and meetings of the harbour council."},
                                   {"profileImageUrl", media + "missing.png"}}};
        // This source is keyed by "_id" instead of "id", which is why remove() looks at both keys.
        lists["reddit"] = {Json{{"_id", "rd-1"}, {"name", "r/Chennai"}, {"communityUrl", "https://www.reddit.com/r/Chennai"},
                                {"subscriberCount", 210000}, {"description", "News and talk from Chennai."}}};
    }

    // Returns whether anything was removed, which trackerRemove turns into 200 or 404.
    bool remove(const std::string& type, const std::string& id)
    {
        // operator[] creates an empty list for a type not seen before, so an unknown type ends as
        // "nothing removed" and does not throw.
        std::vector<Json>& list = lists[type];
        const auto before = list.size();
        std::erase_if(list, [&id](const Json& item) {
            // contains() has to come before each lookup: reading a missing key through a const
            // Json is undefined in nlohmann::json, and sources carry "id" or "_id" but not always
            // both.
            return (item.contains("id") && item["id"] == id) || (item.contains("_id") && item["_id"] == id);
        });
        return list.size() != before;
    }
};

// Picks the shape by type; what is left after the three early returns is the paged kind. Paging
// applies to those types only, so "page" and "limit" have no effect on news, Twitter and Reddit.
loopback::Reply trackerList(const BackendArea::Call& call, const std::string& type)
{
    const std::vector<Json>& items = call.backend.store<TrackerStore>().lists[type];
    if (type == "news") return BackendArea::json(Json{{"feeds", items}});
    if (type == "twitter") return BackendArea::json(Json{{"data", items}});
    if (type == "reddit") return BackendArea::json(Json(items));
    // toInt() gives 0 for text that is no number, so a "limit" of "abc" arrives as 0 and the slice
    // below uses 20 in its place.
    const int page = call.query(QStringLiteral("page"), QStringLiteral("1")).toInt();
    const int limit = call.query(QStringLiteral("limit"), QStringLiteral("20")).toInt();
    const BackendArea::Slice slice = BackendArea::slice(items, page, limit > 0 ? limit : 20);
    return BackendArea::json(Json{{"data", {{"items", slice.items},
                                            {"pagination", {{"page", page}, {"limit", limit}, {"total", slice.total},
                                                            {"totalPages", slice.totalPages}, {"hasNext", slice.hasNext},
                                                            {"hasPrevious", page > 1}}}}}});
}

// Stores whatever fields the client sends, without checking them against the type, and answers
// with the stored source so that the client learns its id.
loopback::Reply trackerAdd(const BackendArea::Call& call, const std::string& type)
{
    const Json body = call.body();
    if (!body.is_object() || body.empty()) return BackendArea::error(400, QStringLiteral("Nothing to track"));
    TrackerStore& store = call.backend.store<TrackerStore>();
    Json item = body;
    // Any "id" in the body is overwritten, so the client can't pick one or take the id of a seeded
    // source. The counter runs across types: a first Twitter source becomes "twitter-added-1", and
    // a Reddit one after it "reddit-added-2".
    item["id"] = type + "-added-" + std::to_string(++store.added);
    if (!item.contains("name")) {
        // Gives a nameless source something to show. The loop does not stop at the first hit, so
        // with both "username" and "pageUrl" present the name ends up as the page's address.
        for (const char* key : {"username", "pageUrl", "channelUrl", "communityUrl"}) {
            if (item.contains(key)) item["name"] = item[key];
        }
    }
    store.lists[type].push_back(item);
    return BackendArea::ok(item, 201);
}

// The refusal is tested before the store is touched, so the locked source stays in its list
// however often its removal is asked for.
loopback::Reply trackerRemove(const BackendArea::Call& call, const std::string& type, const std::string& id)
{
    if (id == "ig-locked") return BackendArea::error(409, QStringLiteral("This source is being collected right now"));
    if (!call.backend.store<TrackerStore>().remove(type, id)) return BackendArea::notFound(QStringLiteral("Tracker"));
    return BackendArea::ok(Json{{"removed", id}});
}

void build(BackendArea& area)
{
    area.get(QStringLiteral("/tracking/news/feeds"), [](const BackendArea::Call& call) { return trackerList(call, "news"); });
    area.post(QStringLiteral("/tracking/news/feeds"), [](const BackendArea::Call& call) { return trackerAdd(call, "news"); });
    area.del(QStringLiteral("/tracking/news/feeds"), [](const BackendArea::Call& call) {
        const Json body = call.body();
        // The tests run left to right and each makes the next one valid: "id" is looked up only in
        // an object, and read as text only when it is a string. Anything else falls back to the
        // text at the end.
        const std::string id = body.is_object() && body.contains("id") && body["id"].is_string() ? body["id"].get<std::string>() : "";
        return trackerRemove(call, "news", id);
    });
    for (const char* type : {"twitter", "youtube", "facebook", "instagram", "reddit"}) {
        // The handlers run long after this loop has ended, so each one captures its own copy of
        // the word.
        const std::string word = type;
        const QString path = QStringLiteral("/tracking/") + QString::fromLatin1(type);
        area.get(path, [word](const BackendArea::Call& call) { return trackerList(call, word); });
        area.post(path, [word](const BackendArea::Call& call) { return trackerAdd(call, word); });
        area.del(path + QStringLiteral("/{id}"), [word](const BackendArea::Call& call) {
            return trackerRemove(call, word, call.param(QStringLiteral("id")).toStdString());
        });
    }
}

} // namespace trackers_backend

LOCAL_BACKEND_AREA(trackers, 128, trackers_backend::build)
