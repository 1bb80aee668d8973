/*
 * Reads the strategy draft payloads, in two versions, and the answer to a draft. Each record has
 * its own fromJson, and the top-level ones build their lists by passing those readers to
 * objectElements. A list element that lacks a required key gives nullopt and is dropped, while a
 * value of the wrong kind under a strictly read key throws and ends the whole read. Nested single
 * records are never dropped: an absent one takes its defaults.
 */
#include "models/chat_payloads/strategy_draft_payloads.h"

#include "models/chat_payloads/payload_json.h"

#include <algorithm>

using namespace payload_json;

namespace {

using SR = SufficiencyRating;
// Each row gives the value, its member name for log lines and its wire text. The generated methods
// and fromWire share this table, so a new rating needs a row here.
const wire_enum::Entry<SR::Value> kRatings[] = {
    {SR::sufficient, "sufficient", "sufficient"},
    {SR::marginal, "marginal", "marginal"},
    {SR::insufficient, "insufficient", "insufficient"},
    {SR::unknown, "unknown", "unknown"},
};

// A nested record's value: null means absent, anything but an object is malformed.
bool nestedPresent(const Json& value, const char* what)
{
    if (value.is_null()) return false;
    if (!value.is_object()) fail(what, "an object", value);
    return true;
}

// Returns a copy, or a null Json when the key is absent. The null is what nestedPresent takes as
// absent, so the record readers below can be called without a test first.
Json nested(const Json& obj, const char* key)
{
    const Json* v = optObject(obj, key);
    return v ? *v : Json();
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(SufficiencyRating, kRatings)

SufficiencyRating SufficiencyRating::fromWire(const std::optional<QString>& text)
{
    // The match is exact, so "Sufficient" with a capital reads as unknown, as does an absent
    // rating.
    return wire_enum::find(text, kRatings).value_or(unknown);
}

std::optional<ProposedActionManifest> ProposedActionManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const QString prose = text(obj, "prose").trimmed();
    // An action is nothing without its prose, so missing or blank prose drops it from the list.
    if (prose.isEmpty()) return std::nullopt;
    std::optional<int> score;
    // Lenient, unlike most keys here: a value of an unusable kind leaves the score unset instead
    // of failing the payload.
    if (const Json* v = field(obj, "relevanceScore")) {
        std::optional<double> raw;
        if (v->is_number()) {
            raw = v->get<double>();
        } else if (v->is_string()) {
            bool ok = false;
            // Text must be a whole number: " 7 " gives 7, but "7.5" does not parse and leaves no
            // score.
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
    // Minutes lose their fraction, so 14.8 reads as 14; a missing count gives 0, which cannot be
    // told from a sent 0.
    return ManifestCadence{text(value, "requested"), optTruncated(value, "clampedMinutes").value_or(0)};
}

SufficiencyAssessment SufficiencyAssessment::fromJson(const Json& value)
{
    if (!nestedPresent(value, "sufficiency")) return {};
    return SufficiencyAssessment{SufficiencyRating::fromWire(optText(value, "rating")), text(value, "note")};
}

SufficiencyHistogram SufficiencyHistogram::fromJson(const Json& value)
{
    if (!nestedPresent(value, "sufficiencyHistogram")) return {};
    // The counts are read independently, so one missing count becomes 0 without affecting the
    // others.
    return SufficiencyHistogram{optTruncated(value, "sufficient").value_or(0), optTruncated(value, "marginal").value_or(0),
                                optTruncated(value, "insufficient").value_or(0),
                                optTruncated(value, "unknown").value_or(0)};
}

ManifestSummary ManifestSummary::fromJson(const Json& value)
{
    if (!nestedPresent(value, "summary")) return {};
    // The total is taken as sent and is not compared with the sum of the histogram.
    return ManifestSummary{optTruncated(value, "totalStreams").value_or(0),
                           SufficiencyHistogram::fromJson(nested(value, "sufficiencyHistogram"))};
}

std::optional<ProposedSubjectManifest> ProposedSubjectManifest::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "proposalId");
    const auto name = optText(obj, "proposedName");
    const auto category = optText(obj, "category");
    // Only absence rejects the record; an empty text counts as present. The test must precede the
    // dereferences in the next statement.
    if (!id || !name || !category) return std::nullopt;
    ProposedSubjectManifest out{*id, *name, *category, optText(obj, "relationship"), optText(obj, "reasoning"), {}};
    // Copied whole, with no check of what is inside; an absent key leaves the initial value.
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
    // Entries that are not text are skipped, so positions here may differ from those in the sent
    // list.
    out.subjectProposalIds = textElements(obj, "subjectProposalIds");
    out.actions = objectElements<ProposedActionManifest>(obj, "actions", &ProposedActionManifest::fromJson);
    const QStringList boundTo = textElements(obj, "boundTo");
    // An absent key, a value that is no list and a list without text all end up the same: the
    // member keeps its default.
    if (!boundTo.isEmpty()) out.boundTo = boundTo;
    out.priority = optText(obj, "priority");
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
    // The second key is tried only when the first is absent or null. A first key of the wrong kind
    // throws before reaching this.
    if (!derivedFrom) derivedFrom = optText(obj, "derivedFromMandateProposalId");
    const auto provider = optText(obj, "provider");
    const auto observationKind = optText(obj, "observationKind");
    // Required here, whereas ManifestCadence turns missing minutes into 0. A sent 0 is accepted,
    // and 59.9 reads as 59.
    const auto cadenceMinutes = optTruncated(obj, "cadenceMinutes");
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
    // Checked before any list is read, so a draft without these texts is rejected without looking
    // at its lists.
    if (!narrative || !conversationId) return std::nullopt;
    StrategyDraftPayloadV1 out;
    out.narrative = *narrative;
    out.conversationId = *conversationId;
    // "decisions" replaced "mandates"; the old key is read only when the new one is absent.
    const char* decisionsKey = field(obj, "decisions") ? "decisions" : "mandates";
    out.goalId = optText(obj, "goalId");
    out.goalSummary = optText(obj, "goalSummary");
    out.subjects = objectElements<ProposedSubjectManifest>(obj, "subjects", &ProposedSubjectManifest::fromJson);
    out.decisions = objectElements<ProposedDecisionManifest>(obj, decisionsKey, &ProposedDecisionManifest::fromJson);
    out.inputStreams = objectElements<AutoProvisionedInputStreamManifest>(obj, "inputStreams",
                                                                          &AutoProvisionedInputStreamManifest::fromJson);
    out.playbookAttachments = objectElements<ProposedPlaybookAttachmentManifest>(
        obj, "playbookAttachments", &ProposedPlaybookAttachmentManifest::fromJson);
    out.routines = objectElements<SpawnedRoutineManifest>(obj, "routines", &SpawnedRoutineManifest::fromJson);
    // An absent summary goes through as null and gives a total of 0 with an all-zero histogram.
    out.summary = ManifestSummary::fromJson(nested(obj, "summary"));
    return out;
}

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
    // The label is optional and falls back to empty text, so its absence does not drop the
    // routine.
    return CommittedRoutineRef{*id, *name, text(obj, "cadenceLabel")};
}

std::optional<CommittedStreamRef> CommittedStreamRef::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto id = optText(obj, "id");
    const auto label = optText(obj, "label");
    if (!id || !label) return std::nullopt;
    // Stricter than the minutes in the first version's streams: 15.0 or 15.5 throws here instead
    // of being cut to 15. Absent minutes are allowed and stay unset.
    return CommittedStreamRef{*id, *label, text(obj, "provider"), optInteger(obj, "cadenceMinutes"),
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
    out.subjects = objectElements<CommittedEntityRef>(obj, "subjects", &CommittedEntityRef::fromJson);
    // Read under this key alone; the "mandates" fallback belongs to the first version.
    out.decisions = objectElements<CommittedEntityRef>(obj, "decisions", &CommittedEntityRef::fromJson);
    out.routines = objectElements<CommittedRoutineRef>(obj, "routines", &CommittedRoutineRef::fromJson);
    out.playbooks = objectElements<CommittedEntityRef>(obj, "playbooks", &CommittedEntityRef::fromJson);
    out.streams = objectElements<CommittedStreamRef>(obj, "streams", &CommittedStreamRef::fromJson);
    const Json* attach = field(obj, "attachToStrategy");
    // A value that is no object is ignored instead of failing, and leaves both attach members at
    // their defaults.
    if (attach && attach->is_object()) {
        out.attachToStrategy = CommittedEntityRef::fromJson(*attach);
        const Json* paused = field(*attach, "paused");
        // Only a JSON true sets the flag. Absent, null, 1 or "true" all give false, where optTruth
        // would throw on the last two.
        out.attachTargetPaused = paused && paused->is_boolean() && paused->get<bool>();
    }
    return out;
}

StrategyDraftResolutionPayload StrategyDraftResolutionPayload::fromJson(const Json& value)
{
    // A value that is no object, null included, gives a record without a note. Inside an object, a
    // note that is not text still throws.
    if (!value.is_object()) return {};
    return StrategyDraftResolutionPayload{optText(value, "refinementNote")};
}
