// The goals and strategize steps of the onboarding walk, kept by each backend. The goals substep
// first reports that the proposals are still being personalised (with the time generation
// started), and about 10 s on the backend's clock after it was first read gives two groups without a subject id beside one with, and two
// ungrouped proposals; its commit answers one warning. The strategize state holds three goals: a
// watch goal already ratified, one in progress whose session start points at a conversation the
// server no longer has (its state then names a fresh one, so the repair can be seen), and one
// whose planning session is unavailable (503), for a quick draft and a skip. A strategy committed
// in a goal's setup session ratifies that goal; the step's commit moves the walk on.

#include "onboarding/strategize_walk.h"

#include "backend_area.h"
#include "chat/conversation_store.h"
#include "onboarding/answering_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QDebug>

#include <vector>

namespace {

using StrategizeJson = BackendArea::Json;

loopback::Reply strategizeReply(int status, const StrategizeJson& body) { return BackendArea::json(body, status); }

struct GoalProposalScript {
    explicit GoalProposalScript(LocalBackend&) {}
    std::optional<QDateTime> firstRead;
};

struct StrategizeGoal {
    std::string goalId;
    std::string goalName;
    std::string category;
    std::string status;
    std::string conversationId;
};

struct StrategizeStore {
    explicit StrategizeStore(LocalBackend&)
        : goals{{"local-goal-watch", "Keep an eye on rival bakeries", "VIGILANCE", "ratified", ""},
                {"local-goal-orders", "Grow weekly online orders to 120", "GROWTH", "in_progress", ""},
                {"local-goal-reviews", "Answer every review within a day", "REPUTATION", "not_started", ""}}
    {
    }
    std::vector<StrategizeGoal> goals;

    StrategizeGoal* goal(const std::string& id)
    {
        for (StrategizeGoal& g : goals)
            if (g.goalId == id) return &g;
        return nullptr;
    }
};

StrategizeJson strategizeState(const StrategizeStore& store)
{
    StrategizeJson goals = StrategizeJson::array();
    for (const StrategizeGoal& g : store.goals) {
        StrategizeJson entry{{"goalId", g.goalId}, {"goalName", g.goalName}, {"category", g.category}, {"sessionStatus", g.status}};
        entry["conversationId"] = g.conversationId.empty() ? StrategizeJson(nullptr) : StrategizeJson(g.conversationId);
        goals.push_back(std::move(entry));
    }
    return StrategizeJson{{"goals", goals}};
}

std::string makeSetupConversation(LocalBackend& backend, const StrategizeGoal& goal)
{
    // Counted over the whole run, not per backend, so that no two backends of one process name
    // the same session.
    static int made = 0;
    const std::string id = "local-strategize-" + goal.goalId + "-" + std::to_string(++made);
    const StrategizeJson metadata{{"kind", "strategy"}, {"originHint", "onboarding"},
                                  {"context", {{"goalId", goal.goalId}, {"goalName", goal.goalName}}}};
    localConversationCreateSetupSession(backend, id, "Strategy setup", metadata.dump(), "local-strategy-draft-" + goal.goalId);
    return id;
}

loopback::Reply strategizeHandOn(const loopback::Request& request)
{
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

void buildStrategizeArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/strategize/state"), [](const BackendArea::Call& call) {
        return strategizeReply(200, strategizeState(call.backend.store<StrategizeStore>()));
    });
    area.post(QStringLiteral("/onboarding/strategize/commit"), [](const BackendArea::Call&) {
        const bool moved = local_onboarding::advancePast(QStringLiteral("strategize"));
        qInfo().noquote() << "[local_backend] strategize committed; walk moved on:" << moved;
        return strategizeReply(200, StrategizeJson{{"ok", true}});
    });
    area.post(QStringLiteral("/onboarding/strategize/{goal}/{action}"), [](const BackendArea::Call& call) {
        StrategizeGoal* goal = call.backend.store<StrategizeStore>().goal(call.param(QStringLiteral("goal")).toStdString());
        if (!goal) return strategizeReply(404, StrategizeJson{{"message", "No such goal."}});
        const QString action = call.param(QStringLiteral("action"));
        if (action == QLatin1String("start-session")) {
            if (goal->category == "REPUTATION") {
                return strategizeReply(503, StrategizeJson{{"message", "The planning session is busy."}, {"code", "one-shot-available"}});
            }
            if (goal->conversationId.empty()) {
                // The first start answers a conversation that is already gone; the state names a
                // fresh one from now on, which the repair finds.
                goal->conversationId = makeSetupConversation(call.backend, *goal);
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
        return strategizeHandOn(call.request);
    });
}

} // namespace

namespace local_goal_proposal {

nlohmann::ordered_json substepConfig()
{
    LocalBackend& backend = local_onboarding::answeringBackend();
    GoalProposalScript& s = backend.store<GoalProposalScript>();
    const QDateTime now = backend.now();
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

} // namespace local_goal_proposal

namespace local_strategize {

void ratifyConversation(const QString& conversationId)
{
    for (StrategizeGoal& g : local_onboarding::answeringBackend().store<StrategizeStore>().goals) {
        if (g.conversationId != conversationId.toStdString()) continue;
        g.status = "ratified";
        qInfo().noquote() << "[local_backend] strategy ratified for" << QString::fromStdString(g.goalId);
    }
}

} // namespace local_strategize

LOCAL_BACKEND_AREA(strategize, 156, buildStrategizeArea)
