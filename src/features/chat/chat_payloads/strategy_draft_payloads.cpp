/*
 * Turns strategy-draft JSON into value records, working from the top down. A payload reader checks
 * its own required keys first, then hands its lists to readItems with the element type's fromJson,
 * and its nested objects to readers that take a null Json as nothing sent. Two outcomes are kept
 * apart: payloads and list elements give nullopt when a required key is missing, while nested
 * records fall back to their defaults. No state is shared between calls, and the results hold
 * copies of what they read, so the source Json need not outlive them.
 */
#include "features/chat/chat_payloads/strategy_draft_payloads.h"

#include "utils/json_read.h"

#include <algorithm>

using namespace json::exact;
using json::put;
using json::putIf;

namespace {

using SR = SufficiencyRating;
// The wire words of the rating, used both by the enum macro and by fromWire. A new rating needs an
// entry here, otherwise its word is read as unknown.
const json::enums::Entry<SR::Value> kRatings[] = {
    {SR::sufficient, "sufficient"},
    {SR::marginal, "marginal"},
    {SR::insufficient, "insufficient"},
    {SR::unknown, "unknown"},
};

// A nested record's value: null means absent, anything but an object is malformed.
bool nestedPresent(const Json& value, const char* what)
{
    if (value.is_null()) return false;
    // fail() throws, so a list or a number in place of the record never reaches the field reads
    // that follow this check.
    if (!value.is_object()) fail(what, "an object", value);
    return true;
}

// Bridges the two conventions for absence: optObject gives a null pointer, the nested readers
// expect a null Json. The result is a copy, so it can be passed straight on as a temporary.
Json nested(const Json& obj, const char* key)
{
    const Json* v = optObject(obj, key);
    return v ? *v : Json();
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(SufficiencyRating, kRatings)

SufficiencyRating SufficiencyRating::fromWire(const std::optional<QString>& text)
{
    // A sent "unknown", a missing rating and an unlisted word all end as unknown and cannot be
    // told apart afterwards.
    return json::enums::find(text, kRatings).value_or(unknown);
}

std::optional<ProposedActionManifest> ProposedActionManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    // Trimmed before the emptiness check, so a text of blanks only is rejected like a missing one.
    const QString prose = text(obj, "prose").trimmed();
    if (prose.isEmpty()) return std::nullopt;
    std::optional<int> score;
    // The score never decides whether the action is kept: an unusable value only leaves it empty.
    // Numbers: 7.9 gives 7, 0.4 truncates to 0 and is raised to 1, and 25 is lowered to 10.
    if (const Json* v = at(obj, "relevanceScore")) {
        std::optional<double> raw;
        if (v->is_number()) {
            raw = v->get<double>();
        } else if (v->is_string()) {
            bool ok = false;
            // Whole text or nothing: " 8 " gives 8, but "7.5" does not parse and leaves no score,
            // although the number 7.5 would give 7.
            const qlonglong n = QString::fromStdString(v->get_ref<const std::string&>()).trimmed().toLongLong(&ok);
            if (ok) raw = static_cast<double>(n);
        }
        // Clamped before the conversion, so no value is out of range.
        if (raw) score = static_cast<int>(std::clamp(std::trunc(*raw), 1.0, 10.0));
    }
    return ProposedActionManifest{prose, score};
}

ManifestCadence ManifestCadence::fromJson(const Json& value)
{
    if (!nestedPresent(value, "cadence")) return {};
    // A missing "clampedMinutes" becomes 0, the same as when the whole cadence is absent, so 0
    // also stands for no interval given.
    return ManifestCadence{text(value, "requested"), optTruncatedInt(value, "clampedMinutes").value_or(0)};
}

SufficiencyAssessment SufficiencyAssessment::fromJson(const Json& value)
{
    if (!nestedPresent(value, "sufficiency")) return {};
    return SufficiencyAssessment{SufficiencyRating::fromWire(optText(value, "rating")), text(value, "note")};
}

SufficiencyHistogram SufficiencyHistogram::fromJson(const Json& value)
{
    if (!nestedPresent(value, "sufficiencyHistogram")) return {};
    // Missing counts become 0 one by one, so a histogram with only "marginal": 2 reads as 0, 2, 0,
    // 0.
    return SufficiencyHistogram{optTruncatedInt(value, "sufficient").value_or(0), optTruncatedInt(value, "marginal").value_or(0),
                                optTruncatedInt(value, "insufficient").value_or(0),
                                optTruncatedInt(value, "unknown").value_or(0)};
}

ManifestSummary ManifestSummary::fromJson(const Json& value)
{
    if (!nestedPresent(value, "summary")) return {};
    // The total is taken as sent and not compared with the histogram; the two may disagree. A
    // summary without a histogram gets one of zeros.
    return ManifestSummary{optTruncatedInt(value, "totalStreams").value_or(0),
                           SufficiencyHistogram::fromJson(nested(value, "sufficiencyHistogram"))};
}

std::optional<ProposedSubjectManifest> ProposedSubjectManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "proposalId");
    const auto name = optText(obj, "proposedName");
    const auto category = optText(obj, "category");
    if (!id || !name || !category) return std::nullopt;
    ProposedSubjectManifest out{*id, *name, *category, optText(obj, "relationship"), optText(obj, "reasoning"), {}};
    // Copied out of obj because optObject only gives a pointer into it. Without the key the field
    // stays nullopt.
    if (const Json* identifiers = optObject(obj, "identifiers")) out.identifiers = *identifiers;
    return out;
}

std::optional<ProposedDecisionManifest> ProposedDecisionManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "proposalId");
    const auto name = optText(obj, "name");
    const auto templateKey = optText(obj, "templateKey");
    if (!id || !name || !templateKey) return std::nullopt;
    ProposedDecisionManifest out;
    out.proposalId = *id;
    out.name = *name;
    out.templateKey = *templateKey;
    out.subjectProposalIds = textItems(at(obj, "subjectProposalIds"));
    out.actions = readItems<ProposedActionManifest>(obj, "actions", &ProposedActionManifest::fromJson);
    const QStringList boundTo = textItems(at(obj, "boundTo"));
    // Keeps the rule that boundTo is never an empty list: a missing key and an empty array both
    // leave nullopt. subjectProposalIds has no such distinction and is simply empty.
    if (!boundTo.isEmpty()) out.boundTo = boundTo;
    out.priority = optText(obj, "priority");
    // The cadence and sufficiency are read only once the required keys are known to be there; when
    // absent they give default records instead of rejecting the decision.
    out.cadence = ManifestCadence::fromJson(nested(obj, "cadence"));
    out.sufficiency = SufficiencyAssessment::fromJson(nested(obj, "sufficiency"));
    out.reasoning = optText(obj, "reasoning");
    return out;
}

std::optional<AutoProvisionedInputStreamManifest> AutoProvisionedInputStreamManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    // Older servers still name the rule a mandate.
    auto derivedFrom = optText(obj, "derivedFromDecisionProposalId");
    // The old key is a fallback only: when both are sent, the decision key wins.
    if (!derivedFrom) derivedFrom = optText(obj, "derivedFromMandateProposalId");
    const auto provider = optText(obj, "provider");
    const auto observationKind = optText(obj, "observationKind");
    const auto cadenceMinutes = optTruncatedInt(obj, "cadenceMinutes");
    // The interval is required here, unlike in ManifestCadence. The test is for presence, not for
    // value, so a cadence of 0 minutes passes.
    if (!derivedFrom || !provider || !observationKind || !cadenceMinutes) return std::nullopt;
    return AutoProvisionedInputStreamManifest{*derivedFrom, *provider, *observationKind, *cadenceMinutes,
                                              SufficiencyAssessment::fromJson(nested(obj, "sufficiency"))};
}

std::optional<ProposedPlaybookAttachmentManifest> ProposedPlaybookAttachmentManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "proposalId");
    const auto tag = optText(obj, "tag");
    if (!id || !tag) return std::nullopt;
    return ProposedPlaybookAttachmentManifest{*id, *tag, optText(obj, "title"), optText(obj, "reasoning")};
}

std::optional<SpawnedRoutineManifest> SpawnedRoutineManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto type = optText(obj, "routineType");
    const auto description = optText(obj, "description");
    const auto cadence = optText(obj, "cadence");
    if (!type || !description || !cadence) return std::nullopt;
    return SpawnedRoutineManifest{*type, *description, *cadence};
}

std::optional<StrategyDraftPayloadV1> StrategyDraftPayloadV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto narrative = optText(obj, "narrative");
    const auto conversationId = optText(obj, "conversationId");
    if (!narrative || !conversationId) return std::nullopt;
    // From here on nothing rejects the payload for a missing key: optional texts stay nullopt and
    // the summary falls back to zeros.
    StrategyDraftPayloadV1 out;
    out.narrative = *narrative;
    out.conversationId = *conversationId;
    // "decisions" replaced "mandates"; the old key is read only when the new one is absent.
    const char* decisionsKey = at(obj, "decisions") ? "decisions" : "mandates";
    out.goalId = optText(obj, "goalId");
    out.goalSummary = optText(obj, "goalSummary");
    out.subjects = readItems<ProposedSubjectManifest>(obj, "subjects", &ProposedSubjectManifest::fromJson);
    // An empty "decisions" array still counts as present, so it gives no decisions even if
    // "mandates" holds some.
    out.decisions = readItems<ProposedDecisionManifest>(obj, decisionsKey, &ProposedDecisionManifest::fromJson);
    out.inputStreams = readItems<AutoProvisionedInputStreamManifest>(obj, "inputStreams",
                                                                          &AutoProvisionedInputStreamManifest::fromJson);
    out.playbookAttachments = readItems<ProposedPlaybookAttachmentManifest>(
        obj, "playbookAttachments", &ProposedPlaybookAttachmentManifest::fromJson);
    out.routines = readItems<SpawnedRoutineManifest>(obj, "routines", &SpawnedRoutineManifest::fromJson);
    out.summary = ManifestSummary::fromJson(nested(obj, "summary"));
    return out;
}

// Shared by the V2 draft's subjects, decisions and playbooks and by its attach target, so a change
// to the required keys affects all four.
std::optional<CommittedEntityRef> CommittedEntityRef::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "id");
    const auto name = optText(obj, "name");
    if (!id || !name) return std::nullopt;
    return CommittedEntityRef{*id, *name};
}

std::optional<CommittedRoutineRef> CommittedRoutineRef::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "id");
    const auto name = optText(obj, "name");
    if (!id || !name) return std::nullopt;
    // Only the id and the name are required; a missing label becomes an empty text.
    return CommittedRoutineRef{*id, *name, text(obj, "cadenceLabel")};
}

std::optional<CommittedStreamRef> CommittedStreamRef::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "id");
    const auto label = optText(obj, "label");
    if (!id || !label) return std::nullopt;
    // A missing provider becomes an empty text, for which isCalendar() is false. The interval goes
    // through optInt, not the truncating reader that the V1 manifests use.
    return CommittedStreamRef{*id, *label, text(obj, "provider"), optInt(obj, "cadenceMinutes"),
                              optText(obj, "cadenceLabel")};
}

std::optional<StrategyDraftPayloadV2> StrategyDraftPayloadV2::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto name = optText(obj, "proposedName");
    const auto narrative = optText(obj, "proposedNarrative");
    if (!name || !narrative) return std::nullopt;
    StrategyDraftPayloadV2 out;
    out.proposedName = *name;
    out.proposedNarrative = *narrative;
    out.subjects = readItems<CommittedEntityRef>(obj, "subjects", &CommittedEntityRef::fromJson);
    out.decisions = readItems<CommittedEntityRef>(obj, "decisions", &CommittedEntityRef::fromJson);
    out.routines = readItems<CommittedRoutineRef>(obj, "routines", &CommittedRoutineRef::fromJson);
    out.playbooks = readItems<CommittedEntityRef>(obj, "playbooks", &CommittedEntityRef::fromJson);
    out.streams = readItems<CommittedStreamRef>(obj, "streams", &CommittedStreamRef::fromJson);
    const Json* attach = at(obj, "attachToStrategy");
    // More lenient than nestedPresent: a value that is not an object is passed over as if no
    // target had been sent, and the draft is still read.
    if (attach && attach->is_object()) {
        out.attachToStrategy = CommittedEntityRef::fromJson(*attach);
        const Json* paused = at(*attach, "paused");
        // Read separately because CommittedEntityRef keeps only the id and the name. Only a JSON
        // true counts: the text "true" or the number 1 leaves it false, and the kind check must
        // come before get<bool>().
        out.attachTargetPaused = paused && paused->is_boolean() && paused->get<bool>();
    }
    return out;
}

StrategyDraftResolutionPayload StrategyDraftResolutionPayload::fromJson(const Json& value)
{
    // Any value that is not an object, null included, gives a record without a note instead of
    // failing.
    if (!value.is_object()) return {};
    return StrategyDraftResolutionPayload{optText(value, "refinementNote")};
}
