// Goals and strategies, as one in-memory store that a user can page through and change by hand:
// thirty goals in every status over two pages of 25 (units, numeric and qualitative targets,
// each horizon kind, anchors), a goal library of eight entries in three categories, and forty-one
// strategies in every status (unfinished setup-session drafts, proposals, a replaced one with
// its parent, reviews of each verdict, two cadences and schedules). A transition the status
// allows moves the record and returns it; any other is refused with a 409. Deletes remove the
// record. POST "/setup/sessions" opens an empty conversation carrying the session's context,
// whose opening prompt the scripted assistant answers with a strategy draft. The ids that the
// dashboard's demo modules and the chat's link samples name are here.

#include "chat/conversation_store.h"
#include "local_backend.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using GoalsJson = nlohmann::ordered_json;

// Turns a JSON value into a reply with the given status. The text is compact and keeps the order
// in which the keys were inserted.
loopback::Reply goalsReply(int status, const GoalsJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// Reads the UTC clock on each call, so the text ends in Z and two fields built one after the other
// may differ by a millisecond. A negative count gives a past date.
std::string goalsIso(qint64 daysFromNow)
{
    return QDateTime::currentDateTimeUtc().addDays(daysFromNow).toString(Qt::ISODateWithMs).toStdString();
}

struct GoalsStore {
    // Kept in the order that lists and pages show. findById hands out pointers into these vectors,
    // and those do not survive an insert or erase.
    std::vector<GoalsJson> goals;
    std::vector<GoalsJson> strategies;
    // Raised before each use, so numbering starts at 1. It is never lowered, so draft ids are not
    // reused while the program runs.
    int sessions = 0;
};

// Derives a whole goal from n by taking remainders with different divisors, so the seeded set is
// varied but repeatable apart from its dates. For n = 5: a higher-numbered anchor, Main street
// shop, a lower_is_better direction, a target of 12.5 and no window dates.
GoalsJson makeGoal(const std::string& id, const std::string& name, const char* status, int n)
{
    static const char* units[] = {"readers", "%", "", "visits", "€"};
    static const char* horizons[] = {"window", "ongoing", "lifespan_of_anchor"};
    static const char* anchors[] = {"Riverside ward", "The newsletter", "Main street shop"};
    GoalsJson g;
    g["id"] = id;
    g["userId"] = "u-local";
    // The subject id counts from 1 while the name table counts from 0, both from n % 3. Changing
    // one without the other would pair an id with the wrong name.
    g["anchorSubjectId"] = "local-subject-" + std::to_string(n % 3 + 1);
    g["anchorSubjectName"] = anchors[n % 3];
    g["touches"] = GoalsJson::array();
    g["name"] = name;
    // True for n = 3, 7, 11 and so on. The flag switches metric name, unit, target and current
    // value together, so a qualitative goal carries no numbers.
    const bool qualitative = n % 4 == 3;
    g["metricName"] = qualitative ? "Outcome" : "Weekly count";
    if (!qualitative && units[n % 5][0]) g["metricUnit"] = units[n % 5];
    g["metricDirection"] = n % 7 == 5 ? "lower_is_better" : "higher_is_better";
    g["targetKind"] = qualitative ? "qualitative" : "numeric";
    // For numeric goals, even n = 6 gives 700 and odd n = 9 gives 22.5, so both whole and
    // fractional targets are there to display.
    if (qualitative) g["targetDescription"] = "A full room at every open evening";
    else g["targetValue"] = n % 2 == 0 ? 100.0 * (n + 1) : 2.5 * n;
    const char* horizon = horizons[n % 3];
    g["horizonKind"] = horizon;
    // The other two horizon kinds have no dates, so a reader must not expect them. For n = 6 the
    // window runs from 36 days ago to 132 days ahead.
    if (std::string(horizon) == "window") {
        g["horizonStart"] = goalsIso(-30 - n);
        g["horizonEnd"] = goalsIso(90 + 7 * n);
    }
    g["status"] = status;
    if (!qualitative) g["currentValue"] = 40.0 * n;
    g["authoredAt"] = goalsIso(-60 - n);
    g["updatedAt"] = goalsIso(-n);
    return g;
}

// Fills the fields that every strategy has, then adds activation and review fields only where the
// status calls for them.
GoalsJson makeStrategy(const std::string& id, const std::string& name, const char* status, int n)
{
    GoalsJson s;
    s["id"] = id;
    s["name"] = name;
    s["narrative"] = "Talk to the people who matter most, every week, and write down what they say.";
    s["status"] = status;
    // array() with one element keeps this a JSON list even for a single goal, which the goalId
    // filter and hydrated depend on when they loop over it.
    s["goalIds"] = GoalsJson::array({n % 2 == 0 ? "local-goal-1" : "g1"});
    if (n % 5 == 0) s["goalIds"].push_back("g2");
    s["subjectIds"] = GoalsJson::array({"local-subject-1"});
    s["playbookIds"] = GoalsJson::array();
    // Minutes again as the unit: an hour and a half, or 10080 for a week. The next estimate
    // multiplies that week by 1 to 4, so n = 2 gives 30240.
    s["expectedTimeToFirstSignalMin"] = n % 2 == 0 ? 90 : 10080;
    s["expectedTimeToOutcomeMin"] = 10080 * (n % 4 + 1);
    s["reviewCronSchedule"] = n % 3 == 0 ? "0 8 * * 1" : "30 17 1,15 * *";
    s["proposedAt"] = goalsIso(-40 - n);
    // Left out for PENDING so that accepting the strategy can fill in the true time. For the rest
    // it is ten days later than proposedAt.
    if (std::string(status) != "PENDING") s["activatedAt"] = goalsIso(-30 - n);
    static const char* verdicts[] = {"ON_TRACK", "OFF_PACE", "FAILING", "ACHIEVED"};
    // Closed, replaced and pending strategies get no review fields. For n = 2, seeded as PAUSED,
    // the review is two days old with the verdict FAILING.
    if (std::string(status) == "ACTIVE" || std::string(status) == "PAUSED") {
        s["lastReviewedAt"] = goalsIso(-(n % 6));
        s["lastReviewVerdict"] = verdicts[n % 4];
    }
    return s;
}

// Gives access to the one store of the process. The handler and hydrated both come through here,
// so an expansion sees goals as the latest request left them.
GoalsStore& goalsStore()
{
    static GoalsStore store;
    if (!store.goals.empty()) return store;
    static const char* statuses[] = {"pending", "active", "off_pace", "on_pace", "achieved", "abandoned"};
    store.goals.push_back(makeGoal("local-goal-1", "Grow the newsletter to 5,000 readers", "on_pace", 0));
    store.goals.push_back(makeGoal("g1", "Grow the newsletter to 5,000 readers", "active", 1));
    store.goals.push_back(makeGoal("g2", "Open the second location", "off_pace", 2));
    static const char* names[] = {"Win back lapsed regulars", "Cut the waiting list", "Raise the ward turnout",
                                  "Publish a monthly supplier letter", "More five-star reviews", "Lower food waste"};
    // Starts at 3 because the fixed goals above used 0 to 2, and ends at 29, giving 27 more. Names
    // and statuses step together through six pairs, with n in the name to keep them distinct.
    for (int n = 3; n < 30; ++n)
        store.goals.push_back(makeGoal("local-goal-" + std::to_string(n), std::string(names[n % 6]) + " (" + std::to_string(n) + ")",
                                       statuses[n % 6], n));

    // ACTIVE stands at both ends of the table, so n % 6 of 0 or 5 gives a running strategy.
    static const char* sStatuses[] = {"ACTIVE", "PAUSED", "ACHIEVED", "ABANDONED", "PENDING", "ACTIVE"};
    store.strategies.push_back(makeStrategy("local-strategy-1", "Weekly reader interviews", "ACTIVE", 0));
    store.strategies.push_back(makeStrategy("s1", "Spring launch", "ACTIVE", 1));
    store.strategies.push_back(makeStrategy("s2", "Local press outreach", "PAUSED", 2));
    GoalsJson proposal = makeStrategy("local-strategy-proposal", "Door-to-door Saturdays", "PENDING", 3);
    store.strategies.push_back(proposal);
    GoalsJson parent = makeStrategy("local-strategy-old", "Flyers at the station", "SUPERSEDED", 4);
    store.strategies.push_back(parent);
    // With n = 5 this strategy serves both g1 and g2. The parent id is added afterwards because
    // makeStrategy has no notion of one, and it must match the record pushed just before.
    GoalsJson child = makeStrategy("local-strategy-new", "Flyers and a market stall", "ACTIVE", 5);
    child["parentStrategyId"] = "local-strategy-old";
    store.strategies.push_back(child);
    // A proposal serving two named goals, to accept, pause, resume, close out and delete by hand.
    store.strategies.push_back(makeStrategy("local-strategy-trial", "Market stall Sundays", "PENDING", 10));
    for (int n = 0; n < 3; ++n) {
        GoalsJson draft = makeStrategy("local-strategy-draft-" + std::to_string(n + 1), "(draft — Setup Session)", "PENDING", n);
        // Without proposedAt the record is still a draft. Its PENDING status means it can be
        // activated like a proposal.
        draft.erase("proposedAt");
        store.strategies.push_back(draft);
    }
    // Counting from 9 to 39 avoids the id local-strategy-1 used above. For n = 9 the status is
    // ABANDONED and the name is Plan 9.
    for (int n = 9; n < 40; ++n)
        store.strategies.push_back(makeStrategy("local-strategy-" + std::to_string(n), "Plan " + std::to_string(n), sStatuses[n % 6], n));
    return store;
}

// Returns the first record with this id, for reading or changing in place, or null if there is
// none. Callers test for null before any use.
GoalsJson* findById(std::vector<GoalsJson>& list, const std::string& id)
{
    for (GoalsJson& item : list)
        if (item.value("id", "") == id) return &item;
    return nullptr;
}

// The name of each goal a strategy serves, as the server expands it.
GoalsJson hydrated(const GoalsJson& strategy)
{
    GoalsJson goals = GoalsJson::array();
    for (const GoalsJson& id : strategy.value("goalIds", GoalsJson::array())) {
        // A strategy may still name a goal that has been deleted. Such an id is left out, so the
        // result can be shorter than goalIds.
        if (const GoalsJson* goal = findById(goalsStore().goals, id.get<std::string>()))
            goals.push_back({{"id", (*goal)["id"]}, {"name", (*goal)["name"]}});
    }
    return {{"goals", goals},
            {"subjects", GoalsJson::array({{{"id", "local-subject-1"}, {"name", "Riverside ward"}}})},
            {"playbooks", GoalsJson::array()}};
}

// The moves the server allows from each status: accept a draft; pause, stop or close a running
// one; resume, stop or close a paused one.
bool strategyMayMove(const std::string& status, const QString& word)
{
    if (word == QLatin1String("activate")) return status == "PENDING";
    if (word == QLatin1String("pause")) return status == "ACTIVE";
    if (word == QLatin1String("resume")) return status == "PAUSED";
    // The shared rule for abandon and mark-achieved. Closed, replaced and pending strategies fail
    // it, so a closed one cannot be closed again.
    return status == "ACTIVE" || status == "PAUSED";
}

GoalsJson page(const std::vector<GoalsJson>& items, const QUrlQuery& query)
{
    // Missing, zero, negative and unreadable values all become 1, which keeps the start index from
    // going below 0 and the division below from dividing by zero.
    const int pageNo = std::max(1, query.queryItemValue(QStringLiteral("page")).toInt());
    const int limit = std::max(1, query.queryItemValue(QStringLiteral("limit")).toInt());
    const int total = static_cast<int>(items.size());
    // Adding limit - 1 before dividing rounds up, so 41 strategies at 25 a page is 65 / 25 = 2.
    // The outer max keeps an empty result at one page.
    const int pages = std::max(1, (total + limit - 1) / limit);
    GoalsJson out = GoalsJson::array();
    // The upper bound is cut to the total, so a short last page stops at the end and a page beyond
    // it copies nothing.
    for (int i = (pageNo - 1) * limit; i < std::min(total, pageNo * limit); ++i) out.push_back(items[i]);
    return {{"status", "success"},
            {"data", {{"items", out}, {"pagination", {{"page", pageNo}, {"limit", limit}, {"total", total}, {"totalPages", pages},
                                                      {"hasNext", pageNo < pages}, {"hasPrevious", pageNo > 1}}}}}};
}

// A ready-made reply body that is sent unparsed, so quotes and commas have to be right in the text
// itself. The last entry leaves out the summary, category, metric label and target hint.
const char* kLibrary = R"({"status":"success","data":{"items":[
 {"tag":"lib-readers","title":"Grow your readership","summary":"More people reading every issue.","category":"Audience","metricLabel":"Readers","targetHint":"e.g. 5,000","intent":"I want to grow my newsletter's readership."},
 {"tag":"lib-reviews","title":"More five-star reviews","summary":"Happy customers say so.","category":"Audience","metricLabel":"Reviews","targetHint":"e.g. 40 a month","intent":"I want more five-star reviews."},
 {"tag":"lib-press","title":"Be in the local press","summary":"A story a month about you.","category":"Audience","metricLabel":"Mentions","targetHint":"e.g. 4 a month","intent":"I want more local press coverage."},
 {"tag":"lib-revenue","title":"Raise monthly revenue","summary":"More takings, steadily.","category":"Growth","metricLabel":"Revenue","targetHint":"e.g. +10 %","intent":"I want to raise my monthly revenue."},
 {"tag":"lib-location","title":"Open a second location","summary":"Somewhere new, on a plan.","category":"Growth","metricLabel":"Milestones","targetHint":"a date","intent":"I want to open a second location."},
 {"tag":"lib-repeat","title":"Win back regulars","summary":"The faces you miss, back.","category":"Growth","metricLabel":"Repeat visits","targetHint":"e.g. 168 a week","intent":"I want my regulars to come back."},
 {"tag":"lib-waste","title":"Lower food waste","summary":"Less in the bin each week.","category":"Operations","metricLabel":"Kilograms","targetHint":"e.g. under 20 kg","intent":"I want to lower our food waste."},
 {"tag":"lib-calm","title":"A calmer week","intent":"I want fewer surprises in my week."}
]}})";

// Routes a request by its path parts and method. An empty optional says that the request is not
// one this handler answers, while a 404 reply is an answer about an unknown record or move. Size
// checks come before each access to a part, and that order has to be kept.
std::optional<loopback::Reply> handleGoals(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    GoalsStore& store = goalsStore();
    // Empty parts are dropped, so /goals/g1/ and /goals/g1 are the same request. A bare slash
    // gives no parts at all, which the next check catches before first() is called.
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    const QString& area = parts.first();
    // Decodes after the split, so an encoded slash inside an id cannot change the number of parts.
    // The index must exist, which the size checks before each call ensure.
    const auto idAt = [&parts](int i) { return QUrl::fromPercentEncoding(parts.at(i).toUtf8()).toStdString(); };
    const GoalsJson notFound{{"status", "error"}, {"message", "Not found."}};

    if (area == QLatin1String("setup") && parts.size() == 2 && parts.at(1) == QLatin1String("sessions")
        && request.method == QLatin1String("POST")) {
        // The last argument turns parse exceptions off. Unreadable text then yields a discarded
        // value, which fails the object test like an array would and gets a 400.
        const GoalsJson body = GoalsJson::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object()) return goalsReply(400, {{"status", "error"}, {"message", "Bad request."}});
        // Joins the session number and the current time in milliseconds, so ids differ from those
        // of an earlier run in which the counter also began at 1.
        const std::string id = "local-setup-" + std::to_string(++store.sessions) + "-"
            + std::to_string(QDateTime::currentMSecsSinceEpoch());
        GoalsJson context = body.value("context", GoalsJson::object());
        // Adds the goal's present name beside its id. An id that is not in the store is passed on
        // without a name, and the session still opens.
        if (context.contains("goalId")) {
            if (const GoalsJson* goal = findById(store.goals, context["goalId"].get<std::string>())) context["goalName"] = (*goal)["name"];
        }
        if (context.contains("existingStrategyId")) {
            if (const GoalsJson* s = findById(store.strategies, context["existingStrategyId"].get<std::string>()))
                context["existingStrategyName"] = (*s)["name"];
        }
        const GoalsJson metadata{{"kind", body.value("kind", "strategy")}, {"originHint", body.value("originHint", "new")},
                                 {"context", context}};
        // Reads the counter without raising it again, so the conversation and its draft carry the
        // same number. Session 2 gets local-strategy-draft-s2.
        const std::string draftId = "local-strategy-draft-s" + std::to_string(store.sessions);
        // The context travels as JSON text together with the draft id. No strategy is added to the
        // store at this point.
        localConversationCreateSetupSession(id, "Strategy setup", metadata.dump(), draftId);
        return goalsReply(200, {{"status", "success"}, {"data", {{"conversationId", id}, {"draftEntityId", draftId}}}});
    }

    if (area == QLatin1String("goals")) {
        if (parts.size() == 1 && request.method == QLatin1String("GET")) {
            // Paging is chosen by the mere presence of page. Without it the reply is a plain
            // array, cut to take if that was sent.
            if (request.query.hasQueryItem(QStringLiteral("page"))) return goalsReply(200, page(store.goals, request.query));
            GoalsJson list = GoalsJson::array();
            const int take = request.query.hasQueryItem(QStringLiteral("take")) ? request.query.queryItemValue(QStringLiteral("take")).toInt()
                                                                                 : static_cast<int>(store.goals.size());
            for (int i = 0; i < std::min(take, static_cast<int>(store.goals.size())); ++i) list.push_back(store.goals[i]);
            return goalsReply(200, {{"status", "success"}, {"data", list}});
        }
        // Lets through exactly an area and an id, which makes idAt(1) valid below. Creating a goal
        // with a POST to the bare area also ends here, unanswered.
        if (parts.size() != 2) return std::nullopt;
        // Must come before the lookup, or library would be taken for a goal id and get a 404.
        if (parts.at(1) == QLatin1String("library") && request.method == QLatin1String("GET"))
            return loopback::Reply::json(200, kLibrary);
        const std::string id = idAt(1);
        // One lookup serves reading, changing and deleting, so an unknown id gets a 404 before the
        // method or body is looked at.
        GoalsJson* goal = findById(store.goals, id);
        if (!goal) return goalsReply(404, notFound);
        if (request.method == QLatin1String("GET")) return goalsReply(200, {{"status", "success"}, {"data", *goal}});
        if (request.method == QLatin1String("PATCH")) {
            const GoalsJson fields = GoalsJson::parse(request.body.toStdString(), nullptr, false);
            if (!fields.is_object()) return goalsReply(400, {{"status", "error"}, {"message", "Bad request."}});
            // Merges top-level fields: nested values are replaced whole and unknown keys are
            // added. Sending an id has no effect, and updatedAt is set by the server afterwards
            // whatever was sent.
            for (auto it = fields.begin(); it != fields.end(); ++it)
                if (it.key() != "id") (*goal)[it.key()] = it.value();
            (*goal)["updatedAt"] = goalsIso(0);
            return goalsReply(200, {{"status", "success"}, {"data", *goal}});
        }
        if (request.method == QLatin1String("DELETE")) {
            // The goal pointer is no longer valid after this, so the branch returns without
            // touching it. Strategies that served the goal keep its id.
            std::erase_if(store.goals, [&id](const GoalsJson& g) { return g.value("id", "") == id; });
            return goalsReply(200, {{"status", "success"}});
        }
        return std::nullopt;
    }

    if (area != QLatin1String("strategies")) return std::nullopt;
    if (parts.size() == 1 && request.method == QLatin1String("GET")) {
        const std::string status = request.query.queryItemValue(QStringLiteral("status")).toStdString();
        const std::string goalId = request.query.queryItemValue(QStringLiteral("goalId"), QUrl::FullyDecoded).toStdString();
        std::vector<GoalsJson> matching;
        for (const GoalsJson& s : store.strategies) {
            // Both filters must hold when both are sent, and an empty one is ignored. The
            // comparison is exact, so active does not find ACTIVE.
            if (!status.empty() && s.value("status", "") != status) continue;
            if (!goalId.empty()) {
                bool serves = false;
                for (const GoalsJson& g : s["goalIds"]) serves = serves || g == goalId;
                if (!serves) continue;
            }
            matching.push_back(s);
        }
        // The pages are cut from the filtered copies, so the totals describe the filter's result.
        if (request.query.hasQueryItem(QStringLiteral("page"))) return goalsReply(200, page(matching, request.query));
        // The default of 500 is well above the 41 seeded strategies, so an ordinary unpaged
        // request returns every match.
        const int limit = request.query.hasQueryItem(QStringLiteral("limit")) ? request.query.queryItemValue(QStringLiteral("limit")).toInt() : 500;
        GoalsJson list = GoalsJson::array();
        for (int i = 0; i < std::min(limit, static_cast<int>(matching.size())); ++i) list.push_back(matching[i]);
        return goalsReply(200, {{"status", "success"}, {"data", {{"strategies", list}}}});
    }
    // Guards idAt(1) and leaves room for a third part, the move. Longer paths are not answered.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const std::string id = idAt(1);
    GoalsJson* strategy = findById(store.strategies, id);
    if (!strategy) return goalsReply(404, notFound);
    if (parts.size() == 2 && request.method == QLatin1String("GET")) {
        // A copy keeps the expansion out of the store. The test looks for the text goals anywhere
        // in expand, so a comma-separated list works as well.
        GoalsJson record = *strategy;
        if (request.query.queryItemValue(QStringLiteral("expand")).contains(QLatin1String("goals"))) record["hydrated"] = hydrated(*strategy);
        return goalsReply(200, {{"status", "success"}, {"data", record}});
    }
    if (parts.size() == 2 && request.method == QLatin1String("DELETE")) {
        // This invalidates the strategy pointer, so nothing may use it afterwards. A replaced
        // strategy's child keeps its parentStrategyId even when the parent is deleted.
        std::erase_if(store.strategies, [&id](const GoalsJson& s) { return s.value("id", "") == id; });
        return loopback::Reply::empty(204);
    }
    if (parts.size() != 3 || request.method != QLatin1String("POST")) return std::nullopt;
    // Maps each word in the path to the status it leads to. Whether it may be used is decided
    // separately by strategyMayMove, so a new word needs a look at both.
    static const std::vector<std::pair<QString, const char*>> moves = {
        {QStringLiteral("activate"), "ACTIVE"}, {QStringLiteral("pause"), "PAUSED"},   {QStringLiteral("resume"), "ACTIVE"},
        {QStringLiteral("abandon"), "ABANDONED"}, {QStringLiteral("mark-achieved"), "ACHIEVED"}};
    for (const auto& [word, status] : moves) {
        if (parts.at(2) != word) continue;
        // Asks before writing, so a refusal changes nothing. Pausing twice shows it: the first
        // call sets PAUSED and the second gets the 409.
        if (!strategyMayMove(strategy->value("status", ""), word))
            return goalsReply(409, {{"status", "error"}, {"message", "This strategy can't do that from where it stands."}});
        (*strategy)["status"] = status;
        // Keeps an existing activation time. resume also leads to ACTIVE but is excluded by the
        // word, so it does not restart the clock.
        if (word == QLatin1String("activate") && !strategy->contains("activatedAt")) (*strategy)["activatedAt"] = goalsIso(0);
        return goalsReply(200, {{"status", "success"}, {"data", *strategy}});
    }
    // The loop returns for each word it knows, so only an unknown move reaches this line.
    return goalsReply(404, notFound);
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(goals, handleGoals)
