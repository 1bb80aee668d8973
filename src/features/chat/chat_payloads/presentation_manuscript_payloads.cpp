/*
 * Reads proposals for new decks, slide edits and manuscript edits from JSON, and writes back the
 * parts that are sent on. Each fromJson checks its required fields first and gives nothing when
 * one is missing, while optional fields stay unset or take a default. Nested records are read by
 * their own fromJson, so a deck payload reads its spec and the spec reads its slides. The copy
 * methods return changed copies and leave the original as it was, so an edited proposal can be
 * built from the received one. toJson then turns the record into wire form.
 */
#include "features/chat/chat_payloads/presentation_manuscript_payloads.h"

#include "utils/json_read.h"

using namespace json::exact;
using json::put;
using json::putIf;

namespace {

using TH = PresentationTheme;
const json::enums::Entry<TH::Value> kThemes[] = {
    {TH::light, "light"},
    {TH::dark, "dark"},
};

using AR = PresentationAspectRatio;
// The first text is the wire form, which PlacementPreset also uses to name its ratio. Changing one
// here means changing it in the presets as well.
const json::enums::Entry<AR::Value> kAspectRatios[] = {
    {AR::widescreen, "16:9", "widescreen"}, {AR::standard, "4:3", "standard"},
    {AR::wide, "16:10", "wide"},            {AR::vertical, "9:16", "vertical"},
    {AR::portrait, "3:4", "portrait"},      {AR::square, "1:1", "square"},
    {AR::portraitSocial, "4:5", "portraitSocial"}, {AR::printA4, "A4", "printA4"},
    {AR::printLetter, "Letter", "printLetter"},    {AR::poster, "2:3", "poster"},
};

using PO = PresentationEditOperation;
const json::enums::Entry<PO::Value> kEditOperations[] = {
    {PO::add, "add"},
    {PO::replace, "replace"},
    {PO::remove, "remove"},
    {PO::reorder, "reorder"},
};

using MO = ManuscriptChangeOperation;
const json::enums::Entry<MO::Value> kChangeOperations[] = {
    {MO::add, "add"},         {MO::replace, "replace"}, {MO::retitle, "retitle"},
    {MO::remove, "remove"}, {MO::reorder, "reorder"},
};

} // namespace

MORVANE_WIRE_ENUM_IMPL(PresentationTheme, kThemes)
MORVANE_WIRE_ENUM_IMPL(PresentationAspectRatio, kAspectRatios)
MORVANE_WIRE_ENUM_IMPL(PresentationEditOperation, kEditOperations)
MORVANE_WIRE_ENUM_IMPL(ManuscriptChangeOperation, kChangeOperations)

PresentationTheme PresentationTheme::fromWire(const std::optional<QString>& text)
{
    // Only "dark", in any letter case, selects the dark theme; an absent or unknown text gives
    // light. The presence test must come first because text is dereferenced after it.
    return text && text->compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0 ? dark : light;
}

QString PresentationTheme::displayName() const
{
    // Only the first letter is changed, so "dark" becomes "Dark".
    const QString w = wire();
    return w.left(1).toUpper() + w.mid(1);
}

PresentationAspectRatio PresentationAspectRatio::fromWire(const std::optional<QString>& text)
{
    // Unlike the edit operations, a ratio has a fallback: an absent or unknown text becomes 16:9,
    // so a bad ratio does not reject the proposal.
    return json::enums::find(text, kAspectRatios).value_or(widescreen);
}

QString PresentationAspectRatio::label() const
{
    switch (m_value) {
    case vertical:
        return QStringLiteral("Vertical (9:16)");
    case portrait:
        return QStringLiteral("Portrait (3:4)");
    case square:
        return QStringLiteral("Square (1:1)");
    case portraitSocial:
        return QStringLiteral("Portrait (4:5)");
    case printA4:
        return QStringLiteral("Print (A4)");
    case printLetter:
        return QStringLiteral("Print (US Letter)");
    case poster:
        return QStringLiteral("Portrait (2:3)");
    // The three landscape ratios have no name of their own here and show their wire text, such as
    // "16:10".
    case widescreen:
    case standard:
    case wide:
        break;
    }
    return wire();
}

std::optional<PresentationEditOperation> PresentationEditOperation::fromWire(const std::optional<QString>& text)
{
    // There is no default operation, since guessing one could change the wrong thing. The
    // payload's fromJson rejects the whole proposal when this gives nothing.
    return json::enums::find(text, kEditOperations);
}

std::optional<ManuscriptChangeOperation> ManuscriptChangeOperation::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kChangeOperations);
}

// The last text of each preset must be a wire text from kAspectRatios, or copyWithPreset would
// fall back to widescreen. Two presets share 4:5, so the ratio alone cannot tell which preset was
// picked; the id is stored for that.
const QList<PlacementPreset>& PlacementPreset::presets()
{
    static const QList<PlacementPreset> all = {
        {QStringLiteral("linkedin-carousel"), QStringLiteral("LinkedIn carousel"), QStringLiteral("4:5")},
        {QStringLiteral("instagram-portrait"), QStringLiteral("Instagram portrait post"), QStringLiteral("4:5")},
        {QStringLiteral("story-reel"), QStringLiteral("Story / Reel"), QStringLiteral("9:16")},
        {QStringLiteral("square-post"), QStringLiteral("Square post"), QStringLiteral("1:1")},
        {QStringLiteral("print-a4"), QStringLiteral("Print (A4)"), QStringLiteral("A4")},
        {QStringLiteral("print-letter"), QStringLiteral("Print (US Letter)"), QStringLiteral("Letter")},
        {QStringLiteral("poster"), QStringLiteral("Poster / Pin (2:3)"), QStringLiteral("2:3")},
        {QStringLiteral("widescreen"), QStringLiteral("Widescreen deck"), QStringLiteral("16:9")},
        {QStringLiteral("classic"), QStringLiteral("Classic deck"), QStringLiteral("4:3")},
    };
    return all;
}

// The id must match exactly, including case. The result is a copy, so the caller does not depend
// on the shared list.
std::optional<PlacementPreset> PlacementPreset::byId(const QString& id)
{
    for (const auto& preset : presets()) {
        if (preset.id == id) return preset;
    }
    return std::nullopt;
}

// --- New deck ---

std::optional<PresentationProposalSlideV1> PresentationProposalSlideV1::fromJson(const Json& obj)
{
    // Only a value that is not an object is refused. A slide with none of its texts is still
    // accepted.
    if (!obj.is_object()) return std::nullopt;
    return PresentationProposalSlideV1{optText(obj, "heading"), optText(obj, "subheading"),
                                       textItems(at(obj, "bullets")), optText(obj, "notes")};
}

Json PresentationProposalSlideV1::toJson() const
{
    Json out = Json::object();
    putIf(out, "heading", heading);
    putIf(out, "subheading", subheading);
    // Bullets are written even when there are none, as [], while the other fields are left out
    // when unset.
    Json list = Json::array();
    for (const QString& bullet : bullets) list.push_back(bullet.toStdString());
    out["bullets"] = std::move(list);
    putIf(out, "notes", notes);
    return out;
}

// The title is the only required field. Theme and ratio fall back to light and widescreen, so a
// spec with just a title and slides is complete.
std::optional<PresentationProposalSpecV1> PresentationProposalSpecV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto title = optText(obj, "title");
    if (!title) return std::nullopt;
    PresentationProposalSpecV1 out;
    out.title = *title;
    out.slides = readItems<PresentationProposalSlideV1>(obj, "slides", &PresentationProposalSlideV1::fromJson);
    out.theme = PresentationTheme::fromWire(optText(obj, "theme"));
    // Any value but false, of any kind, keeps the watermark.
    const Json* watermark = at(obj, "watermark");
    // The type is checked before get<bool>(), which throws on a value that is not a boolean.
    out.watermark = !(watermark && watermark->is_boolean() && !watermark->get<bool>());
    out.aspectRatio = PresentationAspectRatio::fromWire(optText(obj, "aspectRatio"));
    out.placementPreset = optText(obj, "placementPreset");
    return out;
}

// Theme and ratio are written as resolved on reading. A proposal that came without a theme is
// therefore sent back with "light", not with the key missing.
Json PresentationProposalSpecV1::toJson() const
{
    Json out = Json::object();
    put(out, "title", title);
    Json list = Json::array();
    for (const auto& slide : slides) list.push_back(slide.toJson());
    out["slides"] = std::move(list);
    put(out, "theme", theme.wire());
    out["watermark"] = watermark;
    put(out, "aspectRatio", aspectRatio.wire());
    putIf(out, "placementPreset", placementPreset);
    return out;
}

// An unset argument keeps the current value. The watermark is an optional bool so that false,
// which switches it off, differs from no change.
PresentationProposalSpecV1 PresentationProposalSpecV1::copyWith(std::optional<PresentationAspectRatio> newAspectRatio,
                                                                std::optional<PresentationTheme> newTheme,
                                                                std::optional<bool> newWatermark) const
{
    PresentationProposalSpecV1 out = *this;
    if (newAspectRatio) out.aspectRatio = *newAspectRatio;
    if (newTheme) out.theme = *newTheme;
    if (newWatermark) out.watermark = *newWatermark;
    return out;
}

// Sets the ratio and the preset id together so they agree: "story-reel" gives the vertical ratio
// 9:16 and placementPreset "story-reel". Theme, watermark and slides are kept.
PresentationProposalSpecV1 PresentationProposalSpecV1::copyWithPreset(const PlacementPreset& preset) const
{
    PresentationProposalSpecV1 out = *this;
    out.aspectRatio = PresentationAspectRatio::fromWire(preset.aspectRatio);
    out.placementPreset = preset.id;
    return out;
}

std::optional<PresentationProposalPayloadV1> PresentationProposalPayloadV1::fromJson(const Json& obj)
{
    const Json* spec = at(obj, "spec");
    const auto indexId = optText(obj, "proposalIndexId");
    if (!spec || !spec->is_object() || !indexId) return std::nullopt;
    auto parsed = PresentationProposalSpecV1::fromJson(*spec);
    // A spec without a title rejects the whole payload, even when the index id is present.
    if (!parsed) return std::nullopt;
    // The values are matched to the members by position. Several neighbours share the type
    // optional text, so a swapped pair would still compile and put the texts in the wrong fields.
    return PresentationProposalPayloadV1{std::move(*parsed), *indexId, optText(obj, "disposition"),
                                         optText(obj, "summary"), optText(obj, "updateArtifactId"),
                                         optText(obj, "reasoning")};
}

// --- Slide edit ---

std::optional<SlideContentSummaryV1> SlideContentSummaryV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    return SlideContentSummaryV1{optText(obj, "heading"), optText(obj, "subheading"), optTruncatedInt(obj, "bulletCount")};
}

std::optional<PresentationEditProposalPayloadV1> PresentationEditProposalPayloadV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto artifactId = optText(obj, "artifactId");
    const auto indexId = optText(obj, "proposalIndexId");
    const auto operation = PresentationEditOperation::fromWire(optText(obj, "operation"));
    // All three are needed to say what is edited and how. The slide indices are not checked here,
    // so a payload without them is still accepted and they stay unset.
    if (!artifactId || !indexId || !operation) return std::nullopt;
    PresentationEditProposalPayloadV1 out;
    out.artifactId = *artifactId;
    out.operation = *operation;
    out.slideIndex = optTruncatedInt(obj, "slideIndex");
    out.toIndex = optTruncatedInt(obj, "toIndex");
    const Json* after = at(obj, "after");
    // A summary that is absent or not an object is left unset and does not reject the edit.
    if (after && after->is_object()) out.after = SlideContentSummaryV1::fromJson(*after);
    const Json* before = at(obj, "before");
    if (before && before->is_object()) out.before = SlideContentSummaryV1::fromJson(*before);
    out.proposalIndexId = *indexId;
    out.summary = optText(obj, "summary");
    out.reasoning = optText(obj, "reasoning");
    return out;
}

// Writes only the target, the operation and the two indices. The summaries, the texts and
// proposalIndexId are left out, so this output cannot be read back by fromJson, which requires
// that id.
Json PresentationEditProposalPayloadV1::toJson() const
{
    Json out = Json::object();
    put(out, "artifactId", artifactId);
    put(out, "operation", operation.wire());
    // An unset index is written as an explicit null, so both keys are present in every edit,
    // unlike the fields written with putIf.
    out["slideIndex"] = slideIndex ? Json(*slideIndex) : Json(nullptr);
    out["toIndex"] = toIndex ? Json(*toIndex) : Json(nullptr);
    return out;
}

// Replaces both indices, and an unset argument clears the old value instead of keeping it, unlike
// copyWith on the deck spec. With slideIndex 2 and toIndex 5, passing 3 and nothing gives
// slideIndex 3 and a null toIndex in toJson. Pass the current value to keep one.
PresentationEditProposalPayloadV1 PresentationEditProposalPayloadV1::withIndices(std::optional<int> newSlideIndex,
                                                                                 std::optional<int> newToIndex) const
{
    PresentationEditProposalPayloadV1 out = *this;
    out.slideIndex = newSlideIndex;
    out.toIndex = newToIndex;
    return out;
}

// --- Manuscript ---

std::optional<ManuscriptChangeV1> ManuscriptChangeV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto operation = ManuscriptChangeOperation::fromWire(optText(obj, "operation"));
    const auto summary = optText(obj, "summary");
    // Required for every operation. Fields that matter to just some of them, such as newTitle or
    // toIndex, are not checked against the operation.
    if (!operation || !summary) return std::nullopt;
    return ManuscriptChangeV1{*operation,
                              *summary,
                              optText(obj, "slug"),
                              optText(obj, "chapterTitle"),
                              optText(obj, "newTitle"),
                              optTruncatedInt(obj, "toIndex"),
                              optText(obj, "body")};
}

// Writes the keys fromJson reads, and leaves out unset optional ones rather than sending null.
Json ManuscriptChangeV1::toJson() const
{
    Json out = Json::object();
    put(out, "operation", operation.wire());
    put(out, "summary", summary);
    putIf(out, "slug", slug);
    putIf(out, "chapterTitle", chapterTitle);
    putIf(out, "newTitle", newTitle);
    putIf(out, "toIndex", toIndex);
    putIf(out, "body", body);
    return out;
}

std::optional<ManuscriptEditProposalPayloadV1> ManuscriptEditProposalPayloadV1::fromJson(const Json& obj)
{
    if (!obj.is_object()) return std::nullopt;
    const auto proposalId = optText(obj, "proposalId");
    const auto artifactId = optText(obj, "artifactId");
    const auto title = optText(obj, "documentTitle");
    // The changes are not part of this check; their absence alone does not reject the proposal
    // here.
    if (!proposalId || !artifactId || !title) return std::nullopt;
    return ManuscriptEditProposalPayloadV1{*proposalId, *artifactId, *title,
                                           readItems<ManuscriptChangeV1>(obj, "changes", &ManuscriptChangeV1::fromJson),
                                           optText(obj, "summary")};
}

// Writes the three required texts and the changes in their current order, with [] when there are
// none, so the result passes the required-field check in fromJson.
Json ManuscriptEditProposalPayloadV1::toJson() const
{
    Json out = Json::object();
    put(out, "proposalId", proposalId);
    put(out, "artifactId", artifactId);
    put(out, "documentTitle", documentTitle);
    Json list = Json::array();
    for (const auto& change : changes) list.push_back(change.toJson());
    out["changes"] = std::move(list);
    putIf(out, "summary", summary);
    return out;
}
