// The connected social accounts of the demo user: the accounts on the main API, and on the
// social-media service the demo Facebook Page and Instagram account with their profiles, posts
// and comments. Hiding, deleting and answering a comment change what the next comments read
// gives. The pictures and the video are the backend's local media.

#include "backend_area.h"
#include "social/social_accounts.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace {

using SJson = nlohmann::ordered_json;

// The page id ties the answers together: it is the account's platformUserId, the pageId the
// profile and post routes accept, the prefix of the post ids ("1029384756_1003") and the author id
// of the page's own replies. Changing it in one place only would leave posts without their
// comments.
const char* const kSocialPageId = "1029384756";
const char* const kSocialIgId = "17841400000000001";

// Gives UTC with a trailing "Z" and no fractions of a second, such as "2025-01-02T10:00:00Z".
std::string socialIso(const QDateTime& time) { return time.toUTC().toString(Qt::ISODate).toStdString(); }

// The comments of each post, as the platforms hold them, changed by the moderation calls.
struct SocialStore {
    explicit SocialStore(LocalBackend& backend)
    {
        // Comment ages are measured from this moment and then stay fixed, while the post lists
        // work their times out again on each call.
        const QDateTime now = backend.now();
        const auto ago = [&now](int minutes) { return socialIso(now.addSecs(-60LL * minutes)); };
        const std::string post = std::string(kSocialPageId) + "_1003";
        // Built from the inside out, since each level is copied into its parent: c-1-1-1 goes into
        // c-1-1, which goes into c-1. The three levels give find and erase nested replies to walk
        // through.
        SJson replyOfReply{{"id", "c-1-1-1"}, {"message", "Agreed, see you there."}, {"created_time", ago(30)},
                           {"from", {{"name", "Noor Haddad"}, {"id", "u4"}}}, {"like_count", 1}};
        SJson reply{{"id", "c-1-1"}, {"message", "The bus leaves at nine from the square."}, {"created_time", ago(50)},
                    {"from", {{"name", "Trevik Demo Page"}, {"id", kSocialPageId}}}, {"like_count", 2},
                    {"comments", {{"data", SJson::array({replyOfReply})}}}};
        // Five top-level comments, matching the commentCount of post 1003. They cover the awkward
        // cases: nested replies, a hidden comment, one with an author name but no date, and one
        // with neither. They are not in order of time.
        facebook[QString::fromStdString(post)] = SJson::array({
            SJson{{"id", "c-1"}, {"message", "Will there be transport from the north side?"}, {"created_time", ago(90)},
                  {"from", {{"name", "Marta Keller"}, {"id", "u1"}}}, {"like_count", 4}, {"comments", {{"data", SJson::array({reply})}}}},
            SJson{{"id", "c-2"}, {"message", "This is spam, buy followers here"}, {"created_time", ago(200)},
                  {"from", {{"name", "promo_bot"}, {"id", "u2"}}}, {"is_hidden", true}},
            SJson{{"id", "c-3"}, {"message", "Great turnout last time!"}, {"created_time", ago(20)},
                  {"from", {{"name", "Jonas Berg"}, {"id", "u3"}}}, {"like_count", 12}},
            SJson{{"id", "c-4"}, {"message", "Posted before dates were kept."}, {"fromName", "Old Archive"}},
            SJson{{"id", "c-5"}, {"message", "Me too, no date here."}},
        });
        // One comment for each other post, matching their count of 1. 1003 is left out because
        // assigning it here would replace the list above. The post number goes into the comment id
        // ("c-1001-a") because comments are looked up by id alone, across posts.
        for (const char* id : {"1001", "1002", "1004", "1005", "1006", "1007", "1008", "1009", "1010"}) {
            facebook[QString::fromStdString(std::string(kSocialPageId) + "_" + id)] = SJson::array({
                SJson{{"id", std::string("c-") + id + "-a"}, {"message", "Thanks for sharing."}, {"created_time", ago(300)},
                      {"from", {{"name", "Ada Moreau"}, {"id", "u5"}}}},
            });
        }
        // Instagram comments use other field names than Facebook's: text, timestamp, username and
        // hidden instead of message, created_time, from and is_hidden. ig-2003 has no entry, and
        // reading its comments gives an empty list.
        instagram[QStringLiteral("ig-2001")] = SJson::array({
            SJson{{"id", "ig-c-1"}, {"text", "Love this view!"}, {"timestamp", ago(40)}, {"username", "harbour.walks"}, {"like_count", 3}},
            SJson{{"id", "ig-c-2"}, {"text", "Hidden by you"}, {"timestamp", ago(100)}, {"username", "noise_acc"}, {"hidden", true}},
        });
        instagram[QStringLiteral("ig-2002")] = SJson::array({
            SJson{{"id", "ig-c-3"}, {"text", "When is the next one?"}, {"timestamp", ago(10)}, {"username", "lena.k"}},
        });
    }

    // Searches depth first, checking a comment before its replies, and returns null when the id is
    // nowhere in the list. The pointer leads into the list itself, so writing through it changes
    // the store. It is good only until an array that holds it grows or loses an element.
    SJson* find(const QString& commentId, SJson& list)
    {
        for (SJson& c : list) {
            if (c.value("id", std::string()) == commentId.toStdString()) return &c;
            if (c.contains("comments") && c["comments"].contains("data")) {
                if (SJson* inner = find(commentId, c["comments"]["data"])) return inner;
            }
        }
        return nullptr;
    }
    // Removes the comment from whichever array holds it, together with its replies: erasing c-1
    // takes c-1-1 and c-1-1-1 along. A separate walk is needed because find gives the comment but
    // not the array it sits in.
    bool erase(const QString& commentId, SJson& list)
    {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", std::string()) == commentId.toStdString()) {
                list.erase(it);
                // Returns at once, as erasing makes the iterator invalid for another step.
                return true;
            }
            if (it->contains("comments") && (*it)["comments"].contains("data") && erase(commentId, (*it)["comments"]["data"])) return true;
        }
        return false;
    }
    // The comment in any post of the platform; the post's key through postOf.
    SJson* comment(QHash<QString, SJson>& posts, const QString& commentId, QString* postOf = nullptr)
    {
        // Tries the posts in the hash's own order, which is not fixed. That does no harm while
        // comment ids are unique within a platform. When nothing matches, postOf keeps the value
        // it had.
        for (auto it = posts.begin(); it != posts.end(); ++it) {
            if (SJson* c = find(commentId, it.value())) {
                if (postOf) *postOf = it.key();
                return c;
            }
        }
        return nullptr;
    }

    // Post id to the array of its top-level comments; replies sit inside each comment under
    // comments.data.
    QHash<QString, SJson> facebook;
    // Also keyed by post id, but flat: a reply is one more entry in the post's list.
    QHash<QString, SJson> instagram;
    // Counts replies of both platforms together, so "reply-1" and "reply-2" are never given out
    // twice by one store.
    int replies = 0;
};

// The page's ten posts, built anew for each call around the given time. Counts come in several
// spellings on purpose to be read: nested under likes.summary, as likeCount, as like_count with
// the text "44", and as a plain likes. Pictures run from none through one, two, three and four to
// seven, and 1008 is a video without a source. The counts are constants, so deleting or adding a
// comment doesn't change them.
SJson socialFacebookPosts(const QDateTime& now, const std::string& media)
{
    // Takes hours, unlike the store's helper, which takes minutes: 24 * 45 is a post 45 days old.
    // These times end in "+0000" where the comments' times end in "Z", so a reader has to take
    // both forms.
    const auto ago = [&now](int hours) { return now.addSecs(-3600LL * hours).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss+0000")).toStdString(); };
    const std::string page = kSocialPageId;
    const std::string img1 = media + "/local-media/pending_image_1.png", img2 = media + "/local-media/pending_image_2.png";
    const std::string thumb = media + "/local-media/pending_video_thumb.png", video = media + "/local-media/pending_video.mp4";
    return SJson::array({
        SJson{{"id", page + "_1001"}, {"message", "Thank you to everyone who came to the town hall tonight. Your questions on the harbour plan will shape the next draft."},
              {"created_time", ago(2)}, {"likes", {{"summary", {{"total_count", 1500}}}}}, {"comments", {{"summary", {{"total_count", 1}}}}}},
        SJson{{"id", page + "_1002"}, {"message", "Our new office is open."}, {"full_picture", img1}, {"created_time", ago(20)},
              {"likeCount", 48}, {"commentCount", 1}, {"shareCount", 3}},
        SJson{{"id", page + "_1003"}, {"message", "Saturday's rally: bring a friend. Two pictures from the last one."},
              {"imageUrls", SJson::array({img1, img2})}, {"created_time", ago(30)}, {"likeCount", 230}, {"commentCount", 5}, {"shareCount", 0}},
        SJson{{"id", page + "_1004"}, {"message", "Three moments from the market walk."}, {"imageUrls", SJson::array({img2, img1, img2})},
              {"created_time", ago(50)}, {"likeCount", 12}, {"commentCount", 1}},
        SJson{{"id", page + "_1005"}, {"message", "Four new volunteers joined this week."}, {"imageUrls", SJson::array({img1, img2, img1, img2})},
              {"created_time", ago(80)}, {"likeCount", 77}, {"commentCount", 1}},
        SJson{{"id", page + "_1006"}, {"message", "The whole album of the harbour clean-up."},
              {"imageUrls", SJson::array({img1, img2, img1, img2, img1, img2, img1})}, {"created_time", ago(120)}, {"likeCount", 310}, {"commentCount", 1}},
        SJson{{"id", page + "_1007"}, {"message", "A minute on why the transit vote matters."}, {"type", "video"}, {"full_picture", thumb},
              {"source", video}, {"created_time", ago(200)}, {"likeCount", 95}, {"commentCount", 1}, {"shareCount", 14}},
        SJson{{"id", page + "_1008"}, {"message", "Live from the council (the recording is still processing)."}, {"type", "video_inline"},
              {"full_picture", thumb}, {"created_time", ago(400)}, {"likeCount", 9}, {"commentCount", 1}},
        SJson{{"id", page + "_1009"}, {"message", "Happy holidays from the whole team."}, {"created_time", ago(24 * 45)}, {"like_count", "44"},
              {"comment_count", 1}},
        SJson{{"id", page + "_1010"}, {"message", "Our first post on this page."}, {"created_time", ago(24 * 400)}, {"likes", 7}, {"comments_count", 1}},
    });
}

// Three media items, one each of IMAGE, VIDEO and REEL; the reel has no thumbnail. Their ids are
// the keys of the store's instagram hash, and comments_count matches the lists it starts with.
SJson socialInstagramMedia(const QDateTime& now, const std::string& media)
{
    const auto ago = [&now](int hours) { return socialIso(now.addSecs(-3600LL * hours)); };
    return SJson::array({
        SJson{{"id", "ig-2001"}, {"caption", "Sunrise over the harbour."}, {"media_type", "IMAGE"}, {"media_url", media + "/local-media/pending_image_2.png"},
              {"timestamp", ago(5)}, {"like_count", 321}, {"comments_count", 2}, {"permalink", "https://instagram.example/p/2001"}},
        SJson{{"id", "ig-2002"}, {"caption", "Behind the scenes of the campaign video."}, {"media_type", "VIDEO"},
              {"media_url", media + "/local-media/pending_video.mp4"}, {"thumbnail_url", media + "/local-media/pending_video_thumb.png"},
              {"timestamp", ago(30)}, {"like_count", 87}, {"comments_count", 1}},
        SJson{{"id", "ig-2003"}, {"caption", "A reel from the rally."}, {"media_type", "REEL"}, {"media_url", media + "/local-media/pending_video.mp4"},
              {"timestamp", ago(90)}, {"like_count", 1200}, {"comments_count", 0}},
    });
}


// Posts of a tracked public page or account, the same for each of them. The list mixes shapes a
// reader must cope with: a missing id, a count given as text, a time given as a number, a video
// without an address, and two entries that are not objects at all. The times are fixed and don't
// follow the backend's clock.
SJson socialPublicPosts(const std::string& media)
{
    return SJson::array({
        SJson{{"id", "pub-1"}, {"text", "Public post with metrics."}, {"imageUrl", media + "/local-media/pending_image_1.png"},
              {"timestamp", "2025-01-02T10:00:00Z"}, {"likeCount", 40}, {"commentCount", 3}, {"public_metrics", {{"impressions", 1200}, {"reach", 900}}}},
        SJson{{"text", "No id, a count given as text."}, {"likes", "12"}, {"takenAtTimestamp", 1735800000}},
        42,
        "not a post",
        SJson{{"id", "pub-3"}, {"caption", "A video without an address."}, {"postType", "video"}, {"statistics", {{"views", 5000}}}},
    });
}

// The public pages and accounts the tracking service follows for the user.
const QStringList kTrackedFacebookPages{QStringLiteral("https://www.facebook.com/riversidemarket"),
                                        QStringLiteral("https://www.facebook.com/harbourcouncil")};
// Both lists are compared as whole strings, case included. "riverside.market" is found, while
// "@riverside.market" or a page address with a slash added at the end gets a 404.
const QStringList kTrackedInstagramHandles{QStringLiteral("riverside.market"), QStringLiteral("harbour.council")};

SJson socialCommentsOf(SJson list)
{
    return SJson{{"data", std::move(list)}};
}

loopback::Reply socialFail(const QString& what) { return BackendArea::error(404, what + QStringLiteral(" not found")); }

void buildSocialArea(BackendArea& area)
{
    // "/sm-accounts" is answered by the messaging accounts' table, which adds these accounts.

    area.forService(QStringLiteral("sm"));
    area.get("/facebook/get-user-profile", [](const BackendArea::Call& call) {
        // Another page is no error here: it gets a 200 with an empty name and zero followers.
        if (call.query(QStringLiteral("pageId")) != QLatin1String(kSocialPageId)) {
            return BackendArea::json(SJson{{"data", {{"name", ""}, {"followers_count", 0}}}});
        }
        return BackendArea::json(SJson{{"data",
                                        {{"name", "Trevik Demo Page"}, {"about", "News and events from the Trevik demo campaign office."},
                                         {"followers_count", 13400}, {"fan_count", 12950}, {"category", "Politician"},
                                         {"picture", {{"data", {{"url", call.backend.origin(QStringLiteral("api")).toStdString() + "/local-media/pending_image_1.png"}}}}}}}});
    });
    area.get("/facebook/get-user-posts", [](const BackendArea::Call& call) {
        // Pictures and video are addressed on the "api" origin, although this route belongs to the
        // "sm" service.
        const std::string media = call.backend.origin(QStringLiteral("api")).toStdString();
        // A tracked public page's posts: only the pages the tracking service knows.
        if (const QString url = call.query(QStringLiteral("url")); !url.isEmpty()) {
            // An address takes precedence over pageId. An unknown one is a 404, and the posts of a
            // known one sit under data.posts, whereas the demo page's own posts are the data list
            // itself.
            if (!kTrackedFacebookPages.contains(url)) return BackendArea::error(404, QStringLiteral("Page not found"));
            return BackendArea::json(SJson{{"data", {{"posts", socialPublicPosts(media)}}}});
        }
        // An unknown or missing pageId gives an empty list with a 200, unlike an unknown address.
        if (call.query(QStringLiteral("pageId")) != QLatin1String(kSocialPageId)) return BackendArea::json(SJson{{"data", SJson::array()}});
        return BackendArea::json(SJson{{"data", socialFacebookPosts(call.backend.now(), media)}});
    });
    area.get("/facebook/get-comments", [](const BackendArea::Call& call) {
        SocialStore& store = call.backend.store<SocialStore>();
        // Reading with value() gives an empty list for an unknown post without adding it to the
        // hash, as operator[] would. Hidden comments are still in the list, marked by is_hidden.
        return BackendArea::json(socialCommentsOf(store.facebook.value(call.query(QStringLiteral("postId")), SJson::array())));
    });
    // Answers with the one demo profile whatever the body asks for; its media_count of 3 matches
    // socialInstagramMedia.
    area.post("/instagram/profiles", [](const BackendArea::Call& call) {
        return BackendArea::json(SJson{{"data", SJson::array({SJson{{"username", "trevik.demo"}, {"name", "Trevik Demo"},
                                                                    {"biography", "Campaign office. Harbour, transit, schools."},
                                                                    {"followers_count", 2400000}, {"follows_count", 310}, {"media_count", 3},
                                                                    {"profile_picture_url", call.backend.origin(QStringLiteral("api")).toStdString() + "/local-media/pending_image_2.png"}}})}});
    });
    area.post("/instagram/media", [](const BackendArea::Call& call) {
        // Instagram lists sit one level deeper than Facebook's, under data.data.
        return BackendArea::json(SJson{{"data", {{"data", socialInstagramMedia(call.backend.now(), call.backend.origin(QStringLiteral("api")).toStdString())}}}});
    });
    area.post("/instagram/get-comments", [](const BackendArea::Call& call) {
        SocialStore& store = call.backend.store<SocialStore>();
        // The id comes from the JSON body, not from the query as on the Facebook route. A missing
        // one becomes empty text, which matches no post, so the answer is an empty list.
        const QString media = QString::fromStdString(call.body().value("mediaId", std::string()));
        return BackendArea::json(SJson{{"data", {{"data", store.instagram.value(media, SJson::array())}}}});
    });
    area.post("/instagram/public-posts", [](const BackendArea::Call& call) {
        const QString handle = QString::fromStdString(call.body().value("handle", std::string()));
        if (!kTrackedInstagramHandles.contains(handle)) return BackendArea::error(404, QStringLiteral("Account not found"));
        return BackendArea::json(SJson{{"data", {{"posts", socialPublicPosts(call.backend.origin(QStringLiteral("api")).toStdString())}}}});
    });

    // Makes the hide handler for one platform; the two differ only in the hash they search and the
    // flag they set. The comment stays in its list. The same call shows it again: "hidden": false,
    // or no such key, writes false into the flag.
    const auto hide = [](bool facebook) {
        // Captures the platform by value, because the handler is called long after the outer
        // lambda has returned.
        return [facebook](const BackendArea::Call& call) {
            SocialStore& store = call.backend.store<SocialStore>();
            const SJson body = call.body();
            const QString id = QString::fromStdString(body.value("commentId", std::string()));
            SJson* c = store.comment(facebook ? store.facebook : store.instagram, id);
            if (!c) return socialFail(QStringLiteral("Comment"));
            (*c)[facebook ? "is_hidden" : "hidden"] = body.value("hidden", false);
            return BackendArea::json(SJson{{"success", true}});
        };
    };
    area.post("/facebook/hide-comment", hide(true));
    area.post("/instagram/hide-comment", hide(false));
    // Makes the delete handler for one platform. The comment is gone for good along with its
    // replies, so deleting it a second time, or deleting one of those replies, gives a 404.
    const auto remove = [](bool facebook) {
        return [facebook](const BackendArea::Call& call) {
            SocialStore& store = call.backend.store<SocialStore>();
            const QString id = QString::fromStdString(call.body().value("commentId", std::string()));
            QHash<QString, SJson>& posts = facebook ? store.facebook : store.instagram;
            // Goes through the posts itself because the call names only the comment, and erase
            // works on one post's list at a time.
            for (auto it = posts.begin(); it != posts.end(); ++it) {
                if (store.erase(id, it.value())) return BackendArea::json(SJson{{"success", true}});
            }
            return socialFail(QStringLiteral("Comment"));
        };
    };
    area.post("/facebook/delete-comment", remove(true));
    area.post("/instagram/delete-comment", remove(false));
    // Makes the reply handler for one platform. Facebook nests a reply under the comment it
    // answers, while Instagram adds it to the end of the post's flat list, which is why the post's
    // key is looked up as well.
    const auto answer = [](bool facebook) {
        return [facebook](const BackendArea::Call& call) {
            SocialStore& store = call.backend.store<SocialStore>();
            const SJson body = call.body();
            const QString id = QString::fromStdString(body.value("commentId", std::string()));
            const std::string message = body.value("message", std::string());
            QString post;
            SJson* c = store.comment(facebook ? store.facebook : store.instagram, id, &post);
            if (!c) return socialFail(QStringLiteral("Comment"));
            // Counted up after the comment has been found, so a failed call uses no number.
            // Answering c-3 and then ig-c-1 gives reply-1 and reply-2.
            const std::string replyId = "reply-" + std::to_string(++store.replies);
            const std::string when = socialIso(call.backend.now());
            if (facebook) {
                // Most comments start without a replies list, and find looks for replies only
                // under comments.data, so the list has to exist in that shape. The new reply can
                // then be hidden, deleted or answered like any other comment.
                if (!c->contains("comments")) (*c)["comments"] = SJson{{"data", SJson::array()}};
                (*c)["comments"]["data"].push_back(SJson{{"id", replyId}, {"message", message}, {"created_time", when},
                                                         {"from", {{"name", "Trevik Demo Page"}, {"id", kSocialPageId}}}});
            } else {
                // Adding to this list may move its elements, so c must not be used after this
                // line.
                store.instagram[post].push_back(SJson{{"id", replyId}, {"text", message}, {"timestamp", when}, {"username", "trevik.demo"}});
            }
            return BackendArea::json(SJson{{"success", true}, {"id", replyId}});
        };
    };
    area.post("/facebook/reply-to-comment", answer(true));
    area.post("/instagram/reply-to-comment", answer(false));

    // Facebook answers with its Graph list of named metrics: a breakdown by reaction type, a
    // watch time in milliseconds, one metric that came to zero and one without a known name.
    area.get("/facebook/get-post-insights", [](const BackendArea::Call&) {
        // Wraps a value in the Graph shape, with the number at values[0].value. The value may be
        // an object too, as in the breakdown by reaction type.
        const auto metric = [](const char* name, SJson value) { return SJson{{"name", name}, {"period", "lifetime"}, {"values", SJson::array({SJson{{"value", std::move(value)}}})}}; };
        // The same figures for any post, since the request is not read. The average watch time of
        // 12500 milliseconds is 12.5 seconds.
        SJson data = SJson::array({metric("post_media_view", 5400), metric("post_total_media_view_unique", 3100),
                                   metric("post_reactions_by_type_total", SJson{{"like", 310}, {"love", 92}, {"haha", 12}}),
                                   metric("post_clicks", 188), metric("total_video_avg_time_watched", 12500),
                                   metric("total_video_complete_views", 0), metric("post_engaged_users", 420)});
        return BackendArea::json(SJson{{"data", {{"data", std::move(data)}}}});
    });
    area.post("/instagram/get-post-insights", [](const BackendArea::Call&) {
        // Instagram gives plain named counts under data.insights, not the list of metrics Facebook
        // sends.
        return BackendArea::json(SJson{{"data", {{"insights", {{"impressions", 2200}, {"reach", 1800}, {"saved", 35}}}}}});
    });
    area.post("/linkedin/post-analytics", [](const BackendArea::Call&) {
        // LinkedIn's counts sit directly under data, a third shape for the same kind of answer.
        return BackendArea::json(SJson{{"data", {{"impressions", 800}, {"clicks", 44}}}});
    });
}

} // namespace

// Lists the demo user's accounts for a category. Only the exact text "WHATSAPP" narrows the list;
// any other category, an empty one included, gets all seven accounts. It stands outside the
// unnamed namespace so that other sources can call it through the header.
nlohmann::ordered_json socialDemoAccounts(const QString& category)
{
    if (category == QLatin1String("WHATSAPP")) {
        return nlohmann::ordered_json::array({nlohmann::ordered_json{{"id", "acc-wa"}, {"platform", "WHATSAPP"}, {"platformUserId", "15550000001"},
                                   {"displayName", "Trevik Demo WhatsApp"}, {"accountStatus", "ACTIVE"}}});
    }
    // The WhatsApp account is in this list too and is written out twice, so a change to one copy
    // belongs in the other. The last three accounts vary what a reader may rely on: platform and
    // status in lower case, no status at all, and a PENDING account without a display name.
    return nlohmann::ordered_json::array({
        nlohmann::ordered_json{{"id", "acc-fb"}, {"platform", "FACEBOOK"}, {"platformUserId", kSocialPageId}, {"username", "trevikdemo"},
              {"displayName", "Trevik Demo Page"}, {"accountStatus", "ACTIVE"}, {"metadata", {{"pages", nlohmann::ordered_json::array({{{"id", kSocialPageId}, {"name", "Trevik Demo Page"}}})}}}},
        nlohmann::ordered_json{{"id", "acc-ig"}, {"platform", "INSTAGRAM"}, {"platformUserId", kSocialIgId}, {"username", "trevik.demo"},
              {"displayName", "Trevik Demo"}, {"accountStatus", "ACTIVE"}},
        nlohmann::ordered_json{{"id", "acc-li"}, {"platform", "LINKEDIN"}, {"platformUserId", "li-778899"}, {"displayName", "Trevik Demo (LinkedIn)"},
              {"accountStatus", "ACTIVE"}},
        nlohmann::ordered_json{{"id", "acc-wa"}, {"platform", "WHATSAPP"}, {"platformUserId", "15550000001"}, {"displayName", "Trevik Demo WhatsApp"},
              {"accountStatus", "ACTIVE"}},
        nlohmann::ordered_json{{"id", "acc-fb-2"}, {"platform", "facebook"}, {"platformUserId", "555000111"}, {"displayName", "Harbour Friends"},
              {"accountStatus", "active"}},
        nlohmann::ordered_json{{"id", "acc-fb-3"}, {"platform", "FACEBOOK"}, {"platformUserId", "555000222"}, {"displayName", "Volunteers Group"}},
        nlohmann::ordered_json{{"id", "acc-fb-4"}, {"platform", "FACEBOOK"}, {"platformUserId", "555000333"}, {"accountStatus", "PENDING"}},
    });
}

LOCAL_BACKEND_AREA(social, 60, buildSocialArea)
