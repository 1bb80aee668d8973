/*
 * Paints line series, a labelled grid and bottom labels into a Qt Quick item. The setters store a
 * value, emit the one shared signal and schedule a repaint; paint() later reads the stored values.
 * Everything drawn is positioned by place(), so grid, labels and lines share one scale. The grid
 * is painted first and the series last, on top of it.
 */
#include "features/ads/charts/series_line_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

SeriesLineChart::SeriesLineChart(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// update() only schedules a paint, so several setters in a row can end in one repaint. The setters
// do not compare values, so setting the same one signals again.
void SeriesLineChart::changedSomething()
{
    Q_EMIT seriesChanged();
    update();
}

void SeriesLineChart::setSeries(const QVariantList& series)
{
    m_series = series;
    changedSomething();
}

void SeriesLineChart::setYMax(double value)
{
    // Keeps the divisor in place() positive: 0, a negative number and NaN all become 1.
    m_yMax = value > 0 ? value : 1;
    changedSomething();
}

void SeriesLineChart::setXCount(int count)
{
    m_xCount = std::max(0, count);
    changedSomething();
}

void SeriesLineChart::setGridLines(const QVariantList& lines)
{
    m_gridLines = lines;
    changedSomething();
}

void SeriesLineChart::setBottomLabels(const QVariantList& labels)
{
    m_bottomLabels = labels;
    changedSomething();
}

void SeriesLineChart::setLeftReserve(double value)
{
    m_leftReserve = value;
    changedSomething();
}

void SeriesLineChart::setBottomReserve(double value)
{
    m_bottomReserve = value;
    changedSomething();
}

void SeriesLineChart::setLineWidth(double value)
{
    m_lineWidth = value;
    changedSomething();
}

void SeriesLineChart::setLineColor(const QColor& color)
{
    m_lineColor = color;
    changedSomething();
}

void SeriesLineChart::setGridColor(const QColor& color)
{
    m_gridColor = color;
    changedSomething();
}

void SeriesLineChart::setLabelColor(const QColor& color)
{
    m_labelColor = color;
    changedSomething();
}

QPointF SeriesLineChart::place(int position, double value, int xCount, double yMax, const QRectF& plot)
{
    // With left 42, width 300 and 4 positions, position 2 lands at 42 + 300 * 2 / 3 = 242. With
    // one position or none, x is the centre, which also avoids dividing by zero. The position is
    // not clamped, so callers keep it below xCount.
    const double x = xCount > 1 ? plot.left() + plot.width() * position / (xCount - 1) : plot.center().x();
    // y grows downwards, so the height is taken off the bottom: 25 of 100 in a plot 120 high lies
    // 30 above it. Values outside 0 to yMax land on the nearest edge.
    const double y = plot.bottom() - plot.height() * std::clamp(value / (yMax > 0 ? yMax : 1), 0.0, 1.0);
    return {x, y};
}

void SeriesLineChart::paint(QPainter* painter)
{
    // With the default reserves, a 400 x 200 item gets a plot 352 wide and 170 high. An item
    // smaller than its reserves gets size 0 instead of a negative one.
    const QRectF plot(m_leftReserve, 6, std::max(0.0, width() - m_leftReserve - 6), std::max(0.0, height() - m_bottomReserve - 6));
    QFont font = painter->font();
    font.setPixelSize(11);
    painter->setFont(font);

    for (const QVariant& entry : m_gridLines) {
        const QVariantMap line = entry.toMap();
        // Only y is used here; position 0 of 2 merely fills the arguments. The bottom labels below
        // use only x in the same way.
        const double y = place(0, line.value(QStringLiteral("value")).toDouble(), 2, m_yMax, plot).y();
        painter->setPen(QPen(m_gridColor, 0.5));
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(m_labelColor);
        painter->drawText(QRectF(0, y - 8, m_leftReserve - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                          line.value(QStringLiteral("text")).toString());
    }
    for (const QVariant& entry : m_bottomLabels) {
        const QVariantMap label = entry.toMap();
        const double x = place(label.value(QStringLiteral("position")).toInt(), 0, m_xCount, m_yMax, plot).x();
        painter->setPen(m_labelColor);
        painter->drawText(QRectF(x - 40, plot.bottom() + 4, 80, m_bottomReserve - 4), Qt::AlignHCenter | Qt::AlignTop,
                          label.value(QStringLiteral("text")).toString());
    }
    for (const QVariant& entry : m_series) {
        const QVariantMap line = entry.toMap();
        const QVariantList values = line.value(QStringLiteral("values")).toList();
        if (values.isEmpty()) continue;
        const QVariant given = line.value(QStringLiteral("color"));
        const QColor color = given.isValid() ? given.value<QColor>() : m_lineColor;
        QPainterPath path;
        for (int i = 0; i < values.size(); ++i) {
            const QPointF p = place(i, values[i].toDouble(), m_xCount, m_yMax, plot);
            if (i == 0) path.moveTo(p);
            else path.lineTo(p);
        }
        const double fill = line.value(QStringLiteral("fillOpacity")).toDouble();
        if (fill > 0 && values.size() > 1) {
            // A copy, so that the stroke drawn later follows the values and not the area's
            // baseline and sides.
            QPainterPath area = path;
            // From the last point down to the zero line, back along it to position 0, then closed
            // up to the first point.
            area.lineTo(place(static_cast<int>(values.size()) - 1, 0, m_xCount, m_yMax, plot));
            area.lineTo(place(0, 0, m_xCount, m_yMax, plot));
            area.closeSubpath();
            QColor tint = color;
            tint.setAlphaF(static_cast<float>(fill));
            painter->fillPath(area, tint);
        }
        painter->setPen(QPen(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills with the current brush, so it is switched off.
        painter->setBrush(Qt::NoBrush);
        // A path of one point has no line to stroke; drawn as a point with the round cap, it shows
        // as a dot as wide as the line.
        if (values.size() == 1) painter->drawPoint(path.pointAtPercent(0));
        else painter->drawPath(path);
    }
}
