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
const char* const kSubjectCategoryLabels[] = {"Person", "Organisation",   "Ongoing situation", "Event",
                                              "Place / region", "Topic",  "Publication",       "You / your org",
                                              "Workflow", "Cohort",       "Other"};

} // namespace

MORVANE_WIRE_ENUM_IMPL(SubjectSpecCategory, kSubjectCategories)

SubjectSpecCategory SubjectSpecCategory::fromString(const std::optional<QString>& text)
{
    return json::enums::find(text ? std::optional<QString>(text->toUpper()) : std::nullopt, kSubjectCategories)
        .value_or(OTHER);
}

QString SubjectSpecCategory::label() const { return QString::fromUtf8(kSubjectCategoryLabels[m_value]); }

SubjectSpec SubjectSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    SubjectSpec spec;
    spec.name = ex::textIf(obj, "name").value_or(QString());
    if (const Json* aliases = ex::listIf(obj, "aliases")) {
        for (const Json& alias : *aliases) spec.aliases.append(json::toText(alias));
    }
    spec.category = SubjectSpecCategory::fromString(ex::textIf(obj, "category"));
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
    return lower == QLatin1String("match-existing") || lower == QLatin1String("matchexisting") ? matchExisting : create;
}
