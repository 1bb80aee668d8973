// The decision rules of the local backend, so the decisions page can be tried as a new user
// would: about forty rules over two pages, with every form of scope token (hyphenated
// pipelines, channel and platform providers with and without their pipeline, business tools,
// subjects and the forms the client only carries), each status, priority and origin, some
// without responses. The rules are kept for the backend's life: PUT changes fields or the whole
// response list (new responses get ids), DELETE removes a rule. Each rule has firings of both
// kinds, from minutes to weeks ago. "local-rule-1" is the rule that chat links point to.

#include "local_backend.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace rule_list_area {

using Json = nlohmann::ordered_json;

// Callers pass the body as a braced list of pairs, which turns into a JSON object in the order
// written.
loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// Gives the UTC time that many seconds before the call; 0 stands for now.
std::string isoAgo(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs).toStdString();
}

// The hand-written part of a rule; store() derives the rest from its position. The pointers refer
// to string literals, which live as long as the program.
struct Sample {
    const char* condition;
    // The scope tokens, sent as they stand; an empty list is a rule bound to nothing.
    std::vector<const char*> boundTo;
    // Suggested responses in display order. The first doubles as the rule's "action"; with none,
    // that is an empty string.
    std::vector<const char*> responses;
};

// The order matters: a sample's index sets its id, status, priority, origin, scores and times. A
// sample inserted in the middle changes all of these for those after it, so add new ones at the
// end and keep the first in place, as it becomes "local-rule-1".
const std::vector<Sample>& samples()
{
    static const std::vector<Sample> list = {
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

// Indexed by position modulo 7, 6 and 4 in store(), so a change to the length of one of these
// lists needs the matching modulus there. The different lengths mix the combinations, and four of
// the seven statuses are "ACTIVE".
const char* const kStatuses[] = {"ACTIVE", "ACTIVE", "PAUSED", "ACTIVE", "ARCHIVED", "ACTIVE", "COMPLETED"};
const char* const kPriorities[] = {"MEDIUM", "HIGH", "LOW", "URGENT", "MEDIUM", "CRITICAL"};
const char* const kOrigins[] = {"MANUAL", "TOLVI_AUTHORING", "RELEVANCE_PROMPT", "MIGRATION"};

struct Store {
    // Newest by update time: the first rule was changed one hour ago, the fortieth 40 hours ago.
    // Creation times run the other way, from 60 days ago for the first to 21 for the last. A PUT
    // renews the update time but does not move the rule.
    std::vector<Json> rules; // newest first
    // One counter for all rules, so the number in a new response's id is not used twice, even
    // across rules.
    int nextOptionId = 1;
};

// Builds the rules on first use and keeps them until the process ends. The ages below are
// therefore counted from that first use, while edits and removals last until a restart.
Store& store()
{
    static Store s = [] {
        Store out;
        int i = 0;
        for (const Sample& sample : samples()) {
            const std::string id = i == 0 ? std::string("local-rule-1") : "local-rule-" + std::to_string(i + 1);
            Json actions = Json::array();
            int order = 0;
            for (const char* prose : sample.responses) {
                // Ids read "local-rule-1-opt-1" and so on. The score runs from 9 down to 5 and
                // wraps: the second rule (i = 1) gives its first response 9 - 1 = 8 and its second
                // 7.
                actions.push_back({{"id", id + "-opt-" + std::to_string(order + 1)},
                                   {"prose", prose},
                                   {"relevanceScore", 9 - (i + order) % 5},
                                   {"sortOrder", order}});
                ++order;
            }
            Json tokens = Json::array();
            for (const char* t : sample.boundTo) tokens.push_back(t);
            // The third rule (i = 2) is PAUSED, of LOW priority and origin RELEVANCE_PROMPT, with
            // score 7 and 14 triggers; it last fired 60 * 3 * 3 = 540 s ago and was created 58
            // days ago. The square spreads the last firings from one minute to about a day. Each
            // fourth rule, from i = 3 on, has never fired and holds null there.
            out.rules.push_back({{"id", id},
                                 {"userId", "local-user"},
                                 {"condition", sample.condition},
                                 {"action", sample.responses.empty() ? "" : sample.responses.front()},
                                 {"description", i == 0 ? "Flag every mention by a journalist" : sample.condition},
                                 {"status", kStatuses[i % 7]},
                                 {"priority", kPriorities[i % 6]},
                                 {"relevanceScore", 5 + i % 6},
                                 {"triggerCount", (i * 7) % 23},
                                 {"lastTriggeredAt", i % 4 == 3 ? Json(nullptr) : Json(isoAgo(60L * (i + 1) * (i + 1)))},
                                 {"createdAt", isoAgo(86400L * (60 - i))},
                                 {"updatedAt", isoAgo(3600L * (i + 1))},
                                 {"deletedAt", nullptr},
                                 {"actions", actions},
                                 {"origin", kOrigins[i % 4]},
                                 {"boundTo", tokens}});
            ++i;
        }
        return out;
    }();
    return s;
}

// Returns a pointer into the store, so changes through it are kept, or null if no rule has the id.
// Removing a rule invalidates it.
Json* find(const std::string& id)
{
    for (Json& rule : store().rules) {
        if (rule["id"] == id) return &rule;
    }
    return nullptr;
}

// Filters first and pages afterwards, so total and totalPages count the matching rules only.
Json listPage(const loopback::Request& request)
{
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int limitAsked = request.queryValue(QStringLiteral("limit")).toInt();
    // A limit that is missing, zero, negative or no number gives 25; anything above 100 is cut to
    // 100.
    const int limit = limitAsked > 0 ? std::min(limitAsked, 100) : 25;
    // Upper-cased, so "paused" finds "PAUSED". An empty status matches every rule, an unknown one
    // none.
    const std::string status = request.queryValue(QStringLiteral("status")).toUpper().toStdString();
    // Collects pointers, so that only the rules of the asked page are copied. They hold because
    // nothing changes the store within this function.
    std::vector<const Json*> matching;
    for (const Json& rule : store().rules) {
        if (status.empty() || rule["status"] == status) matching.push_back(&rule);
    }
    const int total = static_cast<int>(matching.size());
    // Division rounded up: the 40 seeded rules at 25 a page give (40 + 24) / 25 = 2 pages. With no
    // match it is 0 pages and hasNext is false.
    const int pages = (total + limit - 1) / limit;
    Json items = Json::array();
    // Page 2 of 40 rules at 25 a page covers the indexes 25 to 39. A page past the end leaves the
    // list empty.
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i) items.push_back(*matching[static_cast<size_t>(i)]);
    return {{"status", "success"},
            {"data",
             {{"items", items},
              {"pagination",
               {{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", pages}, {"hasNext", page < pages}, {"hasPrevious", page > 1}}}}}};
}

// The firings are made up on each request from the id alone and not stored. Their ids stay the
// same between calls, while their times keep the same distance from now; the rule's own trigger
// count plays no part.
Json executions(const std::string& id)
{
    Json items = Json::array();
    // From 4 minutes to 23 days, newest first, which puts minutes, hours, days and weeks into one
    // list.
    static const qint64 agoSeconds[] = {4 * 60, 50 * 60, 5 * 3600, 26 * 3600, 4 * 86400, 12 * 86400, 23 * 86400};
    int n = 0;
    for (qint64 ago : agoSeconds) {
        // Even positions are drafts and odd ones conversations, so seven firings give four drafts
        // and three conversations. Only the newest, a draft, is still pending.
        const bool draft = n % 2 == 0;
        items.push_back({{"id", id + "-run-" + std::to_string(n + 1)},
                         {"type", draft ? "DRAFT" : "CONVERSATION"},
                         {"summary", draft ? "Drafted a reply for you to approve" : "Told you in a conversation"},
                         {"status", n == 0 ? "pending" : "done"},
                         {"createdAt", isoAgo(ago)}});
        ++n;
    }
    return {{"status", "success"}, {"data", {{"items", items}}}};
}

// Changes the stored rule in place through the reference and answers with the whole result. A body
// that failed to parse is no object and gets the 400 before anything is touched.
loopback::Reply update(Json& rule, const Json& body)
{
    if (!body.is_object()) return reply(400, {{"status", "error"}, {"message", "A JSON object is expected."}});
    // Only these keys are copied, with their values as sent; id, origin, counts and other keys in
    // the body are ignored. A key that is absent leaves its field alone.
    for (const char* key : {"condition", "boundTo", "status", "priority"}) {
        if (body.contains(key)) rule[key] = body[key];
    }
    // The list is replaced as a whole: responses left out of it are gone, and an empty list
    // removes them all. Without an "actions" array the old list stays.
    if (body.contains("actions") && body["actions"].is_array()) {
        Json actions = Json::array();
        // Taken by value because the body is const and an id may have to be added. Elements that
        // are no objects are dropped.
        for (Json option : body["actions"]) {
            if (!option.is_object()) continue;
            // A response that comes with a string id keeps it, so edits retain their identity; the
            // others get one such as "local-rule-3-new-1".
            if (!option.contains("id") || !option["id"].is_string())
                option["id"] = rule["id"].get<std::string>() + "-new-" + std::to_string(store().nextOptionId++);
            actions.push_back(option);
        }
        rule["actions"] = actions;
        // Keeps "action" equal to the first response's text, as in the seeded rules, and empty
        // when there is no response or the first has no prose.
        rule["action"] = actions.empty() ? Json("") : actions.front().value("prose", Json(""));
    }
    rule["updatedAt"] = isoAgo(0);
    return reply(200, {{"status", "success"}, {"data", rule}});
}

// Answers the list at "/decisions", a single rule at "/decisions/{id}" and its firings at
// "/decisions/{id}/executions". For any other service, path or method it returns nullopt, leaving
// the request unanswered here.
std::optional<loopback::Reply> handleRules(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    const QString& path = request.path;
    if (path == QLatin1String("/decisions")) {
        if (request.method == QLatin1String("GET")) return reply(200, listPage(request));
        return std::nullopt;
    }
    if (!path.startsWith(QLatin1String("/decisions/"))) return std::nullopt;
    // Both 11s are lengths: of "/decisions/" here and of "/executions" below. The path
    // "/decisions/local-rule-1/executions" thus shrinks to "local-rule-1".
    QString rest = path.mid(11);
    const bool wantsExecutions = rest.endsWith(QLatin1String("/executions"));
    if (wantsExecutions) rest.chop(11);
    // What remains must be one plain segment. A deeper path, or one with nothing between the
    // slashes, is not answered here.
    if (rest.isEmpty() || rest.contains(QLatin1Char('/'))) return std::nullopt;
    const std::string id = rest.toStdString();
    Json* rule = find(id);
    // Comes before the method checks, so an unknown id is a 404 for every method.
    if (!rule) return reply(404, {{"status", "error"}, {"message", "Not found."}});
    // The explicit std::optional gives both branches of the conditional a common type; a plain
    // reply and nullopt have none.
    if (wantsExecutions) return request.method == QLatin1String("GET") ? std::optional(reply(200, executions(id))) : std::nullopt;
    if (request.method == QLatin1String("GET")) return reply(200, {{"status", "success"}, {"data", *rule}});
    if (request.method == QLatin1String("PUT")) {
        // Parses without exceptions; a malformed body becomes a discarded value that update()
        // turns into a 400.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        return update(*rule, body);
    }
    if (request.method == QLatin1String("DELETE")) {
        auto& rules = store().rules;
        // Matches against the local copy of the id, because the rules shift during the removal and
        // the rule pointer no longer refers to the same one. Do not use that pointer afterwards.
        rules.erase(std::remove_if(rules.begin(), rules.end(), [&](const Json& r) { return r["id"] == id; }), rules.end());
        return reply(200, {{"status", "success"}});
    }
    return std::nullopt;
}

} // namespace rule_list_area

LOCAL_BACKEND_ENDPOINTS(rule_list, rule_list_area::handleRules)
