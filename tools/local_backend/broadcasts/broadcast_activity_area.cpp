// The demo user's broadcast history: sagas in every status over two pages of 20, filtered by
// "status", among them one without counts, one without a saga id (its card takes no tap) and
// one of 25 posts; their ages run from minutes to weeks before the backend's now. Each saga's
// page holds its posts on several platforms (one on TikTok, one without a platform), pictures
// from the saga media the backend serves, a video, a live link and a failed post with its
// error, and the first names the assistant's demo conversation it came from.

#include "backend_area.h"

namespace {

using BroadcastJson = BackendArea::Json;

// Nothing is stored: each call builds the same 26 sagas in the same order, and only the times
// follow the clock. That is why the list, its pages and a saga's own page agree on the ids.
std::vector<BroadcastJson> demoBroadcastSagas(const QDateTime& now)
{
    static const char* const kTitles[] = {"Rally invite for Friday", "Volunteer shift reminder", "Spring newsletter", "Town hall follow-up",
                                          "Fundraiser thank-you", "Canvassing update"};
    // Titles and statuses both go by i % 6, so a title keeps its status. The lower-case entry is
    // matched by the filter because both sides are upper-cased there.
    static const char* const kStatuses[] = {"COMPLETED", "IN_PROGRESS", "FAILED", "PENDING_APPROVAL", "COMPLETED", "in_progress"};
    static const char* const kPeople[] = {"Alex Morgan", "Priya Shah", "Sam Ortiz"};
    std::vector<BroadcastJson> sagas;
    for (int i = 0; i < 26; ++i) {
        // The square spreads the ages and keeps the list newest first: i = 1 is 97 minutes old, i
        // = 5 about 40 hours, i = 25 about 42 days. The first would come out as zero, so it gets 3
        // minutes.
        const qint64 minutesAgo = i == 0 ? 3 : qint64(i) * i * 97;
        BroadcastJson s{{"sagaId", "saga-" + std::to_string(i + 1)},
                        {"conversationTitle", std::string(kTitles[i % 6]) + (i >= 6 ? " #" + std::to_string(i + 1) : std::string())},
                        {"invokingUser", {{"name", kPeople[i % 3]}}},
                        {"status", kStatuses[i % 6]},
                        {"createdAt", now.addSecs(-minutesAgo * 60).toUTC().toString(Qt::ISODate).toStdString()}};
        // Gives 4 to 12 posts. The partial counts below are at most 2, so they stay under the
        // total.
        const int total = 4 + i % 9;
        s["totalPosts"] = total;
        s["completedPosts"] = i % 6 == 0 || i % 6 == 4 ? total : i % 3;
        // Reads the count set on the line before, so the order of the two matters.
        s["successfulPosts"] = i % 6 == 2 ? 1 : s["completedPosts"].get<int>();
        s["failedPosts"] = i % 6 == 2 ? total - 1 : 0;
        s["pendingApprovalPosts"] = i % 6 == 3 ? total : 0;
        sagas.push_back(s);
    }
    // One of 25 posts, one without any count and one the server names no saga for.
    sagas[1]["totalPosts"] = 25;
    // The counts of the 25 posts are set together so that they add up: 11 successful and 1 failed
    // make the 12 completed.
    sagas[1]["completedPosts"] = 12;
    sagas[1]["successfulPosts"] = 11;
    sagas[1]["failedPosts"] = 1;
    // Removes the keys instead of zeroing them, so a reader has to tell "unknown" from "none". The
    // saga's own page then falls back to 3 posts.
    for (const char* key : {"totalPosts", "completedPosts", "successfulPosts", "failedPosts", "pendingApprovalPosts"}) sagas[4].erase(key);
    // This is saga-8; with its id gone, asking for "saga-8" is answered as not found.
    sagas[7].erase("sagaId");
    return sagas;
}

// Each post's kind follows from its index in a cycle of six, so a saga needs at least six posts to
// show them all; with 4 posts the last two kinds are missing.
BroadcastJson demoSagaPosts(const std::string& origin, int count)
{
    static const char* const kPlatforms[] = {"facebook", "instagram", "twitter", "tiktok", "", "linkedin"};
    BroadcastJson posts = BroadcastJson::array();
    for (int i = 0; i < count; ++i) {
        BroadcastJson content{{"text", "Join us at the town hall on Friday at 6 pm, post " + std::to_string(i + 1) + "."}};
        if (i % 6 == 0)
            content["media"] = BroadcastJson::array({BroadcastJson{{"type", "image"}, {"url", origin + "/broadcast/saga-media/rally-" + std::to_string(i) + ".png"}}});
        if (i % 6 == 1) content["media"] = BroadcastJson::array({BroadcastJson{{"type", "video"}, {"url", origin + "/broadcast/saga-media/teaser.mp4"}}});
        // The flyer uses the other shape a picture can come in: a plain "mediaUrl" instead of a
        // "media" array.
        if (i % 6 == 5) content["mediaUrl"] = origin + "/broadcast/saga-media/flyer.png";
        // Replies go by a cycle of 4 against the platforms' 6, so the pairs vary: post 3 is a
        // TikTok reply and post 9 a TikTok post.
        BroadcastJson post{{"platform", kPlatforms[i % 6]},
                           {"action", i % 4 == 3 ? "reply" : "post"},
                           {"user", {{"name", i % 2 ? "Harbour Friends" : "Trevik Demo"}}},
                           {"status", i % 6 == 2 ? "FAILED" : i % 6 == 3 ? "pending_approval" : i % 6 == 4 ? "EXECUTING" : "SUCCESS"},
                           {"content", content}};
        if (i % 6 == 0) post["postUrl"] = "https://www.facebook.com/harbourfriends/posts/" + std::to_string(1000 + i);
        if (i % 6 == 2) post["error"] = "The platform refused the post: the account needs to sign in again.";
        // The table holds an empty text for this platform; erasing the key makes it absent rather
        // than empty.
        if (i % 6 == 4) post.erase("platform");
        posts.push_back(post);
    }
    return posts;
}

void buildBroadcastActivity(BackendArea& area)
{
    area.get(QStringLiteral("/broadcast/saga/{sagaId}"), [](const BackendArea::Call& call) {
        // Media links are built on the host the client asked, so they work under whatever name and
        // port it used.
        const std::string origin = "http://" + call.request.header(QStringLiteral("Host")).toStdString();
        for (const BroadcastJson& s : demoBroadcastSagas(call.backend.now())) {
            // The contains() test must come first: reading a missing key of a const JSON object
            // with [] is undefined.
            if (!s.contains("sagaId") || s["sagaId"].get<std::string>() != call.param(QStringLiteral("sagaId")).toStdString()) continue;
            BroadcastJson saga = s;
            const int total = s.value("totalPosts", 3);
            // The cap bounds the posts built, while "actionsCount" reports the full total.
            saga["posts"] = demoSagaPosts(origin, std::min(total, 25));
            saga["title"] = s["conversationTitle"];
            saga["message"] = "Join us at the town hall on Friday at 6 pm.";
            saga["actionsCount"] = total;
            // The comparison is exact, unlike the list's filter, and the end time is simply the
            // creation time.
            if (s.value("status", std::string()) == "COMPLETED") saga["completedAt"] = s["createdAt"];
            if (saga["sagaId"] == "saga-1") saga["conversationId"] = "conv-001";
            return BackendArea::ok(saga);
        }
        return BackendArea::notFound(QStringLiteral("Broadcast"));
    });

    area.get(QStringLiteral("/broadcast/activity"), [](const BackendArea::Call& call) {
        const QString status = call.query(QStringLiteral("status")).toUpper();
        std::vector<BroadcastJson> shown;
        for (const BroadcastJson& s : demoBroadcastSagas(call.backend.now())) {
            // A saga is compared in upper case, so "in_progress" in the query finds nine sagas,
            // those written in either case.
            const QString own = QString::fromStdString(s.value("status", std::string())).toUpper();
            if (status.isEmpty() || own == status) shown.push_back(s);
        }
        const int page = std::max(1, call.intQuery(QStringLiteral("page"), 1));
        // A missing limit gives 20, 0 gives 1 and 500 gives 100. The answer reports the limit
        // used, not the one asked for.
        const int limit = std::clamp(call.intQuery(QStringLiteral("limit"), 20), 1, 100);
        // Slicing follows the filter, so the total counts matches only: "FAILED" has 4 and fits
        // one page.
        const BackendArea::Slice slice = BackendArea::slice(shown, page, limit);
        // An empty result still reports one page.
        return BackendArea::ok(BroadcastJson{{"items", slice.items},
                                             {"pagination", {{"page", page}, {"limit", limit}, {"total", slice.total},
                                                             {"totalPages", std::max(1, slice.totalPages)}}}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(broadcast_activity, 50, buildBroadcastActivity)
