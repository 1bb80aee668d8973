// The decision rules of the local backend, so the decisions page can be tried as a new user
// would: about forty rules over two pages, with every form of scope token (hyphenated
// pipelines, channel and platform providers with and without their pipeline, business tools,
// subjects and the forms the client only carries), each status, priority and origin, some
// without responses. Each backend seeds its own rules from its time and keeps them for its
// life: PUT changes fields or the whole response list (new responses get ids), DELETE removes a
// rule. Each rule has firings of both kinds, from minutes to weeks ago. "local-rule-1" is the
// rule that chat links point to.

#include "backend_area.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DecisionRulesJson = nlohmann::ordered_json;

loopback::Reply decisionRulesReply(int status, const DecisionRulesJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// The text carries the zone of the `now` passed in. Zero seconds gives the present moment, which
// updateDecisionRule uses for updatedAt.
std::string decisionRulesIsoAgo(const QDateTime& now, qint64 seconds)
{
    return now.addSecs(-seconds).toString(Qt::ISODateWithMs).toStdString();
}

const DecisionRulesJson kDecisionRuleNotFound = {{"status", "error"}, {"message", "Not found."}};

// One seed row. The pointers refer to string literals, so nothing here is owned or freed. The
// first response also becomes the rule's "action" text, and a row without responses gets an empty
// one.
struct DecisionRuleSample {
    const char* condition;
    std::vector<const char*> boundTo;
    std::vector<const char*> responses;
};

// The position of a row decides its id, status, priority, origin, scores and dates. A row put in
// the middle therefore renumbers every rule after it and changes their other fields; add new rows
// at the end. The first row must stay first, since it becomes "local-rule-1". The 40 rows fill one
// page of 25 and leave 15 for a second.
const std::vector<DecisionRuleSample>& decisionRuleSamples()
{
    static const std::vector<DecisionRuleSample> list = {
        {"Whenever a journalist mentions me", {"pipeline:mentions", "tag:vip"}, {"surface immediately", "draft a reply"}},
        {"Whenever someone asks about pricing on WhatsApp", {"pipeline:messaging", "provider:whatsapp"}, {"Send the pricing sheet"}},
        {"Whenever a customer complains in my inbox", {"pipeline:messaging"}, {"surface immediately", "Apologise and offer a call"}},
        {"Whenever a DM asks for a refund", {"pipeline:messaging", "provider:instagram-dm", "provider:facebook-messenger"}, {"surface for intel review"}},
        {"Whenever a WhatsApp message mentions an invoice", {"provider:whatsapp"}, {"Forward it to accounts"}},
        {"Whenever someone replies to my posts on X", {"pipeline:engagement", "provider:twitter"}, {"Like and thank them"}},
        {"Whenever a LinkedIn comment asks a question", {"pipeline:engagement", "provider:linkedin"}, {"draft a reply", "surface for intel review"}},
        {"Whenever a comment on my posts is abusive", {"pipeline:engagement"}, {"Hide the comment"}},
        {"Whenever a Facebook comment is left without the pipeline", {"provider:facebook"}, {}},
        {"Whenever the news covers our sector", {"news.layer3"}, {"surface for intel review"}},
        {"Whenever a Meta ad from a competitor appears", {"meta-ads.layer3"}, {"surface immediately"}},
        {"Whenever a Reddit thread is pure noise", {"reddit.layer2"}, {}},
        {"Whenever a YouTube video or a trend names us", {"youtube.layer3", "trends.layer3"}, {"Summarise it for me"}},
        {"Whenever news, X posts, Reddit or YouTube talk about the election", {"news.layer3", "twitter.layer2", "reddit.layer3", "youtube.layer3"}, {"surface for intel review"}},
        {"Whenever anything I watch is celebrity gossip", {"content.layer2"}, {}},
        {"Whenever anything I watch names a rival", {"content.layer3"}, {"surface immediately"}},
        {"Whenever a Razorpay payment fails", {"provider:razorpay"}, {"Tell the customer and retry"}},
        {"Whenever a Zoho Books invoice is overdue", {"provider:zoho_books", "provider:zoho_crm"}, {"Send a polite reminder"}},
        {"Whenever a HubSpot lead is captured", {"provider:hubspot", "schema:LeadCaptured"}, {"Add them to the welcome sequence"}},
        {"Whenever a Slack message mentions an outage", {"provider:slack"}, {"surface immediately"}},
        {"Whenever Asha Verma is in the news", {"subject:subj-asha"}, {"surface for intel review"}},
        {"Whenever either co-founder is mentioned", {"subject:subj-ravi", "subject:subj-mei"}, {"Let me know within an hour"}},
        {"Every Monday morning", {"kind:CLOCK"}, {"Send me the weekly digest"}},
        {"Whenever someone mentions our pricing", {"keyword:pricing"}, {"surface for intel review"}},
        {"Whenever progress on the newsletter goal stalls", {"goal:local-goal-1"}, {"Suggest a next step"}},
        {"Whenever the shared inbox account gets a message", {"vendor:vendor-7"}, {}},
        {"Whenever an important person writes to my inbox", {"tag:messaging", "tag:VIP"}, {"surface immediately"}},
        {"Whenever the city council feed posts", {"stream:9"}, {"Summarise it for me"}},
        {"Whenever a close friend writes", {"relationship:close_friend"}, {"Never auto-reply"}},
        {"Whenever an order is paid", {"schema:order_paid", "provider:mailchimp"}, {"Send the thank-you e-mail"}},
        {"Whenever a competitor lowers prices below ours", {"pipeline:competitor"}, {"surface immediately", "Draft a price response"}},
        {"Whenever a vendor confirms a delivery", {"pipeline:messaging", "provider:whatsapp", "provider:razorpay"}, {"Auto-reply with thanks"}},
        {"Whenever a Jira ticket is marked urgent", {"provider:jira"}, {"surface immediately"}},
        {"Whenever a Telegram group mentions the launch", {"provider:telegram", "keyword:launch"}, {}},
        {"Whenever a tagged competitor story breaks", {"tag:competitor", "news.layer3"}, {"surface for intel review"}},
        {"Whenever anything at all happens that looks like a crisis", {}, {"surface immediately", "Draft a holding statement", "Call me"}},
        {"Whenever a podcast invitation arrives", {}, {"Reply with my availability"}},
        {"Whenever a Salesforce deal closes", {"provider:salesforce"}, {"Congratulate the account owner"}},
        {"Whenever an Instagram post gets a question", {"pipeline:engagement", "provider:instagram"}, {"draft a reply"}},
        {"Whenever a reporter asks for comment", {"pipeline:vip", "category:press"}, {"surface immediately"}},
    };
    return list;
}

// The constructor picks from these three lists with i % 7, i % 6 and i % 4, so a list that changes
// length needs its divisor changed too. The repeated ACTIVE is the weighting: four of every seven
// rules in a row are active.
const char* const kDecisionRuleStatuses[] = {"ACTIVE", "ACTIVE", "PAUSED", "ACTIVE", "ARCHIVED", "ACTIVE", "COMPLETED"};
const char* const kDecisionRulePriorities[] = {"MEDIUM", "HIGH", "LOW", "URGENT", "MEDIUM", "CRITICAL"};
const char* const kDecisionRuleOrigins[] = {"MANUAL", "TOLVI_AUTHORING", "RELEVANCE_PROMPT", "MIGRATION"};

// The rules of one backend, newest first, seeded from its time when first used.
struct DecisionRulesStore {
    // A rule keeps its place for life: PUT edits it where it stands, and DELETE closes the gap.
    std::vector<DecisionRulesJson> rules;
    // Counts for the whole store, not per rule, and never goes back, so an id made for a new
    // response is not given out again after that response is removed.
    int nextOptionId = 1;

    explicit DecisionRulesStore(LocalBackend& backend)
    {
        // Read once, so all seeded dates are measured from the same moment. They stay fixed
        // afterwards and grow older as the backend runs.
        const QDateTime now = backend.now();
        int i = 0;
        for (const DecisionRuleSample& sample : decisionRuleSamples()) {
            const std::string id = i == 0 ? std::string("local-rule-1") : "local-rule-" + std::to_string(i + 1);
            // Starting from an explicit empty array makes a rule without responses show "actions":
            // [] and not null. The tokens below are built the same way for rules without a scope.
            DecisionRulesJson actions = DecisionRulesJson::array();
            int order = 0;
            for (const char* prose : sample.responses) {
                // Ids count from 1 and sortOrder from 0: the second response of the third rule is
                // "local-rule-3-opt-2" with sortOrder 1. Its score is 9 - (2 + 1) % 5 = 6, and
                // scores stay between 5 and 9.
                actions.push_back({{"id", id + "-opt-" + std::to_string(order + 1)},
                                   {"prose", prose},
                                   {"relevanceScore", 9 - (i + order) % 5},
                                   {"sortOrder", order}});
                ++order;
            }
            DecisionRulesJson tokens = DecisionRulesJson::array();
            for (const char* t : sample.boundTo) tokens.push_back(t);
            // The fifth rule (i = 4) shows the pattern: ARCHIVED, MEDIUM, MANUAL, relevance 5 + 4
            // = 9, 28 % 23 = 5 triggers, last triggered 60 * 25 seconds or 25 minutes ago, created
            // 56 days ago and updated 5 hours ago. Each fourth rule has a null lastTriggeredAt, so
            // the client meets that case too. Down the list updatedAt gets older while createdAt
            // gets newer. The 60 - i days keep createdAt in the past for up to 60 rows.
            rules.push_back({{"id", id},
                             {"userId", "local-user"},
                             {"condition", sample.condition},
                             {"action", sample.responses.empty() ? "" : sample.responses.front()},
                             {"description", i == 0 ? "Flag every mention by a journalist" : sample.condition},
                             {"status", kDecisionRuleStatuses[i % 7]},
                             {"priority", kDecisionRulePriorities[i % 6]},
                             {"relevanceScore", 5 + i % 6},
                             {"triggerCount", (i * 7) % 23},
                             {"lastTriggeredAt", i % 4 == 3 ? DecisionRulesJson(nullptr) : DecisionRulesJson(decisionRulesIsoAgo(now, 60L * (i + 1) * (i + 1)))},
                             {"createdAt", decisionRulesIsoAgo(now, 86400L * (60 - i))},
                             {"updatedAt", decisionRulesIsoAgo(now, 3600L * (i + 1))},
                             {"deletedAt", nullptr},
                             {"actions", actions},
                             {"origin", kDecisionRuleOrigins[i % 4]},
                             {"boundTo", tokens}});
            ++i;
        }
    }

    // Gives a pointer into `rules`, or null when no rule has the id. The pointer is good only
    // until the vector changes, so use it within the same request and do not keep it across an
    // erase.
    DecisionRulesJson* find(const std::string& id)
    {
        for (DecisionRulesJson& rule : rules) {
            if (rule["id"] == id) return &rule;
        }
        return nullptr;
    }
};

DecisionRulesJson decisionRulesListPage(const BackendArea::Call& call)
{
    // Missing, zero and negative page numbers all end as page 1.
    const int page = std::max(1, call.intQuery(QStringLiteral("page"), 1));
    const int limitAsked = call.intQuery(QStringLiteral("limit"), 0);
    // A missing, zero or negative limit means 25, and a larger one is cut to 100: limit=0 gives
    // 25, limit=10 gives 10 and limit=500 gives 100.
    const int limit = limitAsked > 0 ? std::min(limitAsked, 100) : 25;
    // Raised to capitals to match the stored form, so status=paused finds the PAUSED rules. An
    // unknown status matches nothing and gives an empty list, not an error.
    const std::string status = call.query(QStringLiteral("status")).toUpper().toStdString();
    std::vector<DecisionRulesJson> matching;
    for (const DecisionRulesJson& rule : call.backend.store<DecisionRulesStore>().rules) {
        // Filtering comes before slicing, so the totals and page counts describe the matching
        // rules and not the whole store.
        if (status.empty() || rule["status"] == status) matching.push_back(rule);
    }
    const BackendArea::Slice slice = BackendArea::slice(matching, page, limit);
    return {{"status", "success"},
            {"data",
             {{"items", slice.items},
              {"pagination",
               {{"page", page},
                {"limit", limit},
                {"total", slice.total},
                {"totalPages", slice.totalPages},
                {"hasNext", slice.hasNext},
                {"hasPrevious", page > 1}}}}}};
}

// Builds the same seven firings for whichever rule is asked about and stores nothing. The times
// are counted back from the moment of the request, so unlike the rule's own dates they do not age:
// the newest is 4 minutes old on each call.
DecisionRulesJson decisionRuleExecutions(const QDateTime& now, const std::string& id)
{
    DecisionRulesJson items = DecisionRulesJson::array();
    // Kept newest first, because the position also gives the run number and the status: "-run-1"
    // is the latest firing and the only pending one.
    static const qint64 agoSeconds[] = {4 * 60, 50 * 60, 5 * 3600, 26 * 3600, 4 * 86400, 12 * 86400, 23 * 86400};
    int n = 0;
    for (qint64 ago : agoSeconds) {
        // Even positions are drafts, which makes four drafts and three conversations. Position 0
        // is even, so the pending firing is a draft waiting for approval.
        const bool draft = n % 2 == 0;
        items.push_back({{"id", id + "-run-" + std::to_string(n + 1)},
                         {"type", draft ? "DRAFT" : "CONVERSATION"},
                         {"summary", draft ? "Drafted a reply for you to approve" : "Told you in a conversation"},
                         {"status", n == 0 ? "pending" : "done"},
                         {"createdAt", decisionRulesIsoAgo(now, ago)}});
        ++n;
    }
    return {{"status", "success"}, {"data", {{"items", items}}}};
}

loopback::Reply updateDecisionRule(DecisionRulesStore& store, DecisionRulesJson& rule, const DecisionRulesJson& body, const QDateTime& now)
{
    // Checked before anything is written, so a refused body leaves the rule as it was.
    if (!body.is_object()) return decisionRulesReply(400, {{"status", "error"}, {"message", "A JSON object is expected."}});
    // Only these fields and "actions" are taken from the body. Others, such as id, createdAt or
    // origin, are ignored, which keeps the id that find() relies on. A field left out keeps its
    // value.
    for (const char* key : {"condition", "boundTo", "status", "priority"}) {
        if (body.contains(key)) rule[key] = body[key];
    }
    // The list sent replaces the old one whole: a response left out is removed, and an empty array
    // removes them all. A value that is not an array is passed over, while the other fields still
    // apply.
    if (body.contains("actions") && body["actions"].is_array()) {
        DecisionRulesJson actions = DecisionRulesJson::array();
        // Taken by copy, because the body is const and the response may be given an id.
        for (DecisionRulesJson option : body["actions"]) {
            if (!option.is_object()) continue;
            // A response with a text id keeps it, so edited ones stay the same to the client. Any
            // other gets an id from the rule and the counter, such as "local-rule-3-new-1".
            if (!option.contains("id") || !option["id"].is_string())
                option["id"] = rule["id"].get<std::string>() + "-new-" + std::to_string(store.nextOptionId++);
            actions.push_back(option);
        }
        rule["actions"] = actions;
        // "action" repeats the prose of the first response in list order, whatever its sortOrder.
        // The empty test is needed because front() must not be called on an empty array.
        rule["action"] = actions.empty() ? DecisionRulesJson("") : actions.front().value("prose", DecisionRulesJson(""));
    }
    // Runs for each accepted body, even an empty object.
    rule["updatedAt"] = decisionRulesIsoAgo(now, 0);
    return decisionRulesReply(200, {{"status", "success"}, {"data", rule}});
}

// The handlers capture nothing and reach the rules through call.backend, so each backend works on
// its own store.
void buildDecisionRulesArea(BackendArea& area)
{
    area.get("/decisions", [](const BackendArea::Call& call) { return decisionRulesReply(200, decisionRulesListPage(call)); });
    area.get("/decisions/{id}", [](const BackendArea::Call& call) {
        const DecisionRulesJson* rule = call.backend.store<DecisionRulesStore>().find(call.param(QStringLiteral("id")).toStdString());
        if (!rule) return decisionRulesReply(404, kDecisionRuleNotFound);
        return decisionRulesReply(200, {{"status", "success"}, {"data", *rule}});
    });
    area.get("/decisions/{id}/executions", [](const BackendArea::Call& call) {
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        // The firings are made from the id alone, so this lookup is what gives an unknown or
        // deleted rule its 404.
        if (!call.backend.store<DecisionRulesStore>().find(id)) return decisionRulesReply(404, kDecisionRuleNotFound);
        return decisionRulesReply(200, decisionRuleExecutions(call.backend.now(), id));
    });
    area.put("/decisions/{id}", [](const BackendArea::Call& call) {
        DecisionRulesStore& store = call.backend.store<DecisionRulesStore>();
        DecisionRulesJson* rule = store.find(call.param(QStringLiteral("id")).toStdString());
        // The rule is looked up first, so an unknown id gets 404 even when the body is bad as
        // well.
        if (!rule) return decisionRulesReply(404, kDecisionRuleNotFound);
        return updateDecisionRule(store, *rule, call.body(), call.backend.now());
    });
    area.del("/decisions/{id}", [](const BackendArea::Call& call) {
        std::vector<DecisionRulesJson>& rules = call.backend.store<DecisionRulesStore>().rules;
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        // The size before the erase shows whether a rule matched; a second DELETE of the same id
        // therefore gets 404.
        const auto before = rules.size();
        std::erase_if(rules, [&id](const DecisionRulesJson& r) { return r["id"] == id; });
        if (rules.size() == before) return decisionRulesReply(404, kDecisionRuleNotFound);
        return decisionRulesReply(200, {{"status", "success"}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(decisions, 131, buildDecisionRulesArea)
