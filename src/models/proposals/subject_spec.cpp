/*
 * Reads a proposed subject from JSON, writes it back and gives each category its label and tone.
 * SubjectSpec::fromJson sends the category text through fromString, which settles on OTHER when
 * nothing matches, and toJson writes the category's wire text. copyWith gives an edited copy. A
 * separate small enum at the end tells whether a proposal creates a subject or matches an existing
 * one.
 */
#include "models/proposals/subject_spec.h"

#include "utils/json_read.h"

namespace {

using SC = SubjectSpecCategory;
const json::enums::Entry<SC::Value> kSubjectCategories[] = {
    {SC::PERSON, "PERSON"}, {SC::ORGANIZATION, "ORGANIZATION"}, {SC::PHENOMENON, "PHENOMENON"},
    {SC::EVENT, "EVENT"},   {SC::REGION, "REGION"},             {SC::TOPIC, "TOPIC"},
    {SC::MEDIA_OUTLET, "MEDIA_OUTLET"}, {SC::SELF, "SELF"},     {SC::WORKFLOW, "WORKFLOW"},
    {SC::COHORT, "COHORT"}, {SC::OTHER, "OTHER"},
};
// Each kind's label and tone, in the order of the kinds.
struct SubjectCategoryLook {
    const char* label;
    SC::Tone tone;
};
// Looked up by the enum's numeric value, with no search and no range check, so a category added to
// the enum needs its row at the same position. A misplaced row shows the wrong label and tone
// without any error.
const SubjectCategoryLook kSubjectCategoryLooks[] = {
    {"Person", SC::Tone::neutral},         {"Organisation", SC::Tone::neutral}, {"Ongoing situation", SC::Tone::info},
    {"Event", SC::Tone::info},             {"Place / region", SC::Tone::neutral}, {"Topic", SC::Tone::neutral},
    {"Publication", SC::Tone::neutral},    {"You / your org", SC::Tone::success}, {"Workflow", SC::Tone::neutral},
    {"Cohort", SC::Tone::neutral},         {"Other", SC::Tone::neutral},
};

} // namespace

MORVANE_WIRE_ENUM_IMPL(SubjectSpecCategory, kSubjectCategories)

SubjectSpecCategory SubjectSpecCategory::fromString(const std::optional<QString>& text)
{
    // The table holds only capital spellings, so "Media_Outlet" has to become "MEDIA_OUTLET" to
    // match.
    return json::enums::find(text ? std::optional<QString>(text->toUpper()) : std::nullopt, kSubjectCategories)
        .value_or(OTHER);
}

QString SubjectSpecCategory::label() const { return QString::fromUtf8(kSubjectCategoryLooks[m_value].label); }

SubjectSpecCategory::Tone SubjectSpecCategory::tone() const { return kSubjectCategoryLooks[m_value].tone; }

SubjectSpec SubjectSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    SubjectSpec spec;
    spec.name = ex::textIf(obj, "name").value_or(QString());
    if (const Json* aliases = ex::listIf(obj, "aliases")) {
        for (const Json& alias : *aliases) spec.aliases.append(json::toText(alias));
    }
    spec.category = SubjectSpecCategory::fromString(ex::textIf(obj, "category"));
    // Without a metadata map the field keeps its default, which toJson still writes.
    if (const Json* metadata = ex::objectIf(obj, "metadata")) spec.metadata = *metadata;
    spec.canonicalId = ex::textIf(obj, "canonicalId");
    spec.matchesExistingSubjectId = ex::textIf(obj, "matchesExistingSubjectId");
    return spec;
}

Json SubjectSpec::toJson() const
{
    Json out = Json::object();
    json::put(out, "name", name);
    out["aliases"] = json::fromStringList(aliases);
    json::put(out, "category", category.wire());
    out["metadata"] = metadata;
    json::putIf(out, "canonicalId", canonicalId);
    json::putIf(out, "matchesExistingSubjectId", matchesExistingSubjectId);
    return out;
}

SubjectSpec SubjectSpec::copyWith(std::optional<QString> newName, std::optional<QStringList> newAliases,
                                  std::optional<SubjectSpecCategory> newCategory) const
{
    SubjectSpec copy = *this;
    if (newName) copy.name = std::move(*newName);
    // An empty list that is present clears the aliases, while no list keeps them. The arguments
    // are the method's own copies, so moving from them leaves the caller's values alone.
    if (newAliases) copy.aliases = std::move(*newAliases);
    if (newCategory) copy.category = *newCategory;
    return copy;
}

namespace {

using SubjectDispositionV = SubjectProposalDisposition;
const json::enums::Entry<SubjectDispositionV::Value> kSubjectDispositions[] = {{SubjectDispositionV::create, "create"},
                                                              {SubjectDispositionV::matchExisting, "match-existing"}};

} // namespace

MORVANE_WIRE_ENUM_IMPL(SubjectProposalDisposition, kSubjectDispositions)

SubjectProposalDisposition SubjectProposalDisposition::fromWire(const std::optional<QString>& text)
{
    if (!text) return create;
    const QString lower = text->toLower();
    // Lower-casing lets "matchExisting" match as "matchexisting" beside the hyphenated form. Other
    // spellings, such as "match_existing", give create.
    return lower == QLatin1String("match-existing") || lower == QLatin1String("matchexisting") ? matchExisting : create;
}
