// The goals and strategize steps of the onboarding walk. The goals substep first reports that
// the proposals are still being personalised (with the time generation started), and about 10 s
// after it was first read gives two groups without a subject id beside one with, and two
// ungrouped proposals; its commit answers one warning. The strategize state holds three goals: a
// watch goal already ratified, one in progress whose session start points at a conversation the
// server no longer has (its state then names a fresh one, so the repair can be seen), and one
// whose planning session is unavailable (503), for a quick draft and a skip. A strategy committed
// in a goal's setup session ratifies that goal; the step's commit moves the walk on.

#include "onboarding/strategize_walk.h"

#include "chat/conversation_store.h"
#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QDateTime>
#include <QDebug>
#include <QUrl>

#include <vector>

namespace {

using StrategizeJson = nlohmann::ordered_json;

loopback::Reply strategizeReply(int status, const StrategizeJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

struct GoalProposalScript {
    std::optional<QDateTime> firstRead;
};

GoalProposalScript& goalProposalScript()
{
    static GoalProposalScript s;
    return s;
}

struct StrategizeGoal {
    std::string goalId;
    std::string goalName;
    std::string category;
    std::string status;
    std::string conversationId;
};

struct StrategizeStore {
    std::vector<StrategizeGoal> goals;
    bool seeded = false;
};

StrategizeStore& strategizeStore()
{
    static StrategizeStore s;
    if (!s.seeded) {
        s.seeded = true;
        s.goals = {{"local-goal-watch", "Keep an eye on rival bakeries", "VIGILANCE", "ratified", ""},
                   {"local-goal-orders", "Grow weekly online orders to 120", "GROWTH", "in_progress", ""},
                   {"local-goal-reviews", "Answer every review within a day", "REPUTATION", "not_started", ""}};
    }
    return s;
}

StrategizeGoal* strategizeGoal(const std::string& id)
{
    for (StrategizeGoal& g : strategizeStore().goals)
        if (g.goalId == id) return &g;
    return nullptr;
}

StrategizeJson strategizeState()
{
    StrategizeJson goals = StrategizeJson::array();
    for (const StrategizeGoal& g : strategizeStore().goals) {
        StrategizeJson entry{{"goalId", g.goalId}, {"goalName", g.goalName}, {"category", g.category}, {"sessionStatus", g.status}};
        entry["conversationId"] = g.conversationId.empty() ? StrategizeJson(nullptr) : StrategizeJson(g.conversationId);
        goals.push_back(std::move(entry));
    }
    return StrategizeJson{{"goals", goals}};
}

std::string makeSetupConversation(const StrategizeGoal& goal)
{
    // Counted over the whole run, not per reset: the chat store keeps its conversations, so a
    // reset walk gets fresh ones.
    static int made = 0;
    const std::string id = "local-strategize-" + goal.goalId + "-" + std::to_string(++made);
    const StrategizeJson metadata{{"kind", "strategy"}, {"originHint", "onboarding"},
                                  {"context", {{"goalId", goal.goalId}, {"goalName", goal.goalName}}}};
    localConversationCreateSetupSession(id, "Strategy setup", metadata.dump(), "local-strategy-draft-" + goal.goalId);
    return id;
}

std::optional<loopback::Reply> strategizeEndpoints(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    static const QString prefix = QStringLiteral("/onboarding/strategize/");
    if (!request.path.startsWith(prefix)) return std::nullopt;
    const QString rest = request.path.mid(prefix.size());
    if (request.method == QLatin1String("GET") && rest == QLatin1String("state")) return strategizeReply(200, strategizeState());
    if (request.method != QLatin1String("POST")) return std::nullopt;
    if (rest == QLatin1String("commit")) {
        const bool moved = local_onboarding::advancePast(QStringLiteral("strategize"));
        qInfo().noquote() << "[local_backend] strategize committed; walk moved on:" << moved;
        return strategizeReply(200, StrategizeJson{{"ok", true}});
    }
    const QStringList parts = rest.split(QLatin1Char('/'));
    if (parts.size() != 2) return std::nullopt;
    StrategizeGoal* goal = strategizeGoal(QUrl::fromPercentEncoding(parts[0].toUtf8()).toStdString());
    if (!goal) return strategizeReply(404, StrategizeJson{{"message", "No such goal."}});
    const QString action = parts[1];
    if (action == QLatin1String("start-session")) {
        if (goal->category == "REPUTATION") {
            return strategizeReply(503, StrategizeJson{{"message", "The planning session is busy."}, {"code", "one-shot-available"}});
        }
        if (goal->conversationId.empty()) {
            // The first start answers a conversation that is already gone; the state names a
            // fresh one from now on, which the repair finds.
            goal->conversationId = makeSetupConversation(*goal);
            goal->status = "in_progress";
            return strategizeReply(200, StrategizeJson{{"conversationId", "local-strategize-vanished-" + goal->goalId},
                                                       {"sessionStatus", "in_progress"}, {"existing", false}});
        }
        return strategizeReply(200, StrategizeJson{{"conversationId", goal->conversationId}, {"sessionStatus", goal->status},
                                                   {"existing", true}});
    }
    if (action == QLatin1String("fallback-proposal")) {
        return strategizeReply(200, StrategizeJson{{"strategyId", "local-strategy-quick-" + goal->goalId},
                                                   {"proposedName", "Starter plan for " + goal->goalName}});
    }
    if (action == QLatin1String("skip")) {
        goal->status = "skipped";
        return strategizeReply(200, StrategizeJson{{"ok", true}});
    }
    return std::nullopt;
}

} // namespace

namespace local_goal_proposal {

nlohmann::ordered_json substepConfig()
{
    GoalProposalScript& s = goalProposalScript();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!s.firstRead) s.firstRead = now;
    StrategizeJson config{{"answerType", "goal-proposal"}, {"title", "What should we aim for?"}, {"allowCustom", true}};
    if (s.firstRead->msecsTo(now) < 10000) {
        config["personalizing"] = true;
        config["generationStartedAt"] = s.firstRead->toString(Qt::ISODateWithMs).toStdString();
        return config;
    }
    config["title"] = "What should the bakery aim for?";
    config["goalGroups"] = StrategizeJson::array(
        {StrategizeJson{{"subjectId", "local-subject-1"}, {"subjectLabel", "Riverside ward"},
                        {"proposals", StrategizeJson::array({
                                          StrategizeJson{{"title", "Grow weekly online orders to 120"},
                                                         {"nl_intent", "More people order bread online each week"},
                                                         {"metric", "Orders a week"}, {"target_kind", "numeric"},
                                                         {"horizon_kind", "window"}, {"confidence", 0.86},
                                                         {"rationale", "Your online orders grew 20% last month."},
                                                         {"anchor_subject_id", "local-subject-1"}},
                                          StrategizeJson{{"title", "Keep an eye on rival bakeries"},
                                                         {"nl_intent", "Know when a rival changes prices"},
                                                         {"confidence", 0.55}, {"catalogType", "VIGILANCE"}}})}},
         StrategizeJson{{"subjectId", ""}, {"subjectLabel", "The newsletter"},
                        {"proposals", StrategizeJson::array({StrategizeJson{{"title", "Reach 2,000 newsletter readers"},
                                                                            {"nl_intent", "Grow the newsletter"},
                                                                            {"metric", "Readers"}, {"confidence", 0.72}}})}},
         StrategizeJson{{"subjectLabel", "Main street shop"},
                        {"proposals", StrategizeJson::array({StrategizeJson{{"title", "Answer every review within a day"},
                                                                            {"nl_intent", "Reply to reviews quickly"},
                                                                            {"confidence", 0.4},
                                                                            {"rationale", "Two reviews waited a week last month."}}})}}});
    config["ungrouped"] = StrategizeJson::array(
        {StrategizeJson{{"title", "Post three times a week"}, {"nl_intent", "Show up regularly on Instagram"},
                        {"metric", "Posts a week"}, {"confidence", 0.7}},
         StrategizeJson{{"title", "Sell out the Saturday bake"}, {"nl_intent", "Nothing left by closing"}}});
    return config;
}

loopback::Reply commitReply()
{
    return strategizeReply(200, StrategizeJson{{"committed", 4},
                                               {"warnings", StrategizeJson::array({"The review goal needs Google reviews connected."})}});
}

void reset() { goalProposalScript() = GoalProposalScript{}; }

} // namespace local_goal_proposal

namespace local_strategize {

void ratifyConversation(const QString& conversationId)
{
    for (StrategizeGoal& g : strategizeStore().goals) {
        if (g.conversationId != conversationId.toStdString()) continue;
        g.status = "ratified";
        qInfo().noquote() << "[local_backend] strategy ratified for" << QString::fromStdString(g.goalId);
    }
}

void reset() { strategizeStore() = StrategizeStore{}; }

} // namespace local_strategize

LOCAL_BACKEND_ENDPOINTS(strategize, strategizeEndpoints)
