/*
 * Turns raw series into the numbers and paths the two line charts paint. Normalized series feed
 * trendChartRange, whose range then feeds the grid values and the touch lookup, while the tooltip
 * goes back to the raw points kept beside the normalized ones. The mini chart's range comes
 * straight from its values, and monotoneCurve expects points already in drawing coordinates. Too
 * little data gives an empty range or list.
 */
#include "widgets/charts/trend_chart_rules.h"

#include "theme/tile_palette.h"

#include <cmath>

namespace {
struct PlatformRow {
    const char* key;
    const char* label;
    quint32 color;
};
constexpr PlatformRow kPlatforms[] = {
    {"twitter", "X", 0xFF1DA1F2u},           {"facebook", "Facebook", 0xFF4267B2u},
    {"instagram", "Instagram", 0xFFE1306Cu}, {"linkedin", "LinkedIn", 0xFF0077B5u},
    {"youtube", "YouTube", 0xFFFF0000u},
};

// Lower-cases only the label, so the table's keys must be lower case themselves. Null means an
// unknown label, for which both callers have a fallback.
const PlatformRow* platformRow(const QString& label)
{
    const QString key = label.toLower();
    for (const PlatformRow& row : kPlatforms)
        if (key == QLatin1String(row.key)) return &row;
    return nullptr;
}
} // namespace

QString chartPlatformLabel(const QString& label)
{
    const PlatformRow* row = platformRow(label);
    return row ? QString::fromLatin1(row->label) : label;
}

quint32 chartPlatformColor(const QString& label)
{
    const PlatformRow* row = platformRow(label);
    return row ? row->color : tile_palette::kChartOtherPlatform;
}

QList<NormalizedSeries> normalizeSeries(const QList<HomeWidgetMultiSeries>& series)
{
    QList<NormalizedSeries> out;
    for (const HomeWidgetMultiSeries& s : series) {
        // The divisor is positive by this search, so the scaling below cannot divide by zero.
        // Points 0, 50, 75 have base 50 and plot at 100, 100, 150.
        const auto base = std::find_if(s.points.cbegin(), s.points.cend(), [](double v) { return v > 0; });
        if (base == s.points.cend()) continue;
        NormalizedSeries n{chartPlatformLabel(s.label), chartPlatformColor(s.label), s.points, {}};
        for (double v : s.points) n.normalizedPoints.append(v == 0 ? 100.0 : v / *base * 100.0);
        out.append(std::move(n));
    }
    return out;
}

QString formatChartNumber(double value)
{
    if (value >= 1'000'000) return QString::number(value / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (value >= 1'000) return QString::number(value / 1'000, 'f', 1) + QLatin1Char('K');
    return QString::number(value, 'f', 0);
}

TrendChartRange trendChartRange(const QList<NormalizedSeries>& series, qsizetype xLabelCount)
{
    TrendChartRange r;
    if (series.isEmpty() || xLabelCount < 2) return r;
    bool first = true;
    for (const NormalizedSeries& s : series) {
        for (double v : s.normalizedPoints) {
            r.lo = first ? v : std::min(r.lo, v);
            r.hi = first ? v : std::max(r.hi, v);
            first = false;
        }
    }
    r.empty = false;
    // The floors keep a flat series drawable: all points at 100 give an axis from 99.5 to 100.5.
    // With lo 100 and hi 160, pad is 15, step 20 and the axis runs from 85 to 175.
    r.pad = std::max(0.5, 0.25 * (r.hi - r.lo));
    r.step = std::max(1.0, (r.hi - r.lo) / 3);
    r.minY = r.lo - r.pad;
    r.maxY = r.hi + r.pad;
    r.maxX = double(xLabelCount - 1);
    r.labelEvery = std::max<int>(1, int(xLabelCount / 5));
    return r;
}

QList<double> trendGridValues(const TrendChartRange& range)
{
    QList<double> out;
    if (range.empty || range.step <= 0) return out;
    // An axis from 85 to 175 with step 20 starts at ceil(4.25) * 20 and yields 100, 120, 140, 160.
    // The tolerance keeps a last value that repeated addition pushed just past maxY; the size cap
    // bounds the loop.
    for (double v = std::ceil(range.minY / range.step) * range.step; v <= range.maxY + 1e-9 && out.size() < 64; v += range.step)
        out.append(v);
    return out;
}

MiniChartRange miniChartRange(const QList<double>& values)
{
    MiniChartRange r;
    if (values.size() < 2) return r;
    const auto [lo, hi] = std::minmax_element(values.cbegin(), values.cend());
    const double span = *hi - *lo;
    // A flat line has no span to take a tenth of: values all at 100 get a pad of 5, all at 0 a pad
    // of 1.
    const double pad = span > 0 ? 0.1 * span : std::max(0.05 * *hi, 1.0);
    r.empty = false;
    r.minY = *lo - pad;
    r.maxY = *hi + pad;
    return r;
}

QStringList trendTooltipLines(const QList<NormalizedSeries>& series, const QStringList& xLabels, int index)
{
    QStringList lines;
    for (const NormalizedSeries& s : series) {
        const double raw = index >= 0 && index < s.rawPoints.size() ? s.rawPoints.at(index) : 0.0;
        QString line = s.displayLabel + QStringLiteral(": ") + formatChartNumber(raw);
        // The x label shares the first entry, so the list keeps one entry per series, in series
        // order.
        if (lines.isEmpty()) line = (index >= 0 && index < xLabels.size() ? xLabels.at(index) : QString()) + QLatin1Char('\n') + line;
        lines.append(line);
    }
    return lines;
}

QList<int> trendTouchedPositions(double touchX, double plotLeft, double plotWidth, const TrendChartRange& range)
{
    QList<int> out;
    if (range.empty || range.maxX <= 0 || plotWidth <= 0) return out;
    for (int i = 0; i <= int(range.maxX); ++i) {
        const double x = plotLeft + plotWidth * i / range.maxX;
        // Points less than 20 px apart can both match. With plotLeft 34, width 100 and maxX 4, a
        // touch at 62 is 3 px from position 1 and selects only that.
        if (std::abs(x - touchX) <= 10) out.append(i);
    }
    return out;
}

QPainterPath monotoneCurve(const QList<QPointF>& points, double smoothness)
{
    QPainterPath path;
    if (points.isEmpty()) return path;
    path.moveTo(points.first());
    const qsizetype n = points.size();
    // The tangent at each point: half the chord between its neighbours, times the smoothness;
    // level at a local high or low (and at the ends when the data turns there).
    QList<QPointF> tangents(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF& prev = points.at(std::max<qsizetype>(i - 1, 0));
        const QPointF& next = points.at(std::min<qsizetype>(i + 1, n - 1));
        QPointF t = (next - prev) / 2 * smoothness;
        const double before = points.at(i).y() - prev.y();
        const double after = next.y() - points.at(i).y();
        // At either end prev or next is the point itself, which makes the product zero; the index
        // test lets the ends keep their slope. Inside, a plateau's edge is levelled too.
        if (before * after <= 0 && i > 0 && i < n - 1) t.setY(0);
        tangents[i] = t;
    }
    for (qsizetype i = 1; i < n; ++i) {
        const QPointF& a = points.at(i - 1);
        const QPointF& b = points.at(i);
        const double lowY = std::min(a.y(), b.y());
        const double highY = std::max(a.y(), b.y());
        QPointF c1 = a + tangents.at(i - 1);
        QPointF c2 = b - tangents.at(i);
        // Control points inside the segment's box keep the curve inside it.
        c1.setY(std::clamp(c1.y(), lowY, highY));
        c2.setY(std::clamp(c2.y(), lowY, highY));
        c1.setX(std::clamp(c1.x(), std::min(a.x(), b.x()), std::max(a.x(), b.x())));
        c2.setX(std::clamp(c2.x(), std::min(a.x(), b.x()), std::max(a.x(), b.x())));
        path.cubicTo(c1, c2, b);
    }
    return path;
}
