/*
 * Reads the walker's JSON replies into plain records, one fromJson() for each, with nested records
 * read by their own. The choice of helper decides how strict a field is: the opt and required
 * readers throw on a wrong kind, while a field fetched with at() is tested by hand and falls back
 * quietly. Fallback values often come from the record's own member defaults, so changing a default
 * in the header changes what a missing key means. No state is shared between readings.
 */
#include "features/onboarding/walker/walker_records.h"

#include "utils/json_read.h"

#include <algorithm>
#include <cmath>

using namespace json::exact;

// An absent word equals neither text, so it ends as meta just like an unknown one.
WalkerSubstepKind walkerSubstepKindFromWire(const std::optional<QString>& word)
{
    if (word == QStringLiteral("module")) return WalkerSubstepKind::module;
    if (word == QStringLiteral("research")) return WalkerSubstepKind::research;
    return WalkerSubstepKind::meta;
}

WalkerProgress WalkerProgress::fromJson(const Json& json)
{
    WalkerProgress p;
    p.completed = optTruncatedInt(json, "completed").value_or(0);
    p.total = optTruncatedInt(json, "total").value_or(0);
    return p;
}

WalkerCurrentSubstep WalkerCurrentSubstep::fromJson(const Json& json)
{
    WalkerCurrentSubstep s;
    s.moduleId = requiredText(json, "moduleId");
    s.substepId = requiredText(json, "substepId");
    s.kind = walkerSubstepKindFromWire(optText(json, "kind"));
    // The member's initial value is passed as the fallback, so a missing key leaves "text".
    s.answerType = text(json, "answerType", s.answerType);
    s.title = optText(json, "title");
    s.description = optText(json, "description");
    // Copied only when present, which keeps the empty object otherwise and lets readers of config
    // rely on an object.
    if (const Json* config = optObject(json, "config")) s.config = *config;
    return s;
}

ResearchPieceStatus ResearchPieceStatus::fromJson(const Json& json)
{
    ResearchPieceStatus r;
    r.status = text(json, "status");
    r.source = optText(json, "source");
    r.content = optText(json, "content");
    return r;
}

WalkerState WalkerState::fromJson(const Json& json)
{
    WalkerState s;
    if (const Json* substep = optObject(json, "currentSubstep"))
        s.currentSubstep = WalkerCurrentSubstep::fromJson(*substep);
    if (const Json* progress = optObject(json, "progress")) s.progress = WalkerProgress::fromJson(*progress);
    if (const Json* statuses = optObject(json, "researchStatuses")) {
        for (auto it = statuses->begin(); it != statuses->end(); ++it) {
            // A value that is no object costs only its own entry. An object with a field of the
            // wrong kind throws and the whole state is lost.
            if (!it.value().is_object()) continue;
            s.researchStatuses.append({QString::fromStdString(it.key()), ResearchPieceStatus::fromJson(it.value())});
        }
    }
    // Read only for its check: a value of the wrong kind must still throw, though the text is not
    // kept.
    optText(json, "researchOutcome");
    // A missing flag counts as true here, unlike the other flags held in these records, which fall
    // back to false.
    s.personaSet = optBool(json, "personaSet").value_or(true);
    return s;
}

WalkerCompletion WalkerCompletion::fromJson(const Json& json)
{
    WalkerCompletion c;
    c.modulesActivated = strictTextList(json, "modulesActivated");
    c.mandatesCount = optTruncatedInt(json, "mandatesCount").value_or(0);
    c.subjectsCount = optTruncatedInt(json, "subjectsCount").value_or(0);
    c.streamsCount = optTruncatedInt(json, "streamsCount").value_or(0);
    c.connectionsCount = optTruncatedInt(json, "connectionsCount").value_or(0);
    c.firstBriefingAt = optText(json, "firstBriefingAt");
    return c;
}

// Never throws, whatever the kind. 1.7 becomes 1, -0.2 becomes 0 and 0.4 stays.
double walkerConfidence(const Json* value)
{
    if (!value || !value->is_number()) return 0;
    const double d = value->get<double>();
    // NaN compares false with both bounds, so clamp would hand it through unchanged.
    if (std::isnan(d)) return 0;
    return std::clamp(d, 0.0, 1.0);
}

SubstepCandidate SubstepCandidate::fromJson(const Json& json)
{
    SubstepCandidate c;
    c.id = text(json, "id");
    c.label = text(json, "label");
    optText(json, "source");
    // Fetched without a kind check, so a confidence sent as text reads as 0 and does not fail the
    // candidate.
    c.confidence = walkerConfidence(at(json, "confidence"));
    return c;
}

SubstepGenerateResult SubstepGenerateResult::fromJson(const Json& json)
{
    SubstepGenerateResult r;
    r.candidates = recordList<SubstepCandidate>(json, "candidates", &SubstepCandidate::fromJson);
    if (const Json* hooks = optList(json, "pamperingHooks")) r.pamperingHooks = *hooks;
    // Anything but an object is ignored here, where optObject would throw; the member then stays
    // absent.
    if (const Json* operates = at(json, "operatesCandidates"); operates && operates->is_object())
        r.operatesCandidates = OperatesCandidates::fromJson(*operates);
    r.summary = optText(json, "summary");
    r.source = text(json, "source", r.source);
    const Json* skipped = at(json, "autoSkipped");
    // Only the JSON true counts. A 1 or the text "true" gives false without an error, which
    // optBool would not allow.
    r.autoSkipped = skipped && skipped->is_boolean() && skipped->get<bool>();
    return r;
}

ConditionalConnectionGap ConditionalConnectionGap::fromJson(const Json& json)
{
    ConditionalConnectionGap g;
    g.provider = text(json, "provider");
    g.achievementTypes = textItems(optList(json, "achievementTypes"));
    g.rationale = text(json, "rationale");
    // A missing mode keeps "native", so isAssisted() is then false.
    g.mode = text(json, "mode", g.mode);
    g.category = optText(json, "category");
    g.satisfyGroup = optText(json, "satisfyGroup");
    g.requested = optBool(json, "requested").value_or(false);
    g.displayName = optText(json, "displayName");
    return g;
}

// A requirement held as plain text, such as "required", names no group, so the kind is tested
// before the key is looked up.
std::optional<QString> PersonaConnectionEntry::atLeastOneOfGroup() const
{
    if (!requirement.is_object()) return std::nullopt;
    return textIf(requirement, "atLeastOneOf");
}

PersonaConnectionEntry PersonaConnectionEntry::fromJson(const Json& json)
{
    PersonaConnectionEntry e;
    e.provider = text(json, "provider");
    e.recommended = optBool(json, "recommended").value_or(false);
    e.rationale = optText(json, "rationale");
    // Both forms are kept as they came, for isRequired() to read the text and atLeastOneOfGroup()
    // the object. A number or a list leaves null, and then neither reports anything.
    if (const Json* requirement = at(json, "requirement");
        requirement && (requirement->is_string() || requirement->is_object()))
        e.requirement = *requirement;
    return e;
}

LinkedInCompanyOption LinkedInCompanyOption::fromJson(const Json& json)
{
    LinkedInCompanyOption o;
    o.slug = text(json, "slug");
    o.displayName = text(json, "displayName");
    o.isCompany = optBool(json, "isCompany").value_or(false);
    o.logoUrl = optText(json, "logoUrl");
    return o;
}

LinkedInCompanyAnchor LinkedInCompanyAnchor::fromJson(const Json& json)
{
    LinkedInCompanyAnchor a;
    a.options = recordList<LinkedInCompanyOption>(json, "options", &LinkedInCompanyOption::fromJson);
    // Taken from the reply as given, not worked out from the number of options.
    a.needsSelection = optBool(json, "needsSelection").value_or(false);
    a.target = optText(json, "target");
    return a;
}

IdentityHintHandle IdentityHintHandle::fromJson(const Json& json)
{
    return {text(json, "platform"), text(json, "handle")};
}

IdentityHint IdentityHint::fromJson(const Json& json)
{
    IdentityHint h;
    const Json* data = optObject(json, "data");
    // Without "data" the hint keeps its defaults, and isEmpty() is true for it.
    if (!data) return h;
    h.name = optText(*data, "name");
    h.handles = recordList<IdentityHintHandle>(*data, "handles", &IdentityHintHandle::fromJson);
    h.website = optText(*data, "website");
    h.roleLabel = optText(*data, "roleLabel");
    return h;
}

ResearchSubstepEntry ResearchSubstepEntry::fromJson(const Json& json)
{
    ResearchSubstepEntry e;
    // The id is the one field that must be there; without it the entry throws, while a missing
    // title is just empty.
    e.id = requiredText(json, "id");
    e.title = text(json, "title");
    e.description = optText(json, "description");
    // Checked for its kind and then dropped.
    optBool(json, "isOptional");
    return e;
}

AchievementProposalEntry AchievementProposalEntry::fromJson(const Json& json)
{
    AchievementProposalEntry e;
    e.title = text(json, "title");
    e.type = text(json, "type");
    e.confidence = walkerConfidence(at(json, "confidence"));
    e.rationale = text(json, "rationale");
    return e;
}

// Reads every field before deciding whether there is a review, so a "reasoning" of the wrong kind
// throws even when the goal id is missing.
std::optional<PendingCategoryReview> PendingCategoryReview::fromJson(const Json& json)
{
    const auto goalId = optText(json, "goalId");
    const auto category = optText(json, "category");
    PendingCategoryReview r;
    r.goalName = text(json, "goalName").trimmed();
    if (r.goalName.isEmpty()) r.goalName = QStringLiteral("this Goal");
    // Unlike walkerConfidence(), this neither clamps nor forgives: 1.4 stays 1.4, and a text
    // throws.
    r.confidence = optNumber(json, "confidence").value_or(0);
    r.reasoning = optText(json, "reasoning");
    if (!goalId || goalId->isEmpty() || !category || category->isEmpty()) return std::nullopt;
    r.goalId = *goalId;
    // Makes the case uniform: "growth" and "Growth" both become "GROWTH".
    r.category = category->toUpper();
    return r;
}

QList<PendingCategoryReview> pendingCategoryReviews(const Json& reply)
{
    QList<PendingCategoryReview> out;
    // The lenient lookup is used on purpose of the rule that a reply without such a list asks for
    // no reviews.
    const Json* inferences = listIf(reply, "categoryInferences");
    if (!inferences) return out;
    for (const Json& item : *inferences) {
        if (!item.is_object()) continue;
        const Json* confirm = at(item, "needsConfirmation");
        // Tested before the element is read, so one that needs no confirmation can't throw through
        // its other fields.
        if (!confirm || !confirm->is_boolean() || !confirm->get<bool>()) continue;
        if (auto review = PendingCategoryReview::fromJson(item)) out.append(std::move(*review));
    }
    return out;
}
