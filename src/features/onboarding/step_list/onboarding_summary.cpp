/*
 * Converts the onboarding summary between JSON and its records. Reading first picks the object
 * that holds the fields, then has the steps and the supporter card read by their own fromJson; the
 * steps must come before the counts, because a missing count is tallied from them. Writing follows
 * the same nesting but puts the fields at the top level, without a "data" wrapper.
 */
#include "features/onboarding/step_list/onboarding_summary.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>

using namespace json::exact;

namespace step_list {

namespace {

// Keeps an unknown duration apart from a zero one: absent becomes null, while 0 stays 0.
Json summaryMsOrNull(const std::optional<qint64>& ms) { return ms ? Json(*ms) : Json(nullptr); }

int countIn(const QList<OnboardingStepSummary>& steps, OnboardingStepState::Value state)
{
    return int(std::count_if(steps.begin(), steps.end(), [state](const OnboardingStepSummary& s) { return s.status == state; }));
}

} // namespace

OnboardingStepSummary OnboardingStepSummary::fromJson(const Json& json)
{
    OnboardingStepSummary s;
    const std::optional<QString> stepId = optText(json, "stepId");
    const std::optional<QString> id = optText(json, "id");
    // A "stepId" that is present wins even when it is empty; "id" counts only when the first key
    // is absent, and with neither the id is empty.
    s.stepId = stepId ? *stepId : id.value_or(QString());
    s.title = text(json, "title");
    s.status = OnboardingStepState::fromJson(optText(json, "status"));
    s.message = optText(json, "message");
    s.durationMs = optInteger(json, "durationMs");
    return s;
}

Json OnboardingStepSummary::toJson() const
{
    Json out = Json::object();
    // The id is written under "stepId" even if it was read from "id"; fromJson accepts both, so
    // the value survives a round trip.
    out["stepId"] = stepId.toStdString();
    out["title"] = title.toStdString();
    out["status"] = status.toJson().toStdString();
    out["message"] = json::textOrNull(message);
    out["durationMs"] = summaryMsOrNull(durationMs);
    return out;
}

SupporterCardSummary SupporterCardSummary::fromJson(const Json& json)
{
    SupporterCardSummary c;
    c.cardId = text(json, "cardId");
    c.supportLink = text(json, "supportLink");
    c.qrCodeDataUrl = optText(json, "qrCodeDataUrl");
    return c;
}

Json SupporterCardSummary::toJson() const
{
    Json out = Json::object();
    out["cardId"] = cardId.toStdString();
    out["supportLink"] = supportLink.toStdString();
    out["qrCodeDataUrl"] = json::textOrNull(qrCodeDataUrl);
    return out;
}

OnboardingSummary OnboardingSummary::fromJson(const Json& json)
{
    const Json* inner = optObject(json, "data");
    // Both names refer into the caller's json, so nothing is copied. Once "data" is chosen, fields
    // that sit beside it are not read.
    const Json& source = inner ? *inner : json;
    OnboardingSummary s;
    s.steps = optMapList<OnboardingStepSummary>(source, "steps", &OnboardingStepSummary::fromJson)
                  .value_or(QList<OnboardingStepSummary>());
    // A sent count wins even if the steps disagree. With two completed steps out of three, a
    // missing "completedCount" becomes 2, but a sent 5 stays 5. The fallback is computed either
    // way, at the cost of one pass over the list.
    s.completedCount = optInt(source, "completedCount").value_or(countIn(s.steps, OnboardingStepState::completed));
    s.skippedCount = optInt(source, "skippedCount").value_or(countIn(s.steps, OnboardingStepState::skipped));
    s.failedCount = optInt(source, "failedCount").value_or(countIn(s.steps, OnboardingStepState::failed));
    // The fallback total takes in pending steps too, so it can exceed the sum of the three counts
    // above.
    s.totalCount = optInt(source, "totalCount").value_or(int(s.steps.size()));
    s.totalDurationMs = optInteger(source, "totalDurationMs");
    s.startedAt = isoTimeIfValid(source, "startedAt");
    s.completedAt = isoTimeIfValid(source, "completedAt");
    if (const Json* card = optObject(source, "supporterCard")) s.supporterCard = SupporterCardSummary::fromJson(*card);
    return s;
}

Json OnboardingSummary::toJson() const
{
    Json out = Json::object();
    Json list = Json::array();
    for (const OnboardingStepSummary& step : steps) list.push_back(step.toJson());
    out["steps"] = std::move(list);
    out["completedCount"] = completedCount;
    out["skippedCount"] = skippedCount;
    out["failedCount"] = failedCount;
    out["totalCount"] = totalCount;
    out["totalDurationMs"] = summaryMsOrNull(totalDurationMs);
    out["startedAt"] = isoTimeOrNull(startedAt);
    out["completedAt"] = isoTimeOrNull(completedAt);
    out["supporterCard"] = supporterCard ? supporterCard->toJson() : Json(nullptr);
    return out;
}

} // namespace step_list
