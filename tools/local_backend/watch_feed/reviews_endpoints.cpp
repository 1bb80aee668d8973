// The reviews of the demo user's two subjects: about thirty across the three providers and one
// the client does not know, in pages of 20 linked by "nextCursor", narrowed by "state",
// "provider", "rating" and "subjectId". Drafted ones point at REVIEW_REPLY records of the
// pending-actions store the approvals pages read, so approve, regenerate and skip go through the
// pending endpoints, and the review's next read shows the posted reply, the new draft or no draft.
// Among them: replied ones, new ones, one with a draft and a reply, one with a draft and an empty
// reply, ratings from 0 to 7, snake_case keys on a few, and an id holding a "/".

#include "backend_area.h"
#include "pending_actions/pending_actions_store.h"

#include <QDateTime>

namespace reviews_backend {

using Json = BackendArea::Json;

// Seeds a fixed set of reviews and serves them through two read-only handlers, a filtered list and
// a single read. The seeded reviews don't change after construction: a drafted one holds just the
// id of its pending action, and both handlers pass a copy through shownReview, which looks that
// action up and merges its current state in. Filtering by state therefore has to come after that
// merge. The seeding and the lookups must use the same "api" origin to reach the same actions.
std::string reviewsIso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

struct ReviewStore {
    std::vector<Json> reviews; // newest first

    // Builds the reviews and, as a side effect, adds the matching pending actions to the backend's
    // pending store.
    explicit ReviewStore(LocalBackend& backend)
    {
        const QDateTime now = backend.now();
        const std::string origin = backend.origin(QStringLiteral("api")).toStdString();
        const char* providers[] = {"google_business_profile", "app_store_connect", "google_play_console", "yelp"};
        // Providers cycle by four and subjects by two, so they are tied: the first and third
        // provider get only Central, the second and fourth only Riverside. Filtering on yelp with
        // subj-central, for example, finds nothing.
        const char* subjects[][2] = {{"subj-central", "Corvessa Central"}, {"subj-riverside", "Corvessa Riverside"}};
        // The empty author and the empty body share index 3, so reviews such as i = 3 and i = 9
        // lack both.
        const char* authors[] = {"Ann K.", "Tomasz", "Priya", "", "Jon B.", "Mei"};
        const char* bodies[] = {
            "The coffee was cold and the wait was long, but the staff apologised.",
            "Lovely place, friendly people and the best pastries in town. Will be back!",
            "The app keeps logging me out after the update.",
            "",
            "Good value.   Parking    was hard to find though, and the signs are confusing for first-time visitors like me.",
            "Booked online, everything worked."};
        for (int i = 0; i < 30; ++i) {
            Json r = Json::object();
            const std::string id = i == 4 ? "gbp/review-5" : "rev-" + std::to_string(i + 1);
            const char* provider = providers[i % 4];
            const char* const* subject = subjects[i % 2];
            // The formula cycles through 1, 4, 2, 5, 3: i = 2 gives 1 + 6 % 5 = 2. The two
            // exceptions put ratings outside 1 to 5 into the data.
            const int rating = i == 4 ? 0 : i == 9 ? 7 : 1 + (i * 3) % 5;
            const bool snake = i % 10 == 3;
            r[snake ? "review_id" : "reviewId"] = id;
            r["provider"] = provider;
            r[snake ? "subject_id" : "subjectId"] = subject[0];
            r[snake ? "subject_name" : "subjectName"] = subject[1];
            r["rating"] = rating;
            if (i % 3 == 0) r["title"] = rating <= 2 ? "Disappointed" : "Great visit";
            r["body"] = bodies[i % 6];
            if (authors[i % 6][0]) r[snake ? "author_name" : "authorName"] = authors[i % 6];
            // Each review is 90 minutes older than the one before, from 1.5 hours at i = 0 to 45
            // hours at i = 29. Nothing sorts later, so this loop's order is the list's order and
            // the undated i = 11 keeps its place.
            if (i != 11) r[snake ? "vendor_created_at" : "vendorCreatedAt"] = reviewsIso(now.addSecs(-5400LL * (i + 1)));
            r["vendorUrl"] = std::string("https://reviews.example/") + provider + "/" + std::to_string(i + 1);
            if (provider == std::string("app_store_connect")) {
                r["surface"] = "iPhone";
                r["territory"] = "GB";
                r["appVersion"] = "2.4";
            }
            // Drafted: the first twelve; replied: the next eight; the rest are new.
            if (i < 12 || i == 20 || i == 21) {
                const std::string actionId = "pa-review-" + std::to_string(i + 1);
                r["pendingActionId"] = actionId;
                local_pending::add(backend, origin, Json{{"id", actionId},
                                                {"actionType", "REVIEW_REPLY"},
                                                {"status", "PENDING"},
                                                {"createdAt", reviewsIso(now.addSecs(-600LL * (i + 1)))},
                                                {"payload",
                                                 Json{{"provider", provider},
                                                      {"subjectName", subject[1]},
                                                      {"rating", rating},
                                                      {"reviewBody", bodies[i % 6]},
                                                      {"reviewAuthor", authors[i % 6]},
                                                      {"draftReplyText", rating <= 2 ? "I'm sorry we let you down. Please write to us so we can make it right."
                                                                                     : "Thank you for the kind words, we hope to see you again soon!"}}}});
            }
            if ((i >= 12 && i < 20) || i == 20) {
                r[snake ? "response_text" : "responseText"] = "Thank you for your review!";
                // i hours ago is later than the creation time, (i + 1) * 1.5 hours ago, so a reply
                // never predates its review.
                r["vendorUpdatedAt"] = reviewsIso(now.addSecs(-3600LL * i));
            }
            if (i == 21) r["responseText"] = "";
            reviews.push_back(std::move(r));
        }
    }
};

// The review as its next read shows it: the draft while its action waits, the posted text once
// approved, nothing once skipped.
Json shownReview(LocalBackend& backend, const std::string& origin, Json review)
{
    if (!review.contains("pendingActionId")) return review;
    // Copied out before the erase, which destroys the value; the draft carries the id from then
    // on.
    const std::string actionId = review["pendingActionId"];
    review.erase("pendingActionId");
    const Json* action = local_pending::find(backend, origin, actionId);
    if (!action) return review;
    const std::string status = action->value("status", std::string("PENDING"));
    const Json payload = action->contains("payload") ? (*action)["payload"] : Json::object();
    if (status == "PENDING") {
        // The seed writes only draftReplyText; a draftText found in the payload takes precedence
        // over it, here and for the approved reply.
        const std::string text = payload.value("draftText", payload.value("draftReplyText", std::string()));
        review["draft"] = Json{{"pendingActionId", actionId}, {"draftReplyText", text}, {"status", "PENDING"},
                               {"createdAt", action->value("createdAt", std::string())}};
    } else if (status == "APPROVED") {
        review["responseText"] = payload.value("draftText", payload.value("draftReplyText", std::string()));
        review["vendorUpdatedAt"] = action->value("updatedAt", reviewsIso(QDateTime::currentDateTimeUtc()));
    }
    // Any other status adds nothing, but a seeded reply stays: i = 20 without its draft still
    // counts as replied, while i = 21, whose reply is empty, becomes new.
    return review;
}

// Reads a key in either spelling. A camel-case string wins even when empty; a missing or
// non-string value falls through to the snake-case key and then to an empty string.
std::string textOf(const Json& r, const char* camel, const char* snake)
{
    if (r.contains(camel) && r[camel].is_string()) return r[camel];
    if (snake && r.contains(snake) && r[snake].is_string()) return r[snake];
    return {};
}

// Expects the result of shownReview, since stored reviews have no "draft" key. The states overlap:
// i = 20 starts out both drafted and replied. An unrecognised state lets everything through.
bool inState(const Json& r, const std::string& state)
{
    const bool drafted = r.contains("draft");
    const bool replied = !textOf(r, "responseText", "response_text").empty();
    if (state == "drafted") return drafted;
    if (state == "replied") return replied;
    if (state == "new") return !drafted && !replied;
    return true;
}

loopback::Reply listReviews(const BackendArea::Call& call)
{
    const std::string origin = call.backend.origin(QStringLiteral("api")).toStdString();
    const ReviewStore& store = call.backend.store<ReviewStore>();
    const std::string state = call.query(QStringLiteral("state"), QStringLiteral("drafted")).toStdString();
    const std::string provider = call.query(QStringLiteral("provider")).toStdString();
    const std::string subject = call.query(QStringLiteral("subjectId")).toStdString();
    const QString rating = call.query(QStringLiteral("rating"));
    std::vector<Json> kept;
    for (const Json& stored : store.reviews) {
        const Json r = shownReview(call.backend, origin, stored);
        if (!inState(r, state)) continue;
        if (!provider.empty() && r["provider"] != provider) continue;
        if (!subject.empty() && textOf(r, "subjectId", "subject_id") != subject) continue;
        // Tested as text so that a rating of 0 still filters. Non-numeric text converts to 0 and
        // so matches the review rated 0.
        if (!rating.isEmpty() && r["rating"] != rating.toInt()) continue;
        kept.push_back(r);
    }
    // The cursor is an offset into the filtered list behind a one-letter prefix: "c20" gives 20. A
    // missing or unreadable one gives 0, and so does a negative one. It only makes sense with the
    // same filters as the page that issued it.
    const int from = std::max(0, call.query(QStringLiteral("cursor")).mid(1).toInt());
    // At least 1, so that each page moves the cursor forward.
    const int limit = std::clamp(call.intQuery(QStringLiteral("limit"), 20), 1, 50);
    Json items = Json::array();
    for (int i = from; i < int(kept.size()) && i < from + limit; ++i) items.push_back(kept[size_t(i)]);
    Json body{{"items", items}, {"totalApprox", kept.size()}};
    // The cursor is built by appending: GCC 12's Release build warns of a bogus memcpy bound
    // for `"c" + std::to_string(...)`.
    if (from + limit < int(kept.size())) {
        std::string cursor = "c";
        cursor += std::to_string(from + limit);
        body["nextCursor"] = cursor;
    } else {
        body["nextCursor"] = nullptr;
    }
    return BackendArea::json(body);
}

loopback::Reply oneReview(const BackendArea::Call& call)
{
    const std::string origin = call.backend.origin(QStringLiteral("api")).toStdString();
    const ReviewStore& store = call.backend.store<ReviewStore>();
    const std::string provider = call.param(QStringLiteral("provider")).toStdString();
    const std::string id = call.param(QStringLiteral("id")).toStdString();
    for (const Json& stored : store.reviews) {
        // Matched on the stored review, so only the one found is merged with its action. The id is
        // compared whole, so "gbp/review-5" must arrive with its slash.
        if (stored["provider"] == provider && textOf(stored, "reviewId", "review_id") == id) return BackendArea::json(shownReview(call.backend, origin, stored));
    }
    return BackendArea::notFound(QStringLiteral("Review"));
}

void build(BackendArea& area)
{
    area.get(QStringLiteral("/reviews"), listReviews);
    // The names in braces are the ones oneReview asks call.param for, so the two must change
    // together.
    area.get(QStringLiteral("/reviews/{provider}/{id}"), oneReview);
}

} // namespace reviews_backend

LOCAL_BACKEND_AREA(watch_feed_reviews, 121, reviews_backend::build)
