#pragma once

// The arithmetic of the tiles' two line charts: the trend chart's index scale (each series
// rescaled so its first positive value reads 100), its ranges, grid and label steps, legend and
// tooltip lines, the mini chart's range, and the monotone curve both draw. The chart items paint
// what these give.

#include "models/widget_preview/widget_preview_records.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

struct NormalizedSeries {
    QString displayLabel;
    quint32 color = 0; // ARGB
    QList<double> rawPoints;
    QList<double> normalizedPoints;
};

// Series without a positive value are dropped; a zero point plots at 100.
QList<NormalizedSeries> normalizeSeries(const QList<HomeWidgetMultiSeries>& series);
// The platform table, the label compared in lower case; another label keeps its own text.
QString chartPlatformLabel(const QString& label);
quint32 chartPlatformColor(const QString& label);
// 2.5M, 1.2K, 999; negative values without a suffix.
QString formatChartNumber(double value);

struct TrendChartRange {
    bool empty = true; // no series left, or fewer than 2 x labels: an empty box
    double lo = 0, hi = 0, pad = 0, step = 1;
    double minY = 0, maxY = 0; // lo - pad .. hi + pad
    double maxX = 0;           // the number of x labels - 1
    int labelEvery = 1;        // a bottom label every this many positions
};
TrendChartRange trendChartRange(const QList<NormalizedSeries>& series, qsizetype xLabelCount);
inline constexpr double kTrendChartHeight = 120;
inline constexpr double kTrendSmoothness = 0.25;
inline constexpr double kMiniSmoothness = 0.3;
inline constexpr int kChartAnimationMs = 150;

// The left axis values, every step from the first multiple of the step at or above minY.
QList<double> trendGridValues(const TrendChartRange& range);

struct MiniChartRange {
    bool empty = true; // fewer than 2 values
    double minY = 0, maxY = 0;
};
MiniChartRange miniChartRange(const QList<double>& values);

// The tooltip's lines for a touch at x position `index` (the whole number of the first touched
// point): the first line leads with the x label and a line break, then each series'
// "label: value" of its raw point there (0 where it has none).
QStringList trendTooltipLines(const QList<NormalizedSeries>& series, const QStringList& xLabels, int index);
// The x positions a touch at `touchX` (item units) selects, within 10 px; none when empty.
QList<int> trendTouchedPositions(double touchX, double plotLeft, double plotWidth, const TrendChartRange& range);

// A smooth curve through the points (in drawing coordinates): each segment is a cubic whose
// control points stay between its two ends, so the line never goes beyond the data between two
// points; a point that is a local high or low gets a level tangent.
QPainterPath monotoneCurve(const QList<QPointF>& points, double smoothness);
