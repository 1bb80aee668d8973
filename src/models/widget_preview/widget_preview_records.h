#pragma once

// The typed records of a dashboard card's preview: its rows (with their trailing element,
// marker and expansion), its picture or stat grid, its analysis, its suggested actions and its
// audio play bar.
//
// Readers take keys exactly as written. Containers are lenient (a value of another kind is
// absent, non-map list entries are skipped) while scalars are strict: a value of the wrong kind
// throws json::TypeError, so one malformed row fails the read of its whole list. Enumeration
// names that are not listed never fail; they take their fallback. Writers give the keys in a
// fixed order and leave out the optional fields that hold no value.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PreviewTone {
public:
    enum Value { neutral, warning, critical, success, info };
    // The tone of exactly this name; no name, or one not listed, gives neutral.
    static PreviewTone fromName(const std::optional<QString>& name);
    MORVANE_WIRE_ENUM(PreviewTone)
};

class PreviewTrailingKind {
public:
    enum Value { badge, time, count, status, delta };
    // The kind of exactly this name; no name, or one not listed, gives badge.
    static PreviewTrailingKind fromName(const std::optional<QString>& name);
    MORVANE_WIRE_ENUM(PreviewTrailingKind)
};

class WidgetVisualKind {
public:
    enum Value { sparkline, multiLine, donut, bars, stream, statGrid };
    // The kind of exactly this name; no name, or one not listed, gives sparkline.
    static WidgetVisualKind fromName(const std::optional<QString>& name);
    MORVANE_WIRE_ENUM(WidgetVisualKind)
};

// The small element at the end of a row. For kind time the value is a date-time text shown as
// a relative time; for the other kinds its text form is shown.
struct PreviewItemTrailing {
    PreviewTrailingKind kind = PreviewTrailingKind::badge;
    std::shared_ptr<const Json> value; // as the server sent it; null when none
    PreviewTone tone = PreviewTone::neutral;

    static PreviewItemTrailing fromJson(const Json& obj);
    Json toJson() const; // "value" is always written, null when none
};

// A coloured dot before a row.
struct WidgetItemMarker {
    PreviewTone tone = PreviewTone::neutral;

    static WidgetItemMarker fromJson(const Json& obj);
    Json toJson() const;
};

// One block of an expanded row: a labelled text, a meter or a list of small rows.
class WidgetDetailBlock {
public:
    virtual ~WidgetDetailBlock() = default;
    virtual Json toJson() const = 0;

    // The block its "kind" names, or null for another kind or a block that misses what its
    // kind needs. A "kind" that is not text throws.
    static std::shared_ptr<const WidgetDetailBlock> fromJson(const Json& obj);
};

class TextDetailBlock final : public WidgetDetailBlock {
public:
    TextDetailBlock(std::optional<QString> label, QString value)
        : label(std::move(label))
        , value(std::move(value))
    {
    }
    Json toJson() const override;

    const std::optional<QString> label;
    const QString value;
};

class MeterDetailBlock final : public WidgetDetailBlock {
public:
    MeterDetailBlock(QString label, double value, PreviewTone tone)
        : label(std::move(label))
        , value(value)
        , tone(tone)
    {
    }
    Json toJson() const override;

    const QString label;
    const double value; // a fraction; the dashboard clamps it to 0..1 when drawing
    const PreviewTone tone;
};

struct WidgetDetailRow {
    std::optional<QString> icon;
    std::optional<WidgetItemMarker> marker;
    QString title;
    std::optional<QString> subtitle;

    static WidgetDetailRow fromJson(const Json& obj);
    Json toJson() const;
};

class RowsDetailBlock final : public WidgetDetailBlock {
public:
    explicit RowsDetailBlock(QList<WidgetDetailRow> items)
        : items(std::move(items))
    {
    }
    Json toJson() const override;

    const QList<WidgetDetailRow> items;
};

// What a row shows when expanded: its blocks in order, the unreadable ones dropped.
struct WidgetItemExpansion {
    QList<std::shared_ptr<const WidgetDetailBlock>> blocks;

    static WidgetItemExpansion fromJson(const Json& obj);
    Json toJson() const;
    bool isEmpty() const { return blocks.isEmpty(); }
};

// One preview row of a card (also a row of its tracking-health and pending-memory sections).
struct HomeWidgetPreviewItem {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    std::optional<PreviewItemTrailing> trailing;
    std::optional<WidgetItemMarker> marker;
    std::optional<QString> icon;
    std::optional<QString> accent;
    std::optional<QString> route; // in-app route the row opens
    std::optional<WidgetItemExpansion> expansion;
    std::shared_ptr<const Json> meta; // a map, copied as sent; null when none

    // "id" and "title" must be texts; a "trailing" or "meta" that is there must be a map.
    static HomeWidgetPreviewItem fromJson(const Json& obj);
    Json toJson() const;
};

// One cell of a stat grid.
struct HomeWidgetStat {
    QString label;
    QString value; // the text form of whatever the server sent
    std::optional<QString> delta;
    PreviewTone tone = PreviewTone::neutral;

    static HomeWidgetStat fromJson(const Json& obj);
    Json toJson() const;
};

// A figure laid over a live stream.
struct HomeWidgetStreamOverlayMetric {
    QString label;
    QString value;
    PreviewTone tone = PreviewTone::neutral;

    static HomeWidgetStreamOverlayMetric fromJson(const Json& obj);
    Json toJson() const;
};

// One line of a multi-line chart.
struct HomeWidgetMultiSeries {
    QString label;
    QList<double> points;

    // "label" must be text and "points" a list of numbers.
    static HomeWidgetMultiSeries fromJson(const Json& obj);
    Json toJson() const;
};

// The card's picture: a chart, a live stream or a stat grid.
struct HomeWidgetPreviewVisual {
    WidgetVisualKind kind = WidgetVisualKind::sparkline;
    QList<double> series;
    QList<HomeWidgetMultiSeries> multiSeries;
    std::optional<QStringList> xAxisLabels;
    std::optional<QStringList> labels;
    PreviewTone tone = PreviewTone::neutral;
    std::optional<QString> embedUrl;  // a live stream to embed
    std::optional<QString> posterUrl; // a still of the stream
    std::optional<QString> caption;
    QList<HomeWidgetStreamOverlayMetric> overlayMetrics;
    QList<HomeWidgetStat> stats;

    static HomeWidgetPreviewVisual fromJson(const Json& obj);
    Json toJson() const; // the lists only when not empty
};

struct HomeWidgetAnalysis {
    std::optional<QString> headline;
    QStringList bullets;

    // "source" and "generatedAt" are checked to be texts but not kept.
    static HomeWidgetAnalysis fromJson(const Json& obj);
};

struct SuggestedAction {
    QString title;
    std::optional<QString> description;
    PreviewTone tone = PreviewTone::neutral;
    QString actionLabel = QStringLiteral("Open");
    QString route;

    static SuggestedAction fromJson(const Json& obj);
    Json toJson() const;
};

// The audio summary bar of a digest card.
struct HomeWidgetPlaybar {
    QString digestId;
    QString title = QStringLiteral("Audio summary");
    bool audioReady = false;

    // "durationMs" is checked to be a number but not kept.
    static HomeWidgetPlaybar fromJson(const Json& obj);
};
