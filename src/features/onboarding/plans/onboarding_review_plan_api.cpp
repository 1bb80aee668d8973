/*
 * Reads the review plan, changes one goal's schedule and activates the assistant over HTTP. The
 * public methods only forward to the coroutines in the anonymous namespace, which send the
 * request, turn the status codes the page reacts to into typed exceptions, and hand the reply to
 * the fromJson() readers. Those build their structs from the defaults declared in the header, so
 * absent keys leave a usable plan.
 */
#include "features/onboarding/plans/onboarding_review_plan_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

using namespace json::exact;

// A missing key, the text "true" and the number 1 all read as false.
bool reviewFlag(const Json& obj, std::string_view key)
{
    const Json* value = at(obj, key);
    return value && value->is_boolean() && value->get<bool>();
}

int reviewGoalCount(const Json& obj) { return optInt(obj, "goalCount").value_or(0); }

// An empty optional equals no number, so a failure without a status matches none of the special
// cases and is rethrown as it is.
std::optional<int> reviewStatusOf(const HttpFailure& failure) { return failure.statusCode(); }

// The engine is taken by value so that the coroutine frame shares its ownership; the request then
// doesn't depend on the client object that started it.
QCoro::Task<ReviewPlanResponse> readReviewPlan(std::shared_ptr<HttpEngine> engine)
{
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/review-plan"));
    if (!response.data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[ReviewPlanApi] unexpected GET shape: ")
                                               + plan_reply::describeShape(response);
        // Yields the default plan: no rows, no blockers, not activated, and only the instant
        // alerts on.
        co_return ReviewPlanResponse::fromJson(Json::object());
    }
    co_return ReviewPlanResponse::fromJson(plan_reply::dataOrBody(response.data));
}

QCoro::Task<void> sendReviewLine(std::shared_ptr<HttpEngine> engine, QString goalId, QString cron)
{
    Json body = Json::object();
    body["goalId"] = json::toStd(goalId);
    body["cron"] = json::toStd(cron);
    try {
        co_await engine->post(QStringLiteral("/onboarding/review-plan/update"), std::move(body));
    } catch (const HttpFailure& failure) {
        // The reply's own message is used only if the body is a map with a text under "message";
        // otherwise the fixed sentence stands in.
        if (reviewStatusOf(failure) == 400) {
            const Json reply = failure.body();
            const std::optional<QString> message = reply.is_object() ? textIf(reply, "message") : std::nullopt;
            throw ReviewPlanInvalidCronException(message.value_or(QStringLiteral("Invalid cron expression.")));
        }
        if (reviewStatusOf(failure) == 404) throw ReviewPlanGoalNotFoundException();
        throw;
    }
}

QCoro::Task<ActivateResult> sendActivate(std::shared_ptr<HttpEngine> engine)
{
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/activate"));
    } catch (const HttpFailure& failure) {
        if (reviewStatusOf(failure) == 409) throw ReviewPlanAlreadyActivatedException();
        if (reviewStatusOf(failure) == 422) {
            const Json reply = failure.body();
            // The exception is thrown even when the reply lists no blockers, so a caller must
            // expect an empty list.
            throw ReviewPlanBlockersException(reply.is_object() ? textItems(listIf(reply, "blockers")) : QStringList());
        }
        throw;
    }
    if (!response->data.is_object()) {
        // Such a reply can't name failed sources, so the list stays empty.
        ActivateResult result;
        result.activated = true;
        co_return result;
    }
    co_return ActivateResult::fromJson(plan_reply::dataOrBody(response->data));
}

} // namespace

ReviewPlanRow ReviewPlanRow::fromJson(const Json& json)
{
    ReviewPlanRow row;
    row.goalId = text(json, "goalId");
    row.goalName = text(json, "goalName");
    // The field is passed as its own fallback, which keeps the default in the struct alone; cron
    // does the same below.
    row.lane = text(json, "lane", row.lane);
    row.line = text(json, "line");
    row.cron = text(json, "cron", row.cron);
    row.strategyId = optText(json, "strategyId");
    return row;
}

ReviewMoments ReviewMoments::defaults()
{
    ReviewMoments moments;
    moments.instantAlerts = true;
    return moments;
}

// Starts with everything off, unlike defaults(). So a plan with an empty "moments" map has instant
// alerts off, while a plan without the map keeps them on.
ReviewMoments ReviewMoments::fromJson(const Json& json)
{
    ReviewMoments moments;
    moments.morningNote = reviewFlag(json, "morningNote");
    if (const Json* weekly = objectIf(json, "weeklyReview")) {
        moments.weeklyReview.day = text(*weekly, "day", moments.weeklyReview.day);
        moments.weeklyReview.enabled = reviewFlag(*weekly, "enabled");
        moments.weeklyReview.goalCount = reviewGoalCount(*weekly);
    }
    if (const Json* monthly = objectIf(json, "monthly")) {
        moments.monthly.enabled = reviewFlag(*monthly, "enabled");
        moments.monthly.goalCount = reviewGoalCount(*monthly);
    }
    if (const Json* drafts = objectIf(json, "contentDrafts")) moments.contentDraftDays = textItems(listIf(*drafts, "days"));
    moments.instantAlerts = reviewFlag(json, "instantAlerts");
    return moments;
}

ReviewPlanResponse ReviewPlanResponse::fromJson(const Json& json)
{
    ReviewPlanResponse plan;
    if (const Json* rows = listIf(json, "rows")) {
        for (const Json& row : *rows)
            if (row.is_object()) plan.rows.append(ReviewPlanRow::fromJson(row));
    }
    if (const Json* moments = objectIf(json, "moments")) plan.moments = ReviewMoments::fromJson(*moments);
    plan.blockers = textItems(listIf(json, "blockers"));
    plan.activated = reviewFlag(json, "activated");
    plan.activatedAt = optText(json, "activatedAt");
    return plan;
}

ActivateFailure ActivateFailure::fromJson(const Json& json)
{
    // The values are matched by position, so they must follow the declaration order of
    // ActivateFailure.
    return ActivateFailure{text(json, "kind"), text(json, "id"), text(json, "reason")};
}

ActivateResult ActivateResult::fromJson(const Json& json)
{
    ActivateResult result;
    result.activated = reviewFlag(json, "activated");
    result.activatedAt = text(json, "activatedAt");
    // The failures sit one level down, under "results" and then "failed"; if either is absent the
    // list stays empty.
    if (const Json* results = objectIf(json, "results")) {
        if (const Json* failed = listIf(*results, "failed")) {
            for (const Json& item : *failed)
                if (item.is_object()) result.failed.append(ActivateFailure::fromJson(item));
        }
    }
    return result;
}

// m_what is built from the member because the parameter has been moved from. This needs m_blockers
// to be declared before m_what. Blockers "a" and "b" give "ReviewPlanBlockersException: a; b".
ReviewPlanBlockersException::ReviewPlanBlockersException(QStringList blockers)
    : m_blockers(std::move(blockers))
    , m_what("ReviewPlanBlockersException: " + m_blockers.join(QStringLiteral("; ")).toStdString())
{
}

OnboardingReviewPlanApi::OnboardingReviewPlanApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    // The requests dereference the engine without a check of their own, so it must not be null.
    Q_ASSERT(m_engine);
}

QCoro::Task<ReviewPlanResponse> OnboardingReviewPlanApi::getReviewPlan() const { return readReviewPlan(m_engine); }

QCoro::Task<void> OnboardingReviewPlanApi::updateReviewLine(QString goalId, QString cron) const
{
    return sendReviewLine(m_engine, std::move(goalId), std::move(cron));
}

QCoro::Task<ActivateResult> OnboardingReviewPlanApi::activate() const { return sendActivate(m_engine); }
