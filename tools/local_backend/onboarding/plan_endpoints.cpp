// The onboarding plan pages' endpoints: the connection plan (what the assistant needs for the
// committed goals, with the accounts connected through the local sign-in moved to "connected"),
// its acknowledgement, the team's assisted requests outside the scripted walk, and the review
// plan (a check schedule per goal, the moments), its schedule updates (a monthly check is
// refused with a message) and the activation (one news and one calendar source fail to set
// up). The acknowledgement and the activation move the `--onboarding` walk past their substeps.

#include "local_backend.h"
#include "onboarding/onboarding_walk.h"

#include <QDateTime>
#include <QDebug>

#include <nlohmann/json.hpp>

namespace {

using PlanJson = nlohmann::ordered_json;

loopback::Reply planReply(int status, const PlanJson& body)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

std::string planNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(); }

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
PlanJson connectionPlan()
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
                    {"derivedAt", planNow()},
                    {"degraded", false}};
}

// The review plan's rows, whose schedules the updates change for the backend's life.
struct ReviewPlanState {
    PlanJson rows = PlanJson::parse(R"([
      {"goalId":"g1","goalName":"Grow the newsletter to 5,000 readers","lane":"WATCH",
       "line":"I read what your readers open and tell you what to write next.","cron":"0 8 * * 1"},
      {"goalId":"g2","goalName":"Open the second location","lane":"MACHINERY",
       "line":"I watch rents, footfall and permits near the places you shortlisted.","cron":"0 9 * * *"},
      {"goalId":"local-goal-1","goalName":"Win the market stall","lane":"WATCH","line":"","cron":"0 10 * * 2"}])");
    bool activated = false;
};

ReviewPlanState& reviewPlanState()
{
    static ReviewPlanState state;
    return state;
}

PlanJson reviewPlan()
{
    const ReviewPlanState& state = reviewPlanState();
    PlanJson plan{{"rows", state.rows},
                  {"moments", PlanJson::parse(R"({"morningNote":true,"contentDrafts":{"days":["Monday","Wednesday","Friday"]},
                      "weeklyReview":{"enabled":true,"goalCount":1,"day":"Monday"},"monthly":{"enabled":false,"goalCount":0},
                      "instantAlerts":true})")},
                  {"blockers", PlanJson::array()},
                  {"activated", state.activated}};
    return plan;
}

std::optional<loopback::Reply> planEndpoints(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    const bool get = request.method == QLatin1String("GET");
    const bool post = request.method == QLatin1String("POST");
    if (get && request.path == QLatin1String("/onboarding/connection-plan"))
        return planReply(200, PlanJson{{"status", "success"}, {"data", connectionPlan()}});
    if (post && request.path == QLatin1String("/onboarding/connection-plan/ack")) {
        qInfo().noquote() << "[local_backend] connection plan acknowledged" << QString::fromUtf8(request.body);
        local_onboarding::advancePast(QStringLiteral("connection-plan"));
        return planReply(200, PlanJson{{"data", PlanJson{{"ackedAt", planNow()}}}});
    }
    // Outside the scripted walk (which answers it itself): the team is asked.
    if (post && request.path == QLatin1String("/onboarding/assisted-connect") && !local_onboarding::walkEnabled()) {
        qInfo().noquote() << "[local_backend] assisted-connect request" << QString::fromUtf8(request.body);
        return planReply(200, PlanJson{{"ok", true}, {"requested", true}});
    }
    if (get && request.path == QLatin1String("/onboarding/review-plan"))
        return planReply(200, PlanJson{{"status", "success"}, {"data", reviewPlan()}});
    if (post && request.path == QLatin1String("/onboarding/review-plan/update")) {
        const PlanJson body = PlanJson::parse(request.body.toStdString(), nullptr, false);
        const std::string goalId = body.is_object() ? body.value("goalId", "") : "";
        const std::string cron = body.is_object() ? body.value("cron", "") : "";
        qInfo().noquote() << "[local_backend] review schedule" << QString::fromStdString(goalId) << QString::fromStdString(cron);
        if (cron == "0 9 1 * *") return planReply(400, PlanJson{{"message", "I can't check a goal only once a month yet."}});
        for (PlanJson& row : reviewPlanState().rows) {
            if (row.value("goalId", "") != goalId) continue;
            row["cron"] = cron;
            return planReply(200, PlanJson{{"ok", true}});
        }
        return planReply(404, PlanJson{{"message", "No such goal."}});
    }
    if (post && request.path == QLatin1String("/onboarding/activate")) {
        qInfo().noquote() << "[local_backend] assistant activated";
        reviewPlanState().activated = true;
        local_onboarding::advancePast(QStringLiteral("review-plan"));
        return planReply(200, PlanJson{{"data", PlanJson{{"activated", true},
                                                         {"activatedAt", planNow()},
                                                         {"results", PlanJson{{"failed", PlanJson::parse(R"([
            {"kind":"news","id":"local-news-bakeries","reason":"The feed did not answer."},
            {"kind":"calendar","id":"local-calendar","reason":"No calendar is connected yet."}])")}}}}}});
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(plans, planEndpoints)
