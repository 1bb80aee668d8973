/*
 * Turns playbook rules, their validity dates and their conflicts from JSON into typed values and
 * back, and supplies the labels shown for scopes and resolutions. The tables pair each enum value
 * with its wire text; the fromWire functions search them and settle on a default when nothing
 * matches. PlaybookSpec::fromJson hands the scope and validity to their own readers, and toJson
 * writes the same keys, leaving out optional texts that are absent or empty.
 */
#include "features/chat_cards/interrupt_card/playbook_spec.h"

#include "utils/json_read.h"


namespace {

using PlaybookScopeV = PlaybookScope;
const json::enums::Entry<PlaybookScopeV::Value> kPlaybookScopes[] = {
    {PlaybookScopeV::business, "playbook:business"},       {PlaybookScopeV::permanent, "playbook:permanent"},
    {PlaybookScopeV::temporary, "playbook:temporary"},     {PlaybookScopeV::brandVoice, "playbook:brand-voice"},
    {PlaybookScopeV::preferences, "playbook:preferences"}, {PlaybookScopeV::relationships, "playbook:relationships"},
    {PlaybookScopeV::operations, "playbook:operations"},   {PlaybookScopeV::custom, "playbook:custom"},
};
// Indexed by the enum's number, so the order must follow PlaybookScope::Value: brandVoice is 3 and
// gives "Brand voice". A new or moved enumerator needs its label at the same position.
const char* const kPlaybookScopeLabels[] = {"Business preference", "Permanent rule", "Temporary rule", "Brand voice",
                                            "Preferences",         "Relationships",  "Operations",     "Custom"};

using PlaybookDispositionV = PlaybookProposalDisposition;
const json::enums::Entry<PlaybookDispositionV::Value> kPlaybookDispositions[] = {
    {PlaybookDispositionV::create, "create"},
    {PlaybookDispositionV::mergeIntoExisting, "merge-into-existing"},
    {PlaybookDispositionV::conflictsWithExisting, "conflicts-with-existing"},
};

using PlaybookResolutionV = PlaybookConflictResolution;
const json::enums::Entry<PlaybookResolutionV::Value> kPlaybookResolutions[] = {
    {PlaybookResolutionV::keepNew, "keep-new"}, {PlaybookResolutionV::keepOld, "keep-old"}, {PlaybookResolutionV::keepBoth, "keep-both"}};
// Indexed by PlaybookConflictResolution::Value in the same way: keepOld is 1 and gives "Keep old
// (discard new)".
const char* const kPlaybookResolutionLabels[] = {"Keep new (supersede old)", "Keep old (discard new)",
                                                 "Keep both (decide later)"};

std::optional<QDateTime> playbookDate(const Json& obj, std::string_view key)
{
    const std::optional<QString> text = json::exact::textIf(obj, key);
    if (!text || text->isEmpty()) return std::nullopt;
    return json::parseIsoTime(*text);
}

// Only empty text is held back; a single space is still written. An omitted key reads back as no
// value, so an optional that held "" returns as nullopt after a round trip.
void putIfNotBlank(Json& out, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty()) json::put(out, key, *value);
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(PlaybookScope, kPlaybookScopes)
MORVANE_WIRE_ENUM_IMPL(PlaybookProposalDisposition, kPlaybookDispositions)
MORVANE_WIRE_ENUM_IMPL(PlaybookConflictResolution, kPlaybookResolutions)

PlaybookScope PlaybookScope::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kPlaybookScopes).value_or(business);
}

QString PlaybookScope::label() const { return QString::fromUtf8(kPlaybookScopeLabels[m_value]); }

PlaybookProposalDisposition PlaybookProposalDisposition::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kPlaybookDispositions).value_or(create);
}

QString PlaybookConflictResolution::label() const { return QString::fromUtf8(kPlaybookResolutionLabels[m_value]); }

PlaybookValidity PlaybookValidity::fromJson(const Json& obj)
{
    return PlaybookValidity{playbookDate(obj, "from"), playbookDate(obj, "until")};
}

Json PlaybookValidity::toJson() const
{
    Json out = Json::object();
    if (from) json::put(out, "from", json::isoString(*from));
    if (until) json::put(out, "until", json::isoString(*until));
    return out;
}

PlaybookSpec PlaybookSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    PlaybookSpec spec;
    // A payload that is not an object gives the default spec (empty content, business scope, no
    // optional fields) before the strict readers below can fail.
    if (!obj.is_object()) return spec;
    spec.content = ex::optAsText(obj, "content").value_or(QString());
    spec.scope = PlaybookScope::fromWire(ex::optAsText(obj, "scope"));
    spec.subjectId = ex::optText(obj, "subjectId");
    // A validity of another kind is dropped without failing. An empty object still gives a present
    // validity with neither date, which toJson writes back as an empty object.
    if (const Json* validity = ex::objectIf(obj, "validity")) spec.validity = PlaybookValidity::fromJson(*validity);
    spec.customTag = ex::optText(obj, "customTag");
    spec.updatesNoteId = ex::optText(obj, "updatesNoteId");
    spec.mergesIntoNoteId = ex::optText(obj, "mergesIntoNoteId");
    return spec;
}

PlaybookSpec PlaybookSpec::copyWith(std::optional<QString> newContent, std::optional<PlaybookScope> newScope) const
{
    PlaybookSpec copy = *this;
    // An empty string counts as given and clears the content; only nullopt keeps the current one.
    if (newContent) copy.content = *newContent;
    if (newScope) copy.scope = *newScope;
    return copy;
}

QString PlaybookSpec::scopeLabel() const
{
    const QString tag = customTag.value_or(QString());
    // Trimming serves only the blank test; the tag itself is shown with whatever spaces it has. A
    // custom rule without a usable tag falls through to the plain label "Custom".
    if (scope == PlaybookScope::custom && !tag.trimmed().isEmpty()) return QStringLiteral("Custom: ") + tag;
    return scope.label();
}

Json PlaybookSpec::toJson() const
{
    Json out = Json::object();
    json::put(out, "content", content);
    json::put(out, "scope", scope.wire());
    putIfNotBlank(out, "subjectId", subjectId);
    if (validity) out["validity"] = validity->toJson();
    putIfNotBlank(out, "customTag", customTag);
    putIfNotBlank(out, "updatesNoteId", updatesNoteId);
    putIfNotBlank(out, "mergesIntoNoteId", mergesIntoNoteId);
    return out;
}

PlaybookConflict PlaybookConflict::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    return PlaybookConflict{ex::optAsText(obj, "noteId").value_or(QString()),
                            ex::optAsText(obj, "content").value_or(QString()),
                            ex::optAsText(obj, "reason").value_or(QString())};
}

Json PlaybookConflict::toJson() const
{
    // The three texts are written even when empty, unlike the optional ones of a spec.
    Json out = Json::object();
    json::put(out, "noteId", noteId);
    json::put(out, "content", content);
    json::put(out, "reason", reason);
    return out;
}
