/*
 * Fetches the decisions plan over HTTP, commits the user's version of it, and converts both
 * between JSON and the plan structs. A read passes the reply's inner map to the response reader,
 * which hands each group and then each row to its own fromJson. On the way out a row has two
 * forms: toCommitJson for the commit, toJson for the full row. The class methods only forward to
 * two free coroutines, and the sole state they share is the engine.
 */
#include "features/onboarding/plans/onboarding_decisions_plan_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

using namespace json::exact;

// The engine comes by value, so the coroutine's frame keeps it alive across the wait even if the
// API object that started the call is destroyed.
QCoro::Task<DecisionsPlanResponse> readDecisionsPlan(std::shared_ptr<HttpEngine> engine)
{
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/decisions-plan"));
    if (!response.data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[DecisionsPlanApi] unexpected GET shape: ")
                                               + plan_reply::describeShape(response);
        co_return DecisionsPlanResponse{};
    }
    co_return DecisionsPlanResponse::fromJson(plan_reply::dataOrBody(response.data));
}

QCoro::Task<DecisionsPlanCommitResult> sendDecisionsCommit(std::shared_ptr<HttpEngine> engine, Json groups, QString judgeText)
{
    Json body = Json::object();
    body["groups"] = std::move(groups);
    body["judgeText"] = json::toStd(judgeText);
    // Declared outside the try block because the reply is still needed after it; it is always set
    // past that point, since both catch paths throw.
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/decisions-plan/commit"), std::move(body));
    } catch (const HttpFailure& failure) {
        // Only 409 changes type, so a caller can tell "already committed" from a real failure. The
        // bare throw passes on the original exception with its status.
        if (failure.statusCode() == 409) throw DecisionsPlanConflictException();
        throw;
    }
    // The post has succeeded by now, so an unreadable body is no error: the caller gets an empty
    // committedAt, no ids and zero counts.
    if (!response->data.is_object()) co_return DecisionsPlanCommitResult{};
    co_return DecisionsPlanCommitResult::fromJson(plan_reply::dataOrBody(response->data));
}

} // namespace

DecisionRowDto DecisionRowDto::fromJson(const Json& json)
{
    DecisionRowDto row;
    row.rowKey = text(json, "rowKey");
    row.condition = text(json, "condition");
    // The member's own initial value is passed as the fallback, so a row sent without a severity
    // stays "routine".
    row.severity = text(json, "severity", row.severity);
    row.streams = strictTextList(json, "streams");
    row.actions = strictTextList(json, "actions");
    // A row counts as ticked and editable unless the reply says otherwise, so the user opts out of
    // rules rather than in.
    row.ticked = optBool(json, "ticked").value_or(true);
    row.editable = optBool(json, "editable").value_or(true);
    return row;
}

Json DecisionRowDto::toCommitJson() const
{
    Json out = Json::object();
    out["rowKey"] = json::toStd(rowKey);
    out["ticked"] = ticked;
    // An untouched row goes out as its key and tick alone, for instance {"rowKey": "r1", "ticked":
    // false}. Once edited, it carries both condition and actions, even if just one of them
    // changed.
    if (edited) {
        out["condition"] = json::toStd(condition);
        Json list = Json::array();
        for (const QString& action : actions) list.push_back(json::toStd(action));
        out["actions"] = std::move(list);
    }
    return out;
}

Json DecisionRowDto::toJson() const
{
    Json out = Json::object();
    out["rowKey"] = json::toStd(rowKey);
    out["condition"] = json::toStd(condition);
    out["severity"] = json::toStd(severity);
    out["streams"] = json::fromStringList(streams);
    out["actions"] = json::fromStringList(actions);
    out["ticked"] = ticked;
    out["editable"] = editable;
    return out;
}

DecisionGroupDto DecisionGroupDto::fromJson(const Json& json)
{
    DecisionGroupDto group;
    group.key = text(json, "key");
    group.title = text(json, "title");
    group.rows = recordList<DecisionRowDto>(json, "rows", &DecisionRowDto::fromJson);
    return group;
}

Json DecisionGroupDto::toJson() const
{
    Json out = Json::object();
    out["key"] = json::toStd(key);
    out["title"] = json::toStd(title);
    Json list = Json::array();
    for (const DecisionRowDto& row : rows) list.push_back(row.toJson());
    out["rows"] = std::move(list);
    return out;
}

int DecisionGroupDto::tickedCount() const
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const DecisionRowDto& row) { return row.ticked; }));
}

DecisionsPlanResponse DecisionsPlanResponse::fromJson(const Json& json)
{
    DecisionsPlanResponse plan;
    // Without a floor the label and items stay empty, which the page controller takes as nothing
    // to show.
    if (const Json* floor = optObject(json, "floor")) {
        plan.floorLabel = text(*floor, "label");
        plan.floorItems = strictTextList(*floor, "items");
    }
    plan.groups = recordList<DecisionGroupDto>(json, "groups", &DecisionGroupDto::fromJson);
    plan.judgeText = text(json, "judgeText");
    plan.committedAt = optText(json, "committedAt");
    plan.degraded = optBool(json, "degraded").value_or(false);
    plan.degradedReason = optText(json, "degradedReason");
    plan.generating = optBool(json, "generating").value_or(false);
    return plan;
}

int DecisionsPlanResponse::tickedRowCount() const
{
    int count = 0;
    // Groups with 2, 0 and 3 ticked rows give 5; a plan without groups gives 0.
    for (const DecisionGroupDto& group : groups) count += group.tickedCount();
    return count;
}

DecisionsPlanCommitResult DecisionsPlanCommitResult::fromJson(const Json& json)
{
    DecisionsPlanCommitResult result;
    result.committedAt = text(json, "committedAt");
    result.decisionIds = strictTextList(json, "decisionIds");
    result.minted = optTruncatedInt(json, "minted").value_or(0);
    result.skipped = optTruncatedInt(json, "skipped").value_or(0);
    return result;
}

OnboardingDecisionsPlanApi::OnboardingDecisionsPlanApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    Q_ASSERT(m_engine);
}

QCoro::Task<DecisionsPlanResponse> OnboardingDecisionsPlanApi::getDecisionsPlan() const { return readDecisionsPlan(m_engine); }

QCoro::Task<DecisionsPlanCommitResult> OnboardingDecisionsPlanApi::commitDecisionsPlan(Json groups, QString judgeText) const
{
    return sendDecisionsCommit(m_engine, std::move(groups), std::move(judgeText));
}
