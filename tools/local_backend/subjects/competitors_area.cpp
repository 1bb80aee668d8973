// The competitors the leader watches: Ada's Bakery with two accounts (the second labelled), Ben's
// Breads and Cora Cakes with one each, Dara Mehta with three (a LinkedIn "in/" handle, a labelled
// Facebook page and a news feed) and Eli's Eatery with none. Their activity was collected over the
// last 30 days on platforms written in mixed case; Dara's has items without a source address and
// one without a time, and Eli's window is 12 hours with nothing in it. Adding a tracked account is
// refused for the handle "fail"; removing one is refused for "acc-cora-fb". A person whose last
// account goes leaves the list.

#include "backend_area.h"

#include <QDateTime>

namespace competitors_backend {

using Json = BackendArea::Json;

// Converting to UTC first makes the text end in "Z" whatever zone the time came in; Qt::ISODate
// leaves out the milliseconds.
std::string competitorsIso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

// The state that the four handlers in build() reach through call.backend.store. The order of
// persons is the order the list call returns, with new entries at the end.
struct CompetitorStore {
    std::vector<Json> persons;
    // Goes up with each accepted addition and never down, so an id made from it is not given out
    // again after a removal.
    int added = 0;

    explicit CompetitorStore(LocalBackend&)
    {
        // Every seeded account carries a "label" key, null until the lines below set one, while
        // "displayName" exists just where it is set.
        auto account = [](const char* id, const char* platform, const char* handle) {
            return Json{{"id", id}, {"platform", platform}, {"platformHandle", handle}, {"label", nullptr}};
        };
        Json adaTikTok = account("acc-ada-tt", "TIKTOK", "adasbakes");
        adaTikTok["label"] = "Main rival";
        Json daraFacebook = account("acc-dara-fb", "FACEBOOK", "daraformayor");
        daraFacebook["label"] = "Campaign page";
        daraFacebook["displayName"] = "Dara for Mayor";
        persons = {Json{{"competitorUserId", "comp-ada"}, {"name", "Ada's Bakery"},
                        {"accounts", Json::array({account("acc-ada-ig", "INSTAGRAM", "adasbakery"), adaTikTok})}},
                   Json{{"competitorUserId", "comp-ben"}, {"name", "Ben's Breads"},
                        {"accounts", Json::array({account("acc-ben-ig", "INSTAGRAM", "bensbreads")})}},
                   Json{{"competitorUserId", "comp-cora"}, {"name", "Cora Cakes"},
                        {"accounts", Json::array({account("acc-cora-fb", "FACEBOOK", "coracakes")})}},
                   Json{{"competitorUserId", "comp-dara"}, {"name", "Dara Mehta"},
                        {"accounts", Json::array({account("acc-dara-li", "LINKEDIN", "in/dara-mehta"), daraFacebook,
                                                  account("acc-dara-news", "NEWS", "Dara Mehta")})}},
                   Json{{"competitorUserId", "comp-eli"}, {"name", "Eli's Eatery"}, {"accounts", Json::array()}}};
    }

    // Gives a pointer into the vector, or nullptr for an unknown id. The pointer holds until
    // persons grows or loses an entry, so use it before changing the list.
    Json* person(const std::string& id)
    {
        for (Json& p : persons) {
            if (p["competitorUserId"] == id) return &p;
        }
        return nullptr;
    }
};

// Dara's: on three platforms, in mixed case; the news items and the Facebook post have no source
// address, and one item no time.
Json daraActivity(const QDateTime& now)
{
    // An empty url or a negative hoursAgo leaves the key out altogether instead of writing null or
    // an empty text. An hoursAgo of 26 gives a time 93,600 seconds before now, and 0 would give
    // now itself.
    auto item = [&now](const char* id, const char* title, const char* source, const char* platform, const char* url, int hoursAgo) {
        Json j{{"id", id}, {"title", title}, {"source", source}, {"platform", platform}};
        if (*url) j["sourceUrl"] = url;
        if (hoursAgo >= 0) j["createdAt"] = competitorsIso(now.addSecs(-3600LL * hoursAgo));
        return j;
    };
    return Json::array({item("act-dara-1", "Dara Mehta on the new bus depot: \"We will open it by March\"", "NEW_NEWS", "news", "https://news.example.org/dara-depot", 3),
                        item("act-dara-2", "Town hall in Ward 5 this Saturday", "NEW_POST", "FACEBOOK", "", 26),
                        item("act-dara-3", "Three things I learnt knocking on 400 doors", "NEW_POST", "LinkedIn", "https://www.linkedin.com/posts/dara-mehta-400-doors", 50),
                        item("act-dara-4", "Opinion: Ward 5 needs more than promises", "NEW_NEWS", "NEWS", "", 200),
                        item("act-dara-5", "Volunteers wanted for the weekend drive", "NEW_POST", "facebook", "https://www.facebook.com/daraformayor/posts/1", -1)});
}

// Builds the activity anew for each request, relative to now, so the items keep the same age
// however long the backend runs. Each account of the person gives three items: two accounts make
// six, and a person without accounts gets an empty array.
Json competitorActivity(const Json& person, const QDateTime& now)
{
    if (person["competitorUserId"] == "comp-dara") return daraActivity(now);
    Json activity = Json::array();
    const char* titles[] = {"A new seasonal loaf", "Weekend opening hours", "Behind the counter at 5 am", "Customer of the week"};
    // Unlike i, n runs on from one account to the next, so titles keep rotating and times keep
    // getting older. The second account starts at n = 3 with "Customer of the week", 5 + 30 * 3 =
    // 95 hours ago; n = 4 wraps to the first title at 125 hours. Times stay within the 720-hour
    // window up to n = 23, which is 695 hours.
    int n = 0;
    for (const Json& account : person["accounts"]) {
        const std::string platform = account["platform"].get<std::string>();
        for (int i = 0; i < 3; ++i, ++n) {
            // Platforms as the collectors wrote them: in capitals, then in lower case.
            std::string written = platform;
            // Just i = 1 is odd here, so an account's items read capitals, lower case, capitals.
            // The lambda takes an unsigned char because std::tolower is undefined for negative
            // values other than EOF.
            if (i % 2) std::transform(written.begin(), written.end(), written.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            // The account id plus i keeps item ids apart between accounts, as in
            // "act-acc-ben-ig-2".
            activity.push_back(Json{{"id", "act-" + account["id"].get<std::string>() + "-" + std::to_string(i)},
                                    {"title", titles[n % 4]},
                                    {"source", account["platformHandle"]},
                                    {"platform", written},
                                    {"sourceUrl", "https://example.org/" + account["platformHandle"].get<std::string>() + "/" + std::to_string(i)},
                                    {"createdAt", competitorsIso(now.addSecs(-3600LL * (5 + 30 * n)))}});
        }
    }
    return activity;
}

void build(BackendArea& area)
{
    area.get(QStringLiteral("/competitors"), [](const BackendArea::Call& call) {
        return BackendArea::ok(Json{{"items", call.backend.store<CompetitorStore>().persons}});
    });
    area.get(QStringLiteral("/competitors/person/{id}"), [](const BackendArea::Call& call) {
        Json* p = call.backend.store<CompetitorStore>().person(call.param(QStringLiteral("id")).toStdString());
        if (!p) return BackendArea::notFound(QStringLiteral("Competitor"));
        // A copy, so the activity and the window go into the reply and never into the stored
        // person, which the list call returns as it is.
        Json detail = *p;
        detail["activity"] = competitorActivity(*p, call.backend.now());
        detail["activityWindowHours"] = (*p)["competitorUserId"] == "comp-eli" ? 12 : 720;
        return BackendArea::ok(detail);
    });
    // Each accepted addition makes a new person named after the handle, with that one account; the
    // same handle sent twice gives two persons. The reply holds the account, not the person.
    area.post(QStringLiteral("/competitors"), [](const BackendArea::Call& call) {
        const Json body = call.body();
        // The contains check has to come before body["handle"]: body is const, and indexing a
        // const JSON object with a missing key is undefined.
        if (!body.is_object() || !body.contains("handle") || !body["handle"].is_string() || !body.contains("platform"))
            return BackendArea::error(400, QStringLiteral("A platform and a handle are needed"));
        const std::string handle = body["handle"].get<std::string>();
        if (handle == "fail") return BackendArea::error(422, QStringLiteral("That account could not be found"));
        CompetitorStore& store = call.backend.store<CompetitorStore>();
        // Counted up after the refusals above, so a refused request uses no number. The first
        // addition gets "acc-added-1" and, from the same count, the person "comp-added-1".
        const std::string id = "acc-added-" + std::to_string(++store.added);
        Json account{{"id", id}, {"platform", body["platform"]}, {"platformHandle", handle},
                     {"label", body.contains("label") ? body["label"] : Json(nullptr)}};
        store.persons.push_back(Json{{"competitorUserId", "comp-added-" + std::to_string(store.added)}, {"name", handle},
                                     {"accounts", Json::array({account})}});
        return BackendArea::ok(account, 201);
    });
    // The id in this path is an account's, not a person's, so the search goes through the accounts
    // of every person until one matches.
    area.del(QStringLiteral("/competitors/{id}"), [](const BackendArea::Call& call) {
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        if (id == "acc-cora-fb") return BackendArea::error(409, QStringLiteral("This account is being collected right now"));
        CompetitorStore& store = call.backend.store<CompetitorStore>();
        for (auto p = store.persons.begin(); p != store.persons.end(); ++p) {
            Json& accounts = (*p)["accounts"];
            for (auto a = accounts.begin(); a != accounts.end(); ++a) {
                if ((*a)["id"] != id) continue;
                // The erase invalidates the iterator a, so the loops must not go on; the return
                // below ends both.
                accounts.erase(a);
                // Erasing the person destroys the array that accounts refers to, so it must not be
                // touched afterwards. Deleting "acc-ben-ig" removes Ben at once, while Ada stays
                // until both of hers are gone. A person who had no accounts to begin with is
                // unaffected, as this check follows a removal.
                if (accounts.empty()) store.persons.erase(p);
                return BackendArea::ok(Json{{"removed", id}});
            }
        }
        return BackendArea::notFound(QStringLiteral("Competitor account"));
    });
}

} // namespace competitors_backend

LOCAL_BACKEND_AREA(competitors, 127, competitors_backend::build)
