// The watch feed: about seventy collected updates of every platform word of the feed's tabs,
// newest first, in pages of 30 ("/content/all" and "/content/<word>", narrowed by "types" and
// "date"), and each of them and their story siblings by id ("/content/item/<id>", 404 for any
// other). The first page carries "hasNextPage" at the top of the body, the second inside "data",
// the last ends the feed. Among them: scores 9.5, 7.2 and none, thumbnails of the local media,
// development cards with readings and prompts, a YouTube video without a transcript and one with
// key moments, spoken claims, a quoted post whose text is gone, engagement maps, a story with 12
// siblings of 15 known, and one of three developments whose siblings come only with its own read.

#include "backend_area.h"

#include <QDateTime>
#include <QStringList>

#include <map>

namespace watch_feed_backend {

using Json = BackendArea::Json;

std::string isoAt(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

struct FeedStore {
    std::vector<Json> items;    // newest first
    std::vector<Json> siblings; // readable by id, never listed

    explicit FeedStore(LocalBackend& backend)
    {
        const QDateTime now = backend.now();
        const std::string media = backend.origin(QStringLiteral("api")).toStdString() + "/local-media/";
        const char* words[] = {"news", "tweet", "youtube", "instagram", "reddit", "post"};
        const char* sources[] = {"Harbour Gazette", "City Desk", "Transit Talk", "Market Square", "r/harbourtown", "Council Page"};
        for (int i = 0; i < 70; ++i) {
            const std::string word = words[i % 6];
            Json item = Json::object();
            item["id"] = "wf-" + word + "-" + std::to_string(i / 6 + 1);
            item["title"] = std::string(i % 11 == 4 ? "" : "Update ") + std::to_string(i + 1) + " from " + sources[i % 6];
            item["story"] = "What was collected for this update.\n\nA second paragraph with the detail the source gave, "
                            "quoted in part and summarised in part.";
            item["contentType"] = word;
            item["publishedAt"] = isoAt(now.addSecs(-3LL * 3600 * i - 600));
            item["url"] = "https://example.org/" + word + "/" + std::to_string(i + 1);
            if (i % 3 == 0) item["relevanceScore"] = 9.5;
            if (i % 3 == 1) item["relevanceScore"] = 7.2;
            if (i % 3 != 2) item["relevanceReason"] = i % 3 == 0 ? "Names you directly" : "About a subject you watch";
            item["source"] = sources[i % 6];
            if (word == "tweet") {
                item["authorName"] = "City Desk";
                item["authorUsername"] = "citydesk";
                item["engagement"] = Json{{"likes", 120 + i}, {"reposts", 14}, {"replies", 9}};
            }
            if (i % 4 == 0) item["imageUrl"] = media + (i % 8 == 0 ? "pending_image_1.png" : "pending_image_2.png");
            if (i % 2 == 0) {
                item["developmentCard"] = Json{
                    {"principalSummary", "This touches **your** harbour plan: the source says the vote moves to next week."},
                    {"smartBrevitySummary", "The vote moved. Expect questions from the press before Friday."},
                    {"suggestedPrompts", Json::array({"Draft a statement on the delay", "Who else covered this?"})}};
            }
            items.push_back(std::move(item));
        }
        Json& video = items[2];
        video["imageUrl"] = media + "pending_video_thumb.png";
        video["developmentCard"] = Json{{"smartBrevitySummary", "A channel posted twenty minutes on the transit plan."}, {"hasTranscript", false}};
        Json& moments = items[8];
        moments["developmentCard"] = Json{
            {"principalSummary", "The interview spends most of its time on your transit plan."},
            {"keyMoments", Json::array({Json{{"startSeconds", 75}, {"title", "The plan's cost"}, {"speaker", "Host"}, {"summary", "Asks where the money comes from."}},
                                        Json{{"startSeconds", 3725}, {"summary", "Closing remarks on the timeline."}}})},
            {"suggestedPrompts", Json::array({"Summarise the interview for the team"})}};
        Json& claims = items[6];
        claims["developmentCard"] = Json{{"smartBrevitySummary", "Two claims about the harbour budget."},
                                         {"spokenClaims", Json::array({Json{{"speaker", "Councillor Reyes"}, {"text", "The budget is already spent."}},
                                                                       Json{{"speaker", "Mayor Ortiz"}, {"text", "Nothing has been spent yet."}}})}};
        Json& quoted = items[1];
        quoted["quotedTweetId"] = "1844";
        quoted["quotedAuthorUsername"] = "harbourwatch";
        // A story of 15 developments, 12 of them sent with the update.
        Json& story = items[0];
        Json list = Json::array();
        for (int s = 1; s <= 12; ++s) {
            Json sibling{{"id", "wf-story-" + std::to_string(s)},
                         {"title", "Development " + std::to_string(s) + " of the harbour vote"},
                         {"contentType", words[s % 6]},
                         {"source", sources[s % 6]}};
            if (s != 5) sibling["publishedAt"] = isoAt(now.addSecs(s <= 2 ? 1800LL * s : -7200LL * s));
            list.push_back(sibling);
            Json read{{"id", sibling["id"]}, {"title", sibling["title"]}, {"contentType", sibling["contentType"]},
                      {"story", "What this development added to the story."}};
            if (s % 3 == 0) read["developmentCard"] = Json{{"principalSummary", "It changes the date of the vote."}};
            siblings.push_back(read);
        }
        story["siblings"] = list;
        story["siblingCount"] = 15;
        story["developmentCount"] = 16;
        // Three developments, the siblings only with the update's own read.
        Json& three = items[12];
        three["developmentCount"] = 3;
    }

    const Json* find(const std::string& id) const
    {
        for (const Json& item : items) {
            if (item["id"] == id) return &item;
        }
        for (const Json& item : siblings) {
            if (item["id"] == id) return &item;
        }
        return nullptr;
    }
};

bool matches(const Json& item, const QStringList& words, const QString& day)
{
    const QString word = QString::fromStdString(item["contentType"].get<std::string>());
    if (!words.isEmpty() && !words.contains(word)) return false;
    if (!day.isEmpty()) {
        const QDateTime at = QDateTime::fromString(QString::fromStdString(item["publishedAt"].get<std::string>()), Qt::ISODate);
        if (at.toLocalTime().date().toString(Qt::ISODate) != day) return false;
    }
    return true;
}

loopback::Reply feedPage(const BackendArea::Call& call)
{
    const FeedStore& store = call.backend.store<FeedStore>();
    const QString segment = call.param(QStringLiteral("segment"));
    QStringList words = call.query(QStringLiteral("types")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (words.isEmpty() && segment != u"all") words << segment;
    const QString day = call.query(QStringLiteral("date"));
    std::vector<Json> kept;
    for (const Json& item : store.items) {
        if (matches(item, words, day)) kept.push_back(item);
    }
    const int page = std::max(0, call.intQuery(QStringLiteral("page"), 0));
    const int limit = std::clamp(call.intQuery(QStringLiteral("limit"), 30), 1, 100);
    const BackendArea::Slice slice = BackendArea::slice(kept, page, limit, 0);
    // The feed's replies say whether more follow in two places, as the server does.
    if (page % 2 == 1) return BackendArea::json(Json{{"content", slice.items}, {"data", Json{{"hasNextPage", slice.hasNext}}}});
    return BackendArea::json(Json{{"items", slice.items}, {"hasNextPage", slice.hasNext}});
}

loopback::Reply oneUpdate(const BackendArea::Call& call)
{
    const FeedStore& store = call.backend.store<FeedStore>();
    const std::string id = call.param(QStringLiteral("id")).toStdString();
    const Json* found = store.find(id);
    if (!found) return BackendArea::notFound(QStringLiteral("Update"));
    Json data = *found;
    // The server names the platform of a single read itself, as the feed's list gets it from
    // the client's own word map.
    static const std::map<std::string, std::string> platformWords{{"news", "newspaper"}, {"tweet", "twitter"}, {"youtube", "youtube"},
                                                                  {"instagram", "instagram"}, {"reddit", "reddit"}, {"post", "facebook"}};
    if (const auto word = platformWords.find(data.value("contentType", std::string())); word != platformWords.end()) data["platform"] = word->second;
    if (data.contains("developmentCount") && data["developmentCount"] == 3 && !data.contains("siblings")) {
        data["siblings"] = Json::array({Json{{"id", "wf-story-3"}, {"title", "Development 3 of the harbour vote"}, {"contentType", "youtube"}},
                                        Json{{"id", "wf-story-4"}, {"title", "Development 4 of the harbour vote"}, {"contentType", "instagram"}}});
        data["siblingCount"] = 2;
    }
    return BackendArea::ok(data);
}

void build(BackendArea& area)
{
    area.get(QStringLiteral("/content/item/{id}"), oneUpdate);
    area.get(QStringLiteral("/content/item"), [](const BackendArea::Call&) { return BackendArea::notFound(QStringLiteral("Update")); });
    area.get(QStringLiteral("/content/{segment}"), feedPage);
}

} // namespace watch_feed_backend

LOCAL_BACKEND_AREA(watch_feed, 120, watch_feed_backend::build)
