// The onboarding plan pages' endpoints: the connection plan (what the assistant needs for the
// committed goals, with the accounts connected through the local sign-in moved to "connected"),
// its acknowledgement, the team's assisted requests outside the scripted walk, and the review
// plan (a check schedule per goal, the moments), its schedule updates (a monthly check is
// refused with a message) and the activation (one news and one calendar source fail to set
// up). The acknowledgement and the activation move the `--onboarding` walk past their substeps.

#include "backend_area.h"
#include "onboarding/onboarding_walk.h"

#include <QDebug>

namespace {

using PlanJson = BackendArea::Json;

loopback::Reply planReply(int status, const PlanJson& body) { return BackendArea::json(body, status); }

std::string planNow(const LocalBackend& backend) { return backend.now().toString(Qt::ISODate).toStdString(); }

// The demo bakery's plan for its goals g1 (the newsletter) and g2 (the second location), and a
// third goal (local-goal-1) that needs no account.
PlanJson connectionPlanRows()
{
    return PlanJson::parse(R"({
      "connected":[{"provider":"linkedin","displayName":"LinkedIn","why":"Where your professional network follows you.",
                    "forGoalIds":["g1"],"maturity":"shipped"}],
      "needed":[
        {"provider":"instagram","displayName":"Instagram","why":"Your customers see your bakes here first.",
         "forGoalIds":["g1"],"connectVia":{"provider":"facebook","product":"meta_instagram"},"maturity":"shipped"},
        {"provider":"zoho_books","displayName":"Zoho Books","why":"I read your sales to see what sells in each shop.",
         "forGoalIds":["g2"],"maturity":"shipped"},
        {"provider":"razorpay","displayName":"Razorpay","why":"Your card payments, day by day.","forGoalIds":["g2","g1"],
         "maturity":"shipped"},
        {"provider":"app_store_connect","displayName":"App Store Connect","why":"Reviews of your ordering app.",
         "forGoalIds":["g1"],"setupRoute":"app_store_connect","maturity":"beta"},
        {"provider":"assisted:pos","displayName":"Your till system","why":"Daily takings in your morning briefing.",
         "forGoalIds":["g2"],"assisted":true,"maturity":"assisted"}],
      "optional":[{"provider":"reddit","displayName":"Reddit","why":"What locals say about bakeries near you.",
                   "forGoalIds":["g1"],"maturity":"shipped"}]})");
}

// Rows whose provider (or the provider they connect through) was connected since the backend
// started move to "connected".
PlanJson connectionPlan(const LocalBackend& backend)
{
    PlanJson buckets = connectionPlanRows();
    const QStringList connected = local_onboarding::connectedProviders();
    const auto isConnected = [&connected](const PlanJson& row) {
        const std::string via = row.contains("connectVia") ? row["connectVia"].value("provider", "") : "";
        return connected.contains(QString::fromStdString(row.value("provider", "")))
               || (!via.empty() && connected.contains(QString::fromStdString(via)));
    };
    for (const char* bucket : {"needed", "optional"}) {
        PlanJson kept = PlanJson::array();
        for (PlanJson& row : buckets[bucket]) {
            if (isConnected(row)) buckets["connected"].push_back(row);
            else kept.push_back(row);
        }
        buckets[bucket] = kept;
    }
    return PlanJson{{"buckets", buckets},
                    {"noConnectionNeeded", PlanJson::array({PlanJson{{"goalId", "local-goal-1"},
                                                                     {"note", "I can work on this from what you already told me."}}})},
                    {"derivedAt", planNow(backend)},
                    {"degraded", false}};
}

// The review plan's rows, whose schedules the updates change for the backend's life.
struct ReviewPlanState {
    explicit ReviewPlanState(LocalBackend&) {}
    PlanJson rows = PlanJson::parse(R"([
      {"goalId":"g1","goalName":"Grow the newsletter to 5,000 readers","lane":"WATCH",
       "line":"I read what your readers open and tell you what to write next.","cron":"0 8 * * 1"},
      {"goalId":"g2","goalName":"Open the second location","lane":"MACHINERY",
       "line":"I watch rents, footfall and permits near the places you shortlisted.","cron":"0 9 * * *"},
      {"goalId":"local-goal-1","goalName":"Win the market stall","lane":"WATCH","line":"","cron":"0 10 * * 2"}])");
    bool activated = false;
};

PlanJson reviewPlan(const ReviewPlanState& state)
{
    PlanJson plan{{"rows", state.rows},
                  {"moments", PlanJson::parse(R"({"morningNote":true,"contentDrafts":{"days":["Monday","Wednesday","Friday"]},
                      "weeklyReview":{"enabled":true,"goalCount":1,"day":"Monday"},"monthly":{"enabled":false,"goalCount":0},
                      "instantAlerts":true})")},
                  {"blockers", PlanJson::array()},
                  {"activated", state.activated}};
    return plan;
}

loopback::Reply plansHandOn(const loopback::Request& request)
{
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

void buildPlansArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/connection-plan"), [](const BackendArea::Call& call) {
        return planReply(200, PlanJson{{"status", "success"}, {"data", connectionPlan(call.backend)}});
    });
    area.post(QStringLiteral("/onboarding/connection-plan/ack"), [](const BackendArea::Call& call) {
        qInfo().noquote() << "[local_backend] connection plan acknowledged" << QString::fromUtf8(call.request.body);
        local_onboarding::advancePast(QStringLiteral("connection-plan"));
        return planReply(200, PlanJson{{"data", PlanJson{{"ackedAt", planNow(call.backend)}}}});
    });
    // Outside the scripted walk (which answers it itself): the team is asked.
    area.post(QStringLiteral("/onboarding/assisted-connect"), [](const BackendArea::Call& call) {
        if (local_onboarding::walkEnabled()) {
            if (std::optional<loopback::Reply> walk = local_onboarding::walkAnswer(call.request)) return *walk;
            return plansHandOn(call.request);
        }
        qInfo().noquote() << "[local_backend] assisted-connect request" << QString::fromUtf8(call.request.body);
        return planReply(200, PlanJson{{"ok", true}, {"requested", true}});
    });
    area.get(QStringLiteral("/onboarding/review-plan"), [](const BackendArea::Call& call) {
        return planReply(200, PlanJson{{"status", "success"}, {"data", reviewPlan(call.backend.store<ReviewPlanState>())}});
    });
    area.post(QStringLiteral("/onboarding/review-plan/update"), [](const BackendArea::Call& call) {
        const PlanJson body = call.body();
        const std::string goalId = body.is_object() ? body.value("goalId", "") : "";
        const std::string cron = body.is_object() ? body.value("cron", "") : "";
        qInfo().noquote() << "[local_backend] review schedule" << QString::fromStdString(goalId) << QString::fromStdString(cron);
        if (cron == "0 9 1 * *") return planReply(400, PlanJson{{"message", "I can't check a goal only once a month yet."}});
        for (PlanJson& row : call.backend.store<ReviewPlanState>().rows) {
            if (row.value("goalId", "") != goalId) continue;
            row["cron"] = cron;
            return planReply(200, PlanJson{{"ok", true}});
        }
        return planReply(404, PlanJson{{"message", "No such goal."}});
    });
    area.post(QStringLiteral("/onboarding/activate"), [](const BackendArea::Call& call) {
        qInfo().noquote() << "[local_backend] assistant activated";
        call.backend.store<ReviewPlanState>().activated = true;
        local_onboarding::advancePast(QStringLiteral("review-plan"));
        return planReply(200, PlanJson{{"data", PlanJson{{"activated", true},
                                                         {"activatedAt", planNow(call.backend)},
                                                         {"results", PlanJson{{"failed", PlanJson::parse(R"([
            {"kind":"news","id":"local-news-bakeries","reason":"The feed did not answer."},
            {"kind":"calendar","id":"local-calendar","reason":"No calendar is connected yet."}])")}}}}}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(plans, 155, buildPlansArea)
