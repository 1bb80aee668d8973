/*
 * Converts the step-list configuration and the user's progress between JSON and records, in both
 * directions. Nested records are read through their own fromJson and written through their own
 * toJson, and state words pass through three lookup tables shared by readers and writers. A
 * progress reply can carry the same step in several shapes, so OnboardingStatus::fromJson merges
 * them into one list in a fixed order: "stepStatuses" first, then single status keys for steps
 * still lacking an entry, then substep maps laid over the result. The lookups and counts at the
 * end work on that merged list.
 */
#include "features/onboarding/step_list/step_list_records.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>

using namespace json::exact;

namespace step_list {

namespace {

// Each row ties a value to its wire word. Readers upper-case the received word before the lookup,
// so a wire word added to these tables must be upper-case or it will not be found.
const json::enums::Entry<OnboardingStepType::Value> kStepListStepTypes[] = {
    {OnboardingStepType::manual, "MANUAL", "manual"},
    {OnboardingStepType::automated, "AUTOMATED", "automated"},
};
const json::enums::Entry<OnboardingState::Value> kStepListOverallStates[] = {
    {OnboardingState::notStarted, "NOT_STARTED", "notStarted"},
    {OnboardingState::inProgress, "IN_PROGRESS", "inProgress"},
    {OnboardingState::completed, "COMPLETED", "completed"},
    {OnboardingState::failed, "FAILED", "failed"},
};
const json::enums::Entry<OnboardingStepState::Value> kStepListStepStates[] = {
    {OnboardingStepState::pending, "PENDING", "pending"},
    {OnboardingStepState::inProgress, "IN_PROGRESS", "inProgress"},
    {OnboardingStepState::completed, "COMPLETED", "completed"},
    {OnboardingStepState::failed, "FAILED", "failed"},
    {OnboardingStepState::skipped, "SKIPPED", "skipped"},
};

// None stays none, which lets the lookup miss and the caller's value_or choose the fallback state.
// "in_progress" becomes "IN_PROGRESS" and matches.
std::optional<QString> upperWord(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    return text->toUpper();
}

// A state word under key: text or absent (null too); another kind fails.
OnboardingStepState stepStateAt(const Json& obj, std::string_view key)
{
    return OnboardingStepState::fromJson(optText(obj, key));
}

} // namespace

// An invalid QDateTime is written as null too, just like an absent one, so no empty time text
// reaches the reply's reader.
Json isoTimeOrNull(const std::optional<QDateTime>& time)
{
    return time && time->isValid() ? Json(json::isoString(*time).toStdString()) : Json(nullptr);
}

MORVANE_WIRE_ENUM_IMPL(OnboardingStepType, kStepListStepTypes)
MORVANE_WIRE_ENUM_IMPL(OnboardingState, kStepListOverallStates)
MORVANE_WIRE_ENUM_IMPL(OnboardingStepState, kStepListStepStates)

OnboardingStepType OnboardingStepType::fromJson(const std::optional<QString>& text)
{
    return json::enums::find(upperWord(text), kStepListStepTypes).value_or(manual);
}

OnboardingState OnboardingState::fromJson(const std::optional<QString>& text)
{
    return json::enums::find(upperWord(text), kStepListOverallStates).value_or(notStarted);
}

OnboardingStepState OnboardingStepState::fromJson(const std::optional<QString>& text)
{
    return json::enums::find(upperWord(text), kStepListStepStates).value_or(pending);
}

OnboardingSubstep OnboardingSubstep::fromJson(const Json& json)
{
    OnboardingSubstep s;
    s.id = text(json, "id");
    s.parentStepId = text(json, "parentStepId");
    // A missing "order" reads as 0, which puts the entry level with others at 0 and ahead of those
    // with positive orders.
    s.order = optInt(json, "order").value_or(0);
    s.title = text(json, "title");
    s.description = optText(json, "description");
    return s;
}

Json OnboardingSubstep::toJson() const
{
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["parentStepId"] = parentStepId.toStdString();
    out["order"] = order;
    out["title"] = title.toStdString();
    out["description"] = json::textOrNull(description);
    return out;
}

OnboardingStep OnboardingStep::fromJson(const Json& json)
{
    OnboardingStep s;
    s.id = text(json, "id");
    s.order = optInt(json, "order").value_or(0);
    s.title = text(json, "title");
    s.description = optText(json, "description");
    s.icon = optText(json, "icon");
    s.type = OnboardingStepType::fromJson(optText(json, "type"));
    s.dependsOn = strictTextList(json, "dependsOn");
    s.requiresUserInput = optBool(json, "requiresUserInput").value_or(false);
    s.canSkip = optBool(json, "canSkip").value_or(false);
    s.hasSubsteps = optBool(json, "hasSubsteps").value_or(false);
    // Each element goes through OnboardingSubstep::fromJson, so one substep that fails to read
    // fails the whole step. A missing list becomes an empty one. hasSubsteps is read on its own
    // and is not derived from this list, so the two can disagree.
    s.substeps = optMapList<OnboardingSubstep>(json, "substeps", &OnboardingSubstep::fromJson).value_or(QList<OnboardingSubstep>());
    return s;
}

Json OnboardingStep::toJson() const
{
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["order"] = order;
    out["title"] = title.toStdString();
    out["description"] = json::textOrNull(description);
    out["icon"] = json::textOrNull(icon);
    out["type"] = type.toJson().toStdString();
    out["dependsOn"] = json::fromStringList(dependsOn);
    out["requiresUserInput"] = requiresUserInput;
    out["canSkip"] = canSkip;
    out["hasSubsteps"] = hasSubsteps;
    Json list = Json::array();
    for (const OnboardingSubstep& substep : substeps) list.push_back(substep.toJson());
    out["substeps"] = std::move(list);
    return out;
}

OnboardingConfig OnboardingConfig::fromJson(const Json& json)
{
    OnboardingConfig c;
    // The member's initial value is handed in as the fallback, which keeps the default version in
    // one place, the struct.
    c.version = text(json, "version", c.version);
    c.steps = optMapList<OnboardingStep>(json, "steps", &OnboardingStep::fromJson).value_or(QList<OnboardingStep>());
    return c;
}

Json OnboardingConfig::toJson() const
{
    Json out = Json::object();
    out["version"] = version.toStdString();
    Json list = Json::array();
    for (const OnboardingStep& step : steps) list.push_back(step.toJson());
    out["steps"] = std::move(list);
    return out;
}

QList<OnboardingStep> OnboardingConfig::sortedSteps() const
{
    // Sorting works on a copy, so steps keeps the order that toJson writes. With A at order 2 and
    // B and C both at 1, the result is B, C, A; an unstable sort could swap B and C.
    QList<OnboardingStep> out = steps;
    std::stable_sort(out.begin(), out.end(), [](const OnboardingStep& a, const OnboardingStep& b) { return a.order < b.order; });
    return out;
}

// Searches the unsorted list from the front and returns a copy, so changing the result leaves the
// configuration as it was. An unknown id gives none.
std::optional<OnboardingStep> OnboardingConfig::getStepById(const QString& id) const
{
    for (const OnboardingStep& step : steps)
        if (step.id == id) return step;
    return std::nullopt;
}

StepStatus StepStatus::fromJson(const Json& json)
{
    StepStatus s;
    s.status = stepStateAt(json, "status");
    s.message = optText(json, "message");
    s.error = optText(json, "error");
    s.startedAt = isoTimeIfValid(json, "startedAt");
    s.completedAt = isoTimeIfValid(json, "completedAt");
    return s;
}

Json StepStatus::toJson() const
{
    Json out = Json::object();
    out["status"] = status.toJson().toStdString();
    out["message"] = json::textOrNull(message);
    out["error"] = json::textOrNull(error);
    out["startedAt"] = isoTimeOrNull(startedAt);
    out["completedAt"] = isoTimeOrNull(completedAt);
    return out;
}

// One shared instance, built on first use and kept until the program ends. That lifetime is what
// allows getStepStatus to return a reference even for a step without an entry.
const StepStatus& StepStatus::defaultStatus()
{
    static const StepStatus pendingStatus;
    return pendingStatus;
}

namespace {

struct LegacyStatusKey {
    const char* key;
    const char* stepId;
};
// Pairs a top-level status key with the step id it stands for. The id is spelled out because it
// can't always be had by cutting off "Status": "newsFeedsStatus" belongs to "news_feeds".
constexpr LegacyStatusKey kLegacyStatusKeys[] = {
    {"introductionStatus", "introduction"}, {"researchStatus", "research"},   {"twitterStatus", "twitter"},
    {"narrativeStatus", "narrative"},       {"promptsStatus", "prompts"},     {"discoveryStatus", "discovery"},
    {"keywordsStatus", "keywords"},         {"newsFeedsStatus", "news_feeds"}, {"calendarStatus", "calendar"},
    {"whatsappStatus", "whatsapp"},         {"goalsStatus", "goals"},
};
// Here the key of the substep map is also the step id, so one word serves both for finding the map
// and for finding the entry.
constexpr const char* kLegacySubstepMaps[] = {"research", "twitter", "discovery"};

// Position of the first entry with this id, or -1. fromJson uses it to keep ids from the later
// sources from being appended twice.
qsizetype entryIndex(const QList<QPair<QString, StepStatus>>& entries, const QString& id)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].first == id) return i;
    return -1;
}

} // namespace

OnboardingStatus OnboardingStatus::fromJson(const Json& json)
{
    // Everything below reads from source, the inner map when there is one and the reply itself
    // otherwise; the user id and overall status come from there as well.
    const Json* inner = optObject(json, "data");
    const Json& source = inner ? *inner : json;
    OnboardingStatus s;
    if (const Json* statuses = optObject(source, "stepStatuses")) {
        for (auto it = statuses->begin(); it != statuses->end(); ++it) {
            const QString id = QString::fromStdString(it.key());
            // An entry may be a full status record or just a state word: "research": "COMPLETED"
            // gives a completed status with nothing else set. Entries of other kinds, null
            // included, are passed over without failing the read.
            if (it.value().is_object()) {
                s.stepStatuses.append({id, StepStatus::fromJson(it.value())});
            } else if (it.value().is_string()) {
                StepStatus status;
                status.status = OnboardingStepState::fromJson(QString::fromStdString(it.value().get<std::string>()));
                s.stepStatuses.append({id, status});
            }
        }
    }
    if (source.is_object()) {
        for (const LegacyStatusKey& legacy : kLegacyStatusKeys) {
            // Without this test each absent key would read as pending and add an entry, and toJson
            // would then write steps the reply never named. A key that is present but null does
            // add a pending entry.
            if (!source.contains(legacy.key)) continue;
            const QString id = QString::fromLatin1(legacy.stepId);
            // An entry from "stepStatuses" wins because it can hold a message, an error and times,
            // while this key has only a state word. With "research" completed there, a
            // "researchStatus" of "PENDING" changes nothing.
            if (entryIndex(s.stepStatuses, id) >= 0) continue;
            StepStatus status;
            status.status = stepStateAt(source, legacy.key);
            s.stepStatuses.append({id, status});
        }
        for (const char* key : kLegacySubstepMaps) {
            const auto found = source.find(key);
            // A key holding something other than a map is ignored here, and so are elements
            // without a textual "status" below. One odd substep therefore costs only itself and
            // not the whole reply.
            if (found == source.end() || !found->is_object()) continue;
            QList<SubstepStatus> substeps;
            for (auto it = found->begin(); it != found->end(); ++it) {
                const Json& entry = it.value();
                if (!entry.is_object()) continue;
                const auto word = entry.find("status");
                if (word == entry.end() || !word->is_string()) continue;
                SubstepStatus substep;
                substep.id = QString::fromStdString(it.key());
                substep.status = OnboardingStepState::fromJson(QString::fromStdString(word->get<std::string>()));
                substep.title = textIf(entry, "title");
                substep.error = textIf(entry, "error");
                substeps.append(substep);
            }
            // With no usable substep the step is left alone; going on would append a pending entry
            // for a step that may have none.
            if (substeps.isEmpty()) continue;
            const QString id = QString::fromLatin1(key);
            const qsizetype index = entryIndex(s.stepStatuses, id);
            // Keeps the state, message and times already read and replaces only the substeps. If
            // "twitter" has no entry yet, a map with one completed substep appends a pending
            // "twitter" holding that substep: the step's own state is not worked out from its
            // substeps.
            StepStatus copy = index >= 0 ? s.stepStatuses[index].second : StepStatus::defaultStatus();
            copy.substeps = substeps;
            if (index >= 0) s.stepStatuses[index].second = copy;
            else s.stepStatuses.append({id, copy});
        }
    }
    s.userId = optText(source, "userId");
    s.overallStatus = OnboardingState::fromJson(optText(source, "overallStatus"));
    s.currentStepId = optText(source, "currentStepId");
    return s;
}

Json OnboardingStatus::toJson() const
{
    Json out = Json::object();
    out["userId"] = json::textOrNull(userId);
    out["overallStatus"] = overallStatus.toJson().toStdString();
    Json map = Json::object();
    // Ids are expected to be unique, as fromJson leaves them. Were an id listed twice, the later
    // entry would overwrite the earlier one here, while getStepStatus returns the earlier.
    for (const auto& [id, status] : stepStatuses) map[id.toStdString()] = status.toJson();
    out["stepStatuses"] = std::move(map);
    out["currentStepId"] = json::textOrNull(currentStepId);
    return out;
}

// The reference points into stepStatuses or at the shared default. Copy the status if the list may
// change or the record may go away while it is in use.
const StepStatus& OnboardingStatus::getStepStatus(const QString& stepId) const
{
    for (const auto& entry : stepStatuses)
        if (entry.first == stepId) return entry.second;
    return StepStatus::defaultStatus();
}

bool OnboardingStatus::hasInProgressStep() const
{
    return std::any_of(stepStatuses.begin(), stepStatuses.end(),
                       [](const auto& entry) { return entry.second.status == OnboardingStepState::inProgress; });
}

int OnboardingStatus::completedCount() const
{
    return int(std::count_if(stepStatuses.begin(), stepStatuses.end(), [](const auto& entry) {
        // A skipped step counts as done, a failed one does not, although isTerminal() holds for
        // both. Entries completed, skipped, failed and pending give 2.
        return entry.second.status == OnboardingStepState::completed || entry.second.status == OnboardingStepState::skipped;
    }));
}

} // namespace step_list
