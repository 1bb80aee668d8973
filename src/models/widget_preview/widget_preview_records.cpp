/*
 * Converts the preview records between JSON maps and typed values, choosing key by key between
 * tolerance and failure. Unknown enumeration names fall back to a default and many containers of
 * the wrong kind count as absent, while a bad entry in a list of numbers or labels throws. Nothing
 * here catches, so an exception from a nested record ends the read of the outermost one. The
 * writers mostly leave out what is unset, so that reading their output gives the same record
 * again.
 */
#include "models/widget_preview/widget_preview_records.h"

#include "models/widget_preview/preview_json_lists.h"
#include "models/widget_preview/widget_tile_size.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

namespace ex = json::exact;

// The table serves both the wire-enum macro and fromName below. A new enumerator needs a row here,
// or its name will be read as neutral.
const json::enums::Entry<PreviewTone::Value> kPreviewTones[] = {
    {PreviewTone::neutral, "neutral"}, {PreviewTone::warning, "warning"}, {PreviewTone::critical, "critical"},
    {PreviewTone::success, "success"}, {PreviewTone::info, "info"},
};
const json::enums::Entry<PreviewTrailingKind::Value> kTrailingKinds[] = {
    {PreviewTrailingKind::badge, "badge"}, {PreviewTrailingKind::time, "time"}, {PreviewTrailingKind::count, "count"},
    {PreviewTrailingKind::status, "status"}, {PreviewTrailingKind::delta, "delta"},
};
const json::enums::Entry<WidgetVisualKind::Value> kVisualKinds[] = {
    {WidgetVisualKind::sparkline, "sparkline"}, {WidgetVisualKind::multiLine, "multiLine"},
    {WidgetVisualKind::donut, "donut"},         {WidgetVisualKind::bars, "bars"},
    {WidgetVisualKind::stream, "stream"},       {WidgetVisualKind::statGrid, "statGrid"},
};
// WidgetTileSize is declared in a header of its own, but its names and its fromName live here with
// the other preview enumerations.
const json::enums::Entry<WidgetTileSize::Value> kTileSizes[] = {
    {WidgetTileSize::small, "small"}, {WidgetTileSize::medium, "medium"}, {WidgetTileSize::large, "large"},
};

// An enumeration key: its name when it is text; any other value counts as no name.
PreviewTone previewToneAt(const Json& obj) { return PreviewTone::fromName(ex::textIf(obj, "tone")); }

// A list whose every entry must be a number, read as reals.
QList<double> previewNumbers(const Json& list, std::string_view key)
{
    QList<double> out;
    out.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& entry : list) {
        // Fails instead of skipping, because a dropped entry would shift the later ones against
        // their labels: 1, "2", 3 throws rather than giving 1, 3. A null entry fails as well.
        if (!entry.is_number()) ex::fail(key, "a list of numbers", entry);
        out.append(entry.get<double>());
    }
    return out;
}

// A list whose every entry must be text; no value when the key holds no list.
std::optional<QStringList> previewTexts(const Json& obj, std::string_view key)
{
    // None and an empty list are different results: a missing key gives none, while [] gives an
    // empty list, and HomeWidgetPreviewVisual::toJson writes the latter back.
    const Json* list = ex::listIf(obj, key);
    if (!list) return std::nullopt;
    QStringList out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& entry : *list) {
        if (!entry.is_string()) ex::fail(key, "a list of texts", entry);
        out.append(QString::fromStdString(entry.get<std::string>()));
    }
    return out;
}

// A value that, when there and not null, must be a map.
const Json* previewStrictMap(const Json& obj, std::string_view key)
{
    const Json* value = ex::at(obj, key);
    // This is what sets it apart from objectIf, with which a value of another kind passes for a
    // missing one.
    if (value && !value->is_object()) ex::fail(key, "a map", *value);
    return value;
}

// The text form of any value; empty when missing or null.
QString previewValueText(const Json& obj, std::string_view key) { return ex::optAsText(obj, key).value_or(QString()); }

// Has no condition, so neutral is written too and a record read without a tone gains the key when
// written.
void putTone(Json& out, PreviewTone tone) { json::put(out, "tone", tone.wire()); }

} // namespace

MORVANE_WIRE_ENUM_IMPL(PreviewTone, kPreviewTones)
MORVANE_WIRE_ENUM_IMPL(PreviewTrailingKind, kTrailingKinds)
MORVANE_WIRE_ENUM_IMPL(WidgetVisualKind, kVisualKinds)
MORVANE_WIRE_ENUM_IMPL(WidgetTileSize, kTileSizes)

PreviewTone PreviewTone::fromName(const std::optional<QString>& name)
{
    // A missing name and an unknown one end alike, so a tone such as "urgent", which the table
    // lacks, yields a neutral record instead of a failed one.
    return json::enums::find(name, kPreviewTones).value_or(neutral);
}

PreviewTrailingKind PreviewTrailingKind::fromName(const std::optional<QString>& name)
{
    return json::enums::find(name, kTrailingKinds).value_or(badge);
}

WidgetVisualKind WidgetVisualKind::fromName(const std::optional<QString>& name)
{
    // A visual without a usable kind is therefore treated as a sparkline, even when it carries
    // stats or a stream address.
    return json::enums::find(name, kVisualKinds).value_or(sparkline);
}

WidgetTileSize WidgetTileSize::fromName(const QString& name)
{
    // supportedSizes relies on this fallback: every text entry yields some size, and unknown names
    // turn into small.
    return json::enums::find(std::optional<QString>(name), kTileSizes).value_or(small);
}

// --- Rows ---

PreviewItemTrailing PreviewItemTrailing::fromJson(const Json& obj)
{
    PreviewItemTrailing t;
    t.kind = PreviewTrailingKind::fromName(ex::textIf(obj, "kind"));
    // The value may be of any JSON kind, so it is kept as JSON and not converted. It is a copy in
    // its own shared object: the record does not depend on the map it was read from, and copies of
    // the record share it.
    if (const Json* value = ex::at(obj, "value")) t.value = std::make_shared<const Json>(*value);
    t.tone = previewToneAt(obj);
    return t;
}

Json PreviewItemTrailing::toJson() const
{
    Json out = Json::object();
    json::put(out, "kind", kind.wire());
    // Written as null when unset, where other unset parts are left out. Reading that null gives an
    // unset value again, so the round trip holds.
    out["value"] = value ? *value : Json(nullptr);
    putTone(out, tone);
    return out;
}

WidgetItemMarker WidgetItemMarker::fromJson(const Json& obj) { return WidgetItemMarker{previewToneAt(obj)}; }

Json WidgetItemMarker::toJson() const
{
    Json out = Json::object();
    putTone(out, tone);
    return out;
}

// Picks the block type by kind. A null result means that no block could be made of the map, and
// WidgetItemExpansion::fromJson then leaves out that block alone; an exception from a nested read
// still passes through.
std::shared_ptr<const WidgetDetailBlock> WidgetDetailBlock::fromJson(const Json& obj)
{
    const std::optional<QString> kind = ex::optText(obj, "kind");
    if (!kind) return nullptr;
    if (*kind == QLatin1String("text")) {
        // Fetched untyped and tested by hand, so that a value of the wrong kind drops the block
        // instead of throwing.
        const Json* value = ex::at(obj, "value");
        if (!value || !value->is_string()) return nullptr;
        return std::make_shared<const TextDetailBlock>(ex::optText(obj, "label"),
                                                       QString::fromStdString(value->get<std::string>()));
    }
    if (*kind == QLatin1String("meter")) {
        const Json* value = ex::at(obj, "value");
        const Json* label = ex::at(obj, "label");
        // Both parts are needed: a meter with the value 0.4 but no label gives no block. A value
        // of 0 is a proper reading, since the test is on the kind and not on the number.
        if (!value || !value->is_number() || !label || !label->is_string()) return nullptr;
        return std::make_shared<const MeterDetailBlock>(QString::fromStdString(label->get<std::string>()),
                                                        value->get<double>(), previewToneAt(obj));
    }
    if (*kind == QLatin1String("rows")) {
        // mapList returns an empty list both for a missing key and for [], so the key is tested
        // first: without a list there is no block, with [] there is a block without rows.
        if (!ex::listIf(obj, "items")) return nullptr;
        return std::make_shared<const RowsDetailBlock>(widget_preview_lists::mapList<WidgetDetailRow>(obj, "items", &WidgetDetailRow::fromJson));
    }
    return nullptr;
}

Json TextDetailBlock::toJson() const
{
    Json out = Json::object();
    out["kind"] = "text";
    json::putIf(out, "label", label);
    json::put(out, "value", value);
    return out;
}

Json MeterDetailBlock::toJson() const
{
    Json out = Json::object();
    out["kind"] = "meter";
    json::put(out, "label", label);
    out["value"] = value;
    putTone(out, tone);
    return out;
}

Json RowsDetailBlock::toJson() const
{
    Json out = Json::object();
    out["kind"] = "rows";
    out["items"] = widget_preview_lists::listJson(items);
    return out;
}

WidgetDetailRow WidgetDetailRow::fromJson(const Json& obj)
{
    WidgetDetailRow row;
    row.icon = ex::optText(obj, "icon");
    // An empty map still sets a marker, with a neutral tone; without a map the row has none.
    if (const Json* marker = ex::objectIf(obj, "marker")) row.marker = WidgetItemMarker::fromJson(*marker);
    row.title = ex::text(obj, "title");
    row.subtitle = ex::optText(obj, "subtitle");
    return row;
}

Json WidgetDetailRow::toJson() const
{
    Json out = Json::object();
    json::putIf(out, "icon", icon);
    if (marker) out["marker"] = marker->toJson();
    json::put(out, "title", title);
    json::putIf(out, "subtitle", subtitle);
    return out;
}

WidgetItemExpansion WidgetItemExpansion::fromJson(const Json& obj)
{
    WidgetItemExpansion expansion;
    const Json* blocks = ex::listIf(obj, "blocks");
    if (!blocks) return expansion;
    for (const Json& entry : *blocks) {
        if (!entry.is_object()) continue;
        // Keeps null pointers out of blocks, which toJson relies on as it calls through every
        // pointer untested. Of the entries "x", a map of an unknown kind and a proper text block,
        // just the last is kept.
        if (auto block = WidgetDetailBlock::fromJson(entry)) expansion.blocks.append(std::move(block));
    }
    return expansion;
}

Json WidgetItemExpansion::toJson() const
{
    Json list = Json::array();
    // The block itself writes the "kind" by which WidgetDetailBlock::fromJson later finds its type
    // again.
    for (const auto& block : blocks) list.push_back(block->toJson());
    Json out = Json::object();
    out["blocks"] = std::move(list);
    return out;
}

HomeWidgetPreviewItem HomeWidgetPreviewItem::fromJson(const Json& obj)
{
    HomeWidgetPreviewItem item;
    // mapList does not catch, so a row whose id or title cannot be read costs the whole list and
    // not just that row; the card-level read then answers with an empty list and the reason.
    item.id = ex::requiredText(obj, "id");
    item.title = ex::requiredText(obj, "title");
    item.subtitle = ex::optText(obj, "subtitle");
    // trailing and meta are strict while marker and expansion are lenient: a text under "trailing"
    // throws, but the same text under "marker" merely leaves the row without a marker.
    if (const Json* trailing = previewStrictMap(obj, "trailing")) item.trailing = PreviewItemTrailing::fromJson(*trailing);
    if (const Json* marker = ex::objectIf(obj, "marker")) item.marker = WidgetItemMarker::fromJson(*marker);
    item.icon = ex::optText(obj, "icon");
    item.accent = ex::optText(obj, "accent");
    item.route = ex::optText(obj, "route");
    if (const Json* expansion = ex::objectIf(obj, "expansion")) item.expansion = WidgetItemExpansion::fromJson(*expansion);
    // Copied once into a shared constant object, so copying the item later does not copy the map
    // again.
    if (const Json* meta = previewStrictMap(obj, "meta")) item.meta = std::make_shared<const Json>(*meta);
    return item;
}

Json HomeWidgetPreviewItem::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "title", title);
    json::putIf(out, "subtitle", subtitle);
    if (trailing) out["trailing"] = trailing->toJson();
    if (marker) out["marker"] = marker->toJson();
    json::putIf(out, "icon", icon);
    json::putIf(out, "accent", accent);
    json::putIf(out, "route", route);
    if (expansion) out["expansion"] = expansion->toJson();
    if (meta) out["meta"] = *meta;
    return out;
}

// --- Visual ---

HomeWidgetStat HomeWidgetStat::fromJson(const Json& obj)
{
    HomeWidgetStat stat;
    stat.label = ex::text(obj, "label");
    stat.value = previewValueText(obj, "value");
    stat.delta = ex::optText(obj, "delta");
    stat.tone = previewToneAt(obj);
    return stat;
}

Json HomeWidgetStat::toJson() const
{
    Json out = Json::object();
    json::put(out, "label", label);
    // The value was turned into text on reading and is written as text: a 12 in the source comes
    // back as "12".
    json::put(out, "value", value);
    json::putIf(out, "delta", delta);
    putTone(out, tone);
    return out;
}

HomeWidgetStreamOverlayMetric HomeWidgetStreamOverlayMetric::fromJson(const Json& obj)
{
    HomeWidgetStreamOverlayMetric metric;
    metric.label = ex::text(obj, "label");
    metric.value = previewValueText(obj, "value");
    metric.tone = previewToneAt(obj);
    return metric;
}

Json HomeWidgetStreamOverlayMetric::toJson() const
{
    Json out = Json::object();
    json::put(out, "label", label);
    json::put(out, "value", value);
    putTone(out, tone);
    return out;
}

HomeWidgetMultiSeries HomeWidgetMultiSeries::fromJson(const Json& obj)
{
    HomeWidgetMultiSeries line;
    line.label = ex::requiredText(obj, "label");
    const Json* points = ex::at(obj, "points");
    // The points are mandatory for a line, unlike the "series" of a visual, which may be missing.
    // The null stands in for an absent value in the error, and the dereference below depends on
    // fail not returning. An empty list passes and gives a line without points.
    if (!points || !points->is_array()) ex::fail("points", "a list of numbers", points ? *points : Json(nullptr));
    line.points = previewNumbers(*points, "points");
    return line;
}

Json HomeWidgetMultiSeries::toJson() const
{
    Json out = Json::object();
    json::put(out, "label", label);
    Json list = Json::array();
    // The points are held as reals, so an integer 3 in the source is written back as 3.0.
    for (double point : points) list.push_back(point);
    out["points"] = std::move(list);
    return out;
}

HomeWidgetPreviewVisual HomeWidgetPreviewVisual::fromJson(const Json& obj)
{
    HomeWidgetPreviewVisual visual;
    visual.kind = WidgetVisualKind::fromName(ex::textIf(obj, "kind"));
    // Lenient about the key but strict about its entries: a text in place of the list leaves
    // series empty, whereas a text inside the list fails the whole visual.
    if (const Json* series = ex::listIf(obj, "series")) visual.series = previewNumbers(*series, "series");
    visual.multiSeries = widget_preview_lists::mapList<HomeWidgetMultiSeries>(obj, "multiSeries", &HomeWidgetMultiSeries::fromJson);
    visual.xAxisLabels = previewTexts(obj, "xAxisLabels");
    visual.labels = previewTexts(obj, "labels");
    visual.tone = previewToneAt(obj);
    visual.embedUrl = ex::optText(obj, "embedUrl");
    visual.posterUrl = ex::optText(obj, "posterUrl");
    visual.caption = ex::optText(obj, "caption");
    visual.overlayMetrics = widget_preview_lists::mapList<HomeWidgetStreamOverlayMetric>(obj, "overlayMetrics",
                                                                          &HomeWidgetStreamOverlayMetric::fromJson);
    visual.stats = widget_preview_lists::mapList<HomeWidgetStat>(obj, "stats", &HomeWidgetStat::fromJson);
    return visual;
}

Json HomeWidgetPreviewVisual::toJson() const
{
    Json out = Json::object();
    json::put(out, "kind", kind.wire());
    // Missing and empty lists look the same once read, so neither is written. The two label lists
    // below are optionals and go by presence instead, which means that an empty one is written as
    // [].
    if (!series.isEmpty()) {
        Json list = Json::array();
        for (double value : series) list.push_back(value);
        out["series"] = std::move(list);
    }
    if (!multiSeries.isEmpty()) out["multiSeries"] = widget_preview_lists::listJson(multiSeries);
    if (xAxisLabels) out["xAxisLabels"] = json::fromStringList(*xAxisLabels);
    if (labels) out["labels"] = json::fromStringList(*labels);
    putTone(out, tone);
    json::putIf(out, "embedUrl", embedUrl);
    json::putIf(out, "posterUrl", posterUrl);
    json::putIf(out, "caption", caption);
    if (!overlayMetrics.isEmpty()) out["overlayMetrics"] = widget_preview_lists::listJson(overlayMetrics);
    if (!stats.isEmpty()) out["stats"] = widget_preview_lists::listJson(stats);
    return out;
}

// --- Analysis, actions, play bar ---

HomeWidgetAnalysis HomeWidgetAnalysis::fromJson(const Json& obj)
{
    HomeWidgetAnalysis analysis;
    analysis.headline = ex::optText(obj, "headline");
    analysis.bullets = ex::textItems(ex::listIf(obj, "bullets"));
    // The results of these two calls are dropped. What they contribute is the exception for a
    // value of the wrong kind, which fails the analysis although neither text is kept.
    ex::optText(obj, "source");
    ex::optText(obj, "generatedAt");
    return analysis;
}

SuggestedAction SuggestedAction::fromJson(const Json& obj)
{
    SuggestedAction action;
    action.title = ex::text(obj, "title");
    action.description = ex::optText(obj, "description");
    action.tone = previewToneAt(obj);
    // The fallback is the default the new record already holds, so the wording stays in the type's
    // declaration and is not repeated here. toJson writes the label in either case, which makes a
    // default explicit.
    action.actionLabel = ex::text(obj, "actionLabel", action.actionLabel);
    action.route = ex::text(obj, "route");
    return action;
}

Json SuggestedAction::toJson() const
{
    Json out = Json::object();
    json::put(out, "title", title);
    json::putIf(out, "description", description);
    putTone(out, tone);
    json::put(out, "actionLabel", actionLabel);
    json::put(out, "route", route);
    return out;
}

HomeWidgetPlaybar HomeWidgetPlaybar::fromJson(const Json& obj)
{
    HomeWidgetPlaybar bar;
    bar.digestId = ex::text(obj, "digestId");
    bar.title = ex::text(obj, "title", bar.title);
    bar.audioReady = ex::optBool(obj, "audioReady").value_or(false);
    // The duration is checked but not stored: 90000 passes and is forgotten, the text "90000"
    // fails the whole play bar, and a missing or null duration is accepted.
    if (const Json* duration = ex::at(obj, "durationMs"); duration && !duration->is_number()) {
        ex::fail("durationMs", "a number", *duration);
    }
    return bar;
}
