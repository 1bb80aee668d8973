// Goals and strategies, as one in-memory store that a user can page through and change by hand:
// thirty goals in every status over two pages of 25 (units, numeric and qualitative targets,
// each horizon kind, anchors), a goal library of eight entries in three categories, and forty-one
// strategies in every status (unfinished setup-session drafts, proposals, a replaced one with
// its parent, reviews of each verdict, two cadences and schedules). A transition the status
// allows moves the record and returns it; any other is refused with a 409. Deletes remove the
// record. POST "/setup/sessions" opens an empty conversation carrying the session's context,
// whose opening prompt the scripted assistant answers with a strategy draft. The ids that the
// dashboard's demo modules and the chat's link samples name are here.

#include "backend_area.h"
#include "chat/conversation_store.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using GoalsJson = nlohmann::ordered_json;

// The body is an ordered_json, so keys go out in the order the code inserted them, and a record
// reads the same way each time it is sent.
loopback::Reply goalsReply(int status, const GoalsJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// Negative days give a past date and 0 gives the moment itself. The zone suffix in the text
// follows the time spec of the QDateTime passed in.
std::string goalsIso(const QDateTime& now, qint64 daysFromNow) { return now.addDays(daysFromNow).toString(Qt::ISODateWithMs).toStdString(); }

// The goals and strategies of one backend, seeded from its time when first used.
struct GoalsStore {
    // Vector order is the order in which lists and pages show the records. Pointers from
    // goalsFindById point into these vectors, so an insert or erase can leave them dangling.
    std::vector<GoalsJson> goals;
    std::vector<GoalsJson> strategies;
    // Counts setup sessions opened on this backend. It is raised before use, so the first session
    // gets 1, and it never goes down, which keeps draft ids from repeating.
    int sessions = 0;

    explicit GoalsStore(LocalBackend& backend);
};

// Builds one goal from the number n alone. Each trait takes n modulo a different small number, so
// the traits combine in many ways yet come out the same on each run. For n = 3: qualitative,
// anchored to Riverside ward, with a window from 33 days ago to 111 days ahead.
GoalsJson makeGoal(const QDateTime& now, const std::string& id, const std::string& name, const char* status, int n)
{
    static const char* units[] = {"readers", "%", "", "visits", "€"};
    static const char* horizons[] = {"window", "ongoing", "lifespan_of_anchor"};
    static const char* anchors[] = {"Riverside ward", "The newsletter", "Main street shop"};
    GoalsJson g;
    g["id"] = id;
    g["userId"] = "u-local";
    // Id and name both use n % 3 and must stay in step. For n = 4 the remainder is 1, giving
    // local-subject-2 and The newsletter.
    g["anchorSubjectId"] = "local-subject-" + std::to_string(n % 3 + 1);
    g["anchorSubjectName"] = anchors[n % 3];
    g["touches"] = GoalsJson::array();
    g["name"] = name;
    const bool qualitative = n % 4 == 3;
    g["metricName"] = qualitative ? "Outcome" : "Weekly count";
    // A unit without a first character leaves the key out rather than sending a blank one, and so
    // does a qualitative goal. Readers of a goal must accept a missing metricUnit.
    if (!qualitative && units[n % 5][0]) g["metricUnit"] = units[n % 5];
    g["metricDirection"] = n % 7 == 5 ? "lower_is_better" : "higher_is_better";
    g["targetKind"] = qualitative ? "qualitative" : "numeric";
    // A goal carries a description or a number, never both. Even n gives round targets (n = 4
    // gives 500) and odd n gives targets that may have a fraction (n = 5 gives 12.5).
    if (qualitative) g["targetDescription"] = "A full room at every open evening";
    else g["targetValue"] = n % 2 == 0 ? 100.0 * (n + 1) : 2.5 * n;
    const char* horizon = horizons[n % 3];
    g["horizonKind"] = horizon;
    // Only the window kind has start and end dates. The std::string makes this a comparison of
    // text; two char pointers would be compared by address.
    if (std::string(horizon) == "window") {
        g["horizonStart"] = goalsIso(now, -30 - n);
        g["horizonEnd"] = goalsIso(now, 90 + 7 * n);
    }
    g["status"] = status;
    if (!qualitative) g["currentValue"] = 40.0 * n;
    // Authored is 60 days before updated for any n, so the two dates stay in order. A higher n is
    // an older goal, which puts the seeded list in newest-first order by update.
    g["authoredAt"] = goalsIso(now, -60 - n);
    g["updatedAt"] = goalsIso(now, -n);
    return g;
}

// Builds one strategy from n and a status. The status decides which dates and review fields exist,
// while n varies their values, so a record does not claim a review or an activation that its
// status rules out.
GoalsJson makeStrategy(const QDateTime& now, const std::string& id, const std::string& name, const char* status, int n)
{
    GoalsJson s;
    s["id"] = id;
    s["name"] = name;
    s["narrative"] = "Talk to the people who matter most, every week, and write down what they say.";
    s["status"] = status;
    // The list is never empty: even n serves local-goal-1 and odd n serves g1. Multiples of five
    // serve g2 as well, so n = 10 gives local-goal-1 and g2. These ids must match goals seeded by
    // the constructor, or expansion drops them.
    s["goalIds"] = GoalsJson::array({n % 2 == 0 ? "local-goal-1" : "g1"});
    if (n % 5 == 0) s["goalIds"].push_back("g2");
    s["subjectIds"] = GoalsJson::array({"local-subject-1"});
    s["playbookIds"] = GoalsJson::array();
    // Both estimates are in minutes. 10080 is seven days, so the outcome estimate runs from one to
    // four weeks: n = 3 gives 40320.
    s["expectedTimeToFirstSignalMin"] = n % 2 == 0 ? 90 : 10080;
    s["expectedTimeToOutcomeMin"] = 10080 * (n % 4 + 1);
    // Standard five-field cron text: Mondays at 08:00, or 17:30 on the 1st and 15th of the month.
    s["reviewCronSchedule"] = n % 3 == 0 ? "0 8 * * 1" : "30 17 1,15 * *";
    s["proposedAt"] = goalsIso(now, -40 - n);
    // Activation falls ten days after the proposal. A pending strategy has no activatedAt, and the
    // activate move relies on that absence to stamp the real time.
    if (std::string(status) != "PENDING") s["activatedAt"] = goalsIso(now, -30 - n);
    static const char* verdicts[] = {"ON_TRACK", "OFF_PACE", "FAILING", "ACHIEVED"};
    // Only running and paused strategies carry a review, at most five days old. The verdict
    // follows n % 4, so n = 11, which is seeded as ACTIVE, is the first to show ACHIEVED.
    if (std::string(status) == "ACTIVE" || std::string(status) == "PAUSED") {
        s["lastReviewedAt"] = goalsIso(now, -(n % 6));
        s["lastReviewVerdict"] = verdicts[n % 4];
    }
    return s;
}

GoalsStore::GoalsStore(LocalBackend& backend)
{
    // The clock is read once, so every seeded date is an offset from the same instant.
    const QDateTime now = backend.now();
    GoalsStore& store = *this;
    static const char* statuses[] = {"pending", "active", "off_pace", "on_pace", "achieved", "abandoned"};
    // The three goals with fixed ids take n = 0 to 2 and the loop below starts at 3. That keeps
    // local-goal-1 from being produced twice. The first two share a name on purpose of neither
    // lookup nor expansion, which go by id.
    store.goals.push_back(makeGoal(now, "local-goal-1", "Grow the newsletter to 5,000 readers", "on_pace", 0));
    store.goals.push_back(makeGoal(now, "g1", "Grow the newsletter to 5,000 readers", "active", 1));
    store.goals.push_back(makeGoal(now, "g2", "Open the second location", "off_pace", 2));
    static const char* names[] = {"Win back lapsed regulars", "Cut the waiting list", "Raise the ward turnout",
                                  "Publish a monthly supplier letter", "More five-star reviews", "Lower food waste"};
    // Name and status use the same remainder, so a given name always comes with the same status: n
    // = 3 and n = 9 are both supplier letters that are on_pace. The number in brackets tells them
    // apart.
    for (int n = 3; n < 30; ++n)
        store.goals.push_back(makeGoal(now, "local-goal-" + std::to_string(n), std::string(names[n % 6]) + " (" + std::to_string(n) + ")",
                                       statuses[n % 6], n));

    static const char* sStatuses[] = {"ACTIVE", "PAUSED", "ACHIEVED", "ABANDONED", "PENDING", "ACTIVE"};
    store.strategies.push_back(makeStrategy(now, "local-strategy-1", "Weekly reader interviews", "ACTIVE", 0));
    store.strategies.push_back(makeStrategy(now, "s1", "Spring launch", "ACTIVE", 1));
    store.strategies.push_back(makeStrategy(now, "s2", "Local press outreach", "PAUSED", 2));
    GoalsJson proposal = makeStrategy(now, "local-strategy-proposal", "Door-to-door Saturdays", "PENDING", 3);
    store.strategies.push_back(proposal);
    // No move accepts SUPERSEDED, so this record cannot be changed through the move route. The
    // link between the pair is held by the child alone, in parentStrategyId.
    GoalsJson parent = makeStrategy(now, "local-strategy-old", "Flyers at the station", "SUPERSEDED", 4);
    store.strategies.push_back(parent);
    GoalsJson child = makeStrategy(now, "local-strategy-new", "Flyers and a market stall", "ACTIVE", 5);
    child["parentStrategyId"] = "local-strategy-old";
    store.strategies.push_back(child);
    // A proposal serving two named goals, to accept, pause, resume, close out and delete by hand.
    store.strategies.push_back(makeStrategy(now, "local-strategy-trial", "Market stall Sundays", "PENDING", 10));
    for (int n = 0; n < 3; ++n) {
        GoalsJson draft = makeStrategy(now, "local-strategy-draft-" + std::to_string(n + 1), "(draft — Setup Session)", "PENDING", n);
        // makeStrategy always sets proposedAt. Removing it is what tells an unfinished draft from
        // a proposal, since both have the status PENDING.
        draft.erase("proposedAt");
        store.strategies.push_back(draft);
    }
    // Adds 31 records to the ten above. The ids run from local-strategy-9 to local-strategy-39 and
    // so miss local-strategy-1. Two of the six status slots are ACTIVE, so running strategies are
    // the most common.
    for (int n = 9; n < 40; ++n)
        store.strategies.push_back(makeStrategy(now, "local-strategy-" + std::to_string(n), "Plan " + std::to_string(n), sStatuses[n % 6], n));
}

// Linear search that returns the first match, or null when the id is unknown. The pointer allows
// changes in place and must not be kept across an insert or erase in the same list.
GoalsJson* goalsFindById(std::vector<GoalsJson>& list, const std::string& id)
{
    for (GoalsJson& item : list)
        if (item.value("id", "") == id) return &item;
    return nullptr;
}

// The name of each goal a strategy serves, as the server expands it.
GoalsJson goalsHydrated(std::vector<GoalsJson>& allGoals, const GoalsJson& strategy)
{
    GoalsJson goals = GoalsJson::array();
    for (const GoalsJson& id : strategy.value("goalIds", GoalsJson::array())) {
        // Deleting a goal leaves its id in the strategies that served it, so an id without a goal
        // is skipped. Once g2 is deleted, local-strategy-trial expands to local-goal-1 alone.
        // Names are read now, so a renamed goal shows its new name.
        if (const GoalsJson* goal = goalsFindById(allGoals, id.get<std::string>()))
            goals.push_back({{"id", (*goal)["id"]}, {"name", (*goal)["name"]}});
    }
    // Subjects have no store of their own. This fixed entry has to agree with the subjectIds that
    // makeStrategy writes and with the first anchor name in makeGoal.
    return {{"goals", goals},
            {"subjects", GoalsJson::array({{{"id", "local-subject-1"}, {"name", "Riverside ward"}}})},
            {"playbooks", GoalsJson::array()}};
}

// The moves the server allows from each status: accept a draft; pause, stop or close a running
// one; resume, stop or close a paused one.
bool goalsStrategyMayMove(const std::string& status, const QString& word)
{
    if (word == QLatin1String("activate")) return status == "PENDING";
    if (word == QLatin1String("pause")) return status == "ACTIVE";
    if (word == QLatin1String("resume")) return status == "PAUSED";
    // Reached by abandon and mark-achieved, and by any word added to the moves table without a
    // line of its own here.
    return status == "ACTIVE" || status == "PAUSED";
}

GoalsJson goalsPage(const std::vector<GoalsJson>& items, const QUrlQuery& query)
{
    // toInt gives 0 for a missing or unreadable number, and max raises that to 1. A request with a
    // page but no limit therefore gets one item per page.
    const int pageNo = std::max(1, query.queryItemValue(QStringLiteral("page")).toInt());
    const int limit = std::max(1, query.queryItemValue(QStringLiteral("limit")).toInt());
    const int total = static_cast<int>(items.size());
    // Rounds the division up: 30 goals at 25 a page is 54 / 25 = 2. An empty list still counts as
    // one page.
    const int pages = std::max(1, (total + limit - 1) / limit);
    GoalsJson out = GoalsJson::array();
    // Page 2 of 30 goals at 25 a page copies indexes 25 to 29. A page past the end gives an empty
    // items list with hasPrevious true, not an error.
    for (int i = (pageNo - 1) * limit; i < std::min(total, pageNo * limit); ++i) out.push_back(items[i]);
    return {{"status", "success"},
            {"data", {{"items", out}, {"pagination", {{"page", pageNo}, {"limit", limit}, {"total", total}, {"totalPages", pages},
                                                      {"hasNext", pageNo < pages}, {"hasPrevious", pageNo > 1}}}}}};
}

// Sent as it stands, without being parsed, so an edit must keep the JSON valid by hand. The last
// entry has just a tag, title and intent, which means a client must cope with the other fields
// being absent.
const char* kGoalsLibrary = R"({"status":"success","data":{"items":[
 {"tag":"lib-readers","title":"Grow your readership","summary":"More people reading every issue.","category":"Audience","metricLabel":"Readers","targetHint":"e.g. 5,000","intent":"I want to grow my newsletter's readership."},
 {"tag":"lib-reviews","title":"More five-star reviews","summary":"Happy customers say so.","category":"Audience","metricLabel":"Reviews","targetHint":"e.g. 40 a month","intent":"I want more five-star reviews."},
 {"tag":"lib-press","title":"Be in the local press","summary":"A story a month about you.","category":"Audience","metricLabel":"Mentions","targetHint":"e.g. 4 a month","intent":"I want more local press coverage."},
 {"tag":"lib-revenue","title":"Raise monthly revenue","summary":"More takings, steadily.","category":"Growth","metricLabel":"Revenue","targetHint":"e.g. +10 %","intent":"I want to raise my monthly revenue."},
 {"tag":"lib-location","title":"Open a second location","summary":"Somewhere new, on a plan.","category":"Growth","metricLabel":"Milestones","targetHint":"a date","intent":"I want to open a second location."},
 {"tag":"lib-repeat","title":"Win back regulars","summary":"The faces you miss, back.","category":"Growth","metricLabel":"Repeat visits","targetHint":"e.g. 168 a week","intent":"I want my regulars to come back."},
 {"tag":"lib-waste","title":"Lower food waste","summary":"Less in the bin each week.","category":"Operations","metricLabel":"Kilograms","targetHint":"e.g. under 20 kg","intent":"I want to lower our food waste."},
 {"tag":"lib-calm","title":"A calmer week","intent":"I want fewer surprises in my week."}
]}})";


const GoalsJson kGoalsNotFound{{"status", "error"}, {"message", "Not found."}};
const GoalsJson kGoalsBadRequest{{"status", "error"}, {"message", "Bad request."}};

// The first `take` items (all when absent) of a list that the client reads unpaged.
GoalsJson goalsFirstOf(const std::vector<GoalsJson>& items, const QUrlQuery& query, const char* key, int fallback)
{
    const QString name = QLatin1String(key);
    // A value that is present but not a number reads as 0 and yields an empty list, as does a
    // negative one. A value above the size is cut to the size.
    const int take = query.hasQueryItem(name) ? query.queryItemValue(name).toInt() : fallback;
    GoalsJson list = GoalsJson::array();
    for (int i = 0; i < std::min(take, static_cast<int>(items.size())); ++i) list.push_back(items[size_t(i)]);
    return list;
}

// Registers the routes. The handlers capture nothing and fetch the store from the call's backend
// each time, so every backend keeps its own records.
void buildGoalsArea(BackendArea& area)
{
    area.post("/setup/sessions", [](const BackendArea::Call& call) {
        GoalsStore& store = call.backend.store<GoalsStore>();
        // With exceptions turned off, broken or empty JSON comes back as a discarded value. That
        // is not an object, so the same check refuses it along with arrays and plain values.
        const GoalsJson body = GoalsJson::parse(call.request.body.toStdString(), nullptr, false);
        if (!body.is_object()) return goalsReply(400, kGoalsBadRequest);
        // The counter moves only after the body is accepted, so a refused request uses no number.
        // The first session is local-setup-1- followed by the time in milliseconds.
        const std::string id = "local-setup-" + std::to_string(++store.sessions) + "-" + std::to_string(call.backend.now().toMSecsSinceEpoch());
        GoalsJson context = body.value("context", GoalsJson::object());
        // Names are copied into the context when the session opens, so a later rename does not
        // reach it. An unknown id adds no name and is not an error.
        if (context.contains("goalId")) {
            if (const GoalsJson* goal = goalsFindById(store.goals, context["goalId"].get<std::string>())) context["goalName"] = (*goal)["name"];
        }
        if (context.contains("existingStrategyId")) {
            if (const GoalsJson* s = goalsFindById(store.strategies, context["existingStrategyId"].get<std::string>()))
                context["existingStrategyName"] = (*s)["name"];
        }
        const GoalsJson metadata{{"kind", body.value("kind", "strategy")}, {"originHint", body.value("originHint", "new")}, {"context", context}};
        // Uses the number just taken, so session 1 gets local-strategy-draft-s1. The s keeps these
        // ids apart from the seeded local-strategy-draft-1 to 3.
        const std::string draftId = "local-strategy-draft-s" + std::to_string(store.sessions);
        localConversationCreateSetupSession(call.backend, id, "Strategy setup", metadata.dump(), draftId);
        return goalsReply(200, {{"status", "success"}, {"data", {{"conversationId", id}, {"draftEntityId", draftId}}}});
    });

    area.get("/goals", [](const BackendArea::Call& call) {
        GoalsStore& store = call.backend.store<GoalsStore>();
        const QUrlQuery& query = call.request.query;
        // A page parameter wins over take and changes the shape: data is then an object with items
        // and pagination, where the unpaged reply has a bare array.
        if (query.hasQueryItem(QStringLiteral("page"))) return goalsReply(200, goalsPage(store.goals, query));
        return goalsReply(200, {{"status", "success"}, {"data", goalsFirstOf(store.goals, query, "take", static_cast<int>(store.goals.size()))}});
    });
    area.get("/goals/library", [](const BackendArea::Call&) { return loopback::Reply::json(200, kGoalsLibrary); });
    area.get("/goals/{id}", [](const BackendArea::Call& call) {
        GoalsJson* goal = goalsFindById(call.backend.store<GoalsStore>().goals, call.param(QStringLiteral("id")).toStdString());
        if (!goal) return goalsReply(404, kGoalsNotFound);
        return goalsReply(200, {{"status", "success"}, {"data", *goal}});
    });
    area.patch("/goals/{id}", [](const BackendArea::Call& call) {
        GoalsJson* goal = goalsFindById(call.backend.store<GoalsStore>().goals, call.param(QStringLiteral("id")).toStdString());
        if (!goal) return goalsReply(404, kGoalsNotFound);
        const GoalsJson fields = GoalsJson::parse(call.request.body.toStdString(), nullptr, false);
        if (!fields.is_object()) return goalsReply(400, kGoalsBadRequest);
        // Each field sent replaces the whole stored value, and a null is stored as null rather
        // than removing the key. The id is skipped so the record stays findable, and a sent
        // updatedAt is overwritten just after.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it.key() != "id") (*goal)[it.key()] = it.value();
        (*goal)["updatedAt"] = goalsIso(call.backend.now(), 0);
        return goalsReply(200, {{"status", "success"}, {"data", *goal}});
    });
    area.del("/goals/{id}", [](const BackendArea::Call& call) {
        std::vector<GoalsJson>& goals = call.backend.store<GoalsStore>().goals;
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        if (!goalsFindById(goals, id)) return goalsReply(404, kGoalsNotFound);
        // The lookup above only tests that the goal exists; its pointer is not kept, since erasing
        // moves the elements.
        std::erase_if(goals, [&id](const GoalsJson& g) { return g.value("id", "") == id; });
        return goalsReply(200, {{"status", "success"}});
    });

    area.get("/strategies", [](const BackendArea::Call& call) {
        const QUrlQuery& query = call.request.query;
        const std::string status = query.queryItemValue(QStringLiteral("status")).toStdString();
        // The default decoding can leave some characters percent-encoded, which would stop an id
        // from matching, so full decoding is asked for.
        const std::string goalId = query.queryItemValue(QStringLiteral("goalId"), QUrl::FullyDecoded).toStdString();
        std::vector<GoalsJson> matching;
        for (const GoalsJson& s : call.backend.store<GoalsStore>().strategies) {
            if (!status.empty() && s.value("status", "") != status) continue;
            if (!goalId.empty()) {
                bool serves = false;
                // Indexing a const record needs the key to exist. makeStrategy always writes
                // goalIds, and anything else that adds strategies must do so too.
                for (const GoalsJson& g : s["goalIds"]) serves = serves || g == goalId;
                if (!serves) continue;
            }
            matching.push_back(s);
        }
        // Filtering comes first, so total and totalPages count the matches and not the whole
        // store.
        if (query.hasQueryItem(QStringLiteral("page"))) return goalsReply(200, goalsPage(matching, query));
        return goalsReply(200, {{"status", "success"}, {"data", {{"strategies", goalsFirstOf(matching, query, "limit", 500)}}}});
    });
    area.get("/strategies/{id}", [](const BackendArea::Call& call) {
        GoalsStore& store = call.backend.store<GoalsStore>();
        const GoalsJson* strategy = goalsFindById(store.strategies, call.param(QStringLiteral("id")).toStdString());
        if (!strategy) return goalsReply(404, kGoalsNotFound);
        // Works on a copy, so the expanded names go out with this reply and are not saved in the
        // store.
        GoalsJson record = *strategy;
        if (call.request.query.queryItemValue(QStringLiteral("expand")).contains(QLatin1String("goals")))
            record["hydrated"] = goalsHydrated(store.goals, *strategy);
        return goalsReply(200, {{"status", "success"}, {"data", record}});
    });
    area.del("/strategies/{id}", [](const BackendArea::Call& call) {
        std::vector<GoalsJson>& strategies = call.backend.store<GoalsStore>().strategies;
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        if (!goalsFindById(strategies, id)) return goalsReply(404, kGoalsNotFound);
        std::erase_if(strategies, [&id](const GoalsJson& s) { return s.value("id", "") == id; });
        return loopback::Reply::empty(204);
    });
    // A move the status allows: accept a draft; pause, resume, stop or close out.
    area.post("/strategies/{id}/{move}", [](const BackendArea::Call& call) {
        GoalsJson* strategy = goalsFindById(call.backend.store<GoalsStore>().strategies, call.param(QStringLiteral("id")).toStdString());
        if (!strategy) return goalsReply(404, kGoalsNotFound);
        // activate and resume both end in ACTIVE but stay separate words because they start from
        // different statuses.
        static const std::vector<std::pair<QString, const char*>> moves = {
            {QStringLiteral("activate"), "ACTIVE"}, {QStringLiteral("pause"), "PAUSED"},     {QStringLiteral("resume"), "ACTIVE"},
            {QStringLiteral("abandon"), "ABANDONED"}, {QStringLiteral("mark-achieved"), "ACHIEVED"}};
        const QString move = call.param(QStringLiteral("move"));
        for (const auto& [word, status] : moves) {
            if (move != word) continue;
            // Checked before anything is written, so a refused move leaves the record untouched.
            if (!goalsStrategyMayMove(strategy->value("status", ""), word))
                return goalsReply(409, {{"status", "error"}, {"message", "This strategy can't do that from where it stands."}});
            (*strategy)["status"] = status;
            // Stamps the first activation only. Resuming a paused strategy keeps its earlier
            // activatedAt.
            if (word == QLatin1String("activate") && !strategy->contains("activatedAt")) (*strategy)["activatedAt"] = goalsIso(call.backend.now(), 0);
            return goalsReply(200, {{"status", "success"}, {"data", *strategy}});
        }
        // A known strategy with an unknown move word ends here, so 404 covers both a wrong id and
        // a wrong word, while 409 means the word is known but not allowed now.
        return goalsReply(404, kGoalsNotFound);
    });
}

} // namespace

LOCAL_BACKEND_AREA(goals, 100, buildGoalsArea)
