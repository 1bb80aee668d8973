#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"

#include "utils/json_read.h"

using namespace json::exact;
using json::put;
using json::putIf;

namespace {

// The fields every proposal payload of these families shares.
template<typename Spec>
struct CommonPayload {
    Spec spec;
    QString proposalIndexId;
    std::optional<QString> disposition;
    std::optional<QString> reasoning;
    QList<ProposalAmbiguity> ambiguities;
};

template<typename Spec>
std::optional<CommonPayload<Spec>> readCommon(const Json& obj)
{
    const Json* spec = at(obj, "spec");
    const std::optional<QString> indexId = optText(obj, "proposalIndexId");
    if (!spec || !spec->is_object() || !indexId) return std::nullopt;
    std::optional<Spec> parsed = Spec::fromJson(*spec);
    if (!parsed) return std::nullopt;
    CommonPayload<Spec> out{std::move(*parsed), *indexId, {}, {}, {}};
    out.ambiguities = readItems<ProposalAmbiguity>(obj, "ambiguities", &ProposalAmbiguity::fromJson);
    out.disposition = optText(obj, "disposition");
    out.reasoning = optText(obj, "reasoning");
    return out;
}

} // namespace

std::optional<ProposalAmbiguity> ProposalAmbiguity::fromJson(const Json& obj)
{
    std::optional<QString> fieldName = optText(obj, "field");
    std::optional<QString> question = optText(obj, "question");
    if (!fieldName || !question) return std::nullopt;
    return ProposalAmbiguity{*fieldName, *question, optText(obj, "suggestion")};
}

// --- Routine ---

std::optional<RoutineProposalSpecV1> RoutineProposalSpecV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto name = optText(obj, "name");
    const auto action = optText(obj, "action");
    const auto cron = optText(obj, "clockCron");
    if (!name || !action || !cron) return std::nullopt;
    return RoutineProposalSpecV1{*name, text(obj, "intent"), *action, *cron, text(obj, "timezone"),
                                 text(obj, "cadenceLabel")};
}

Json RoutineProposalSpecV1::toJson() const
{
    Json out = Json::object();
    put(out, "name", name);
    put(out, "intent", intent);
    put(out, "action", action);
    put(out, "clockCron", clockCron);
    put(out, "timezone", timezone);
    put(out, "cadenceLabel", cadenceLabel);
    return out;
}

RoutineProposalSpecV1 RoutineProposalSpecV1::copyWith(const QString& newName, const QString& newAction) const
{
    RoutineProposalSpecV1 out = *this;
    out.name = newName;
    out.action = newAction;
    return out;
}

std::optional<RoutineProposalPayloadV1> RoutineProposalPayloadV1::fromJson(const Json& obj)
{
    auto common = readCommon<RoutineProposalSpecV1>(obj);
    if (!common) return std::nullopt;
    RoutineProposalPayloadV1 out;
    out.spec = std::move(common->spec);
    out.proposalIndexId = common->proposalIndexId;
    out.disposition = common->disposition == kAdjustExisting ? kAdjustExisting : kCreate;
    out.reasoning = common->reasoning;
    out.ambiguities = std::move(common->ambiguities);
    out.existingRoutineId = optText(obj, "existingRoutineId");
    out.existingRoutineName = optText(obj, "existingRoutineName");
    out.adjustmentNote = optText(obj, "adjustmentNote");
    return out;
}

// --- Sequence ---

std::optional<SequenceProposalStepV1> SequenceProposalStepV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    SequenceProposalStepV1 out;
    out.order = optInt(obj, "order").value_or(0);
    out.offsetDays = optInt(obj, "offsetDays").value_or(0);
    out.offsetHours = optInt(obj, "offsetHours").value_or(0);
    out.offsetMinutes = optInt(obj, "offsetMinutes").value_or(0);
    out.channel = text(obj, "channel");
    out.brief = text(obj, "brief");
    out.cadenceLabel = text(obj, "cadenceLabel");
    return out;
}

Json SequenceProposalStepV1::toJson() const
{
    Json out = Json::object();
    out["order"] = order;
    out["offsetDays"] = offsetDays;
    out["offsetHours"] = offsetHours;
    out["offsetMinutes"] = offsetMinutes;
    put(out, "channel", channel);
    put(out, "brief", brief);
    put(out, "cadenceLabel", cadenceLabel);
    return out;
}

std::optional<SequenceProposalSpecV1> SequenceProposalSpecV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto name = optText(obj, "name");
    if (!name) return std::nullopt;
    SequenceProposalSpecV1 out;
    out.name = *name;
    out.steps = readItems<SequenceProposalStepV1>(obj, "steps", &SequenceProposalStepV1::fromJson);
    if (const Json* ids = listIf(obj, "enrollContactIds")) {
        // Ids may arrive as numbers; each element is taken in its text form. A null is no contact.
        for (const Json& id : *ids) {
            if (!id.is_null()) out.enrollContactIds.append(json::toText(id));
        }
    }
    out.description = optText(obj, "description");
    out.stopOnReply = optBool(obj, "stopOnReply").value_or(false);
    out.maxSteps = optInt(obj, "maxSteps");
    return out;
}

Json SequenceProposalSpecV1::toJson() const
{
    Json out = Json::object();
    put(out, "name", name);
    putIf(out, "description", description);
    Json stepList = Json::array();
    for (const auto& step : steps) stepList.push_back(step.toJson());
    out["steps"] = std::move(stepList);
    out["stopOnReply"] = stopOnReply;
    putIf(out, "maxSteps", maxSteps);
    out["enrollContactIds"] = json::fromStringList(enrollContactIds);
    return out;
}

SequenceProposalSpecV1 SequenceProposalSpecV1::copyWith(const QString& newName) const
{
    SequenceProposalSpecV1 out = *this;
    out.name = newName;
    return out;
}

std::optional<SequenceProposalPayloadV1> SequenceProposalPayloadV1::fromJson(const Json& obj)
{
    auto common = readCommon<SequenceProposalSpecV1>(obj);
    if (!common) return std::nullopt;
    return SequenceProposalPayloadV1{std::move(common->spec), common->proposalIndexId, common->disposition,
                                     common->reasoning, std::move(common->ambiguities)};
}

// --- Project ---

std::optional<ProjectProposalMemberLink> ProjectProposalMemberLink::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto kind = optText(obj, "memberKind");
    const auto id = optText(obj, "memberId");
    const auto name = optText(obj, "memberName");
    if (!kind || !id || !name) return std::nullopt;
    return ProjectProposalMemberLink{*kind, *id, *name, optText(obj, "role")};
}

Json ProjectProposalMemberLink::toJson() const
{
    Json out = Json::object();
    put(out, "memberKind", memberKind);
    put(out, "memberId", memberId);
    put(out, "memberName", memberName);
    putIf(out, "role", role);
    return out;
}

std::optional<ProjectProposalSpec> ProjectProposalSpec::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto name = optText(obj, "name");
    if (!name) return std::nullopt;
    ProjectProposalSpec out;
    out.name = *name;
    out.initialMemberLinks
        = readItems<ProjectProposalMemberLink>(obj, "initialMemberLinks", &ProjectProposalMemberLink::fromJson);
    out.brief = optText(obj, "brief");
    out.targetDate = optText(obj, "targetDate");
    return out;
}

Json ProjectProposalSpec::toJson() const
{
    Json out = Json::object();
    put(out, "name", name);
    putIf(out, "brief", brief);
    putIf(out, "targetDate", targetDate);
    Json links = Json::array();
    for (const auto& link : initialMemberLinks) links.push_back(link.toJson());
    out["initialMemberLinks"] = std::move(links);
    return out;
}

ProjectProposalSpec ProjectProposalSpec::copyWith(const QString& newName) const
{
    ProjectProposalSpec out = *this;
    out.name = newName;
    return out;
}

std::optional<ProjectProposalPayloadV1> ProjectProposalPayloadV1::fromJson(const Json& obj)
{
    auto common = readCommon<ProjectProposalSpec>(obj);
    if (!common) return std::nullopt;
    return ProjectProposalPayloadV1{std::move(common->spec), common->proposalIndexId, common->disposition,
                                    common->reasoning, std::move(common->ambiguities)};
}
