#include "widgets/charts/tile_charts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {
QList<double> numbersOf(const QVariant& value)
{
    QList<double> out;
    for (const QVariant& v : value.toList()) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && std::isfinite(d)) out.append(d);
    }
    return out;
}

// Between the old line and the new one at progress t; the old line's missing points take the new
// values.
QList<double> blend(const QList<double>& from, const QList<double>& to, double t)
{
    QList<double> out = to;
    for (qsizetype i = 0; i < out.size() && i < from.size(); ++i) out[i] = from.at(i) + (to.at(i) - from.at(i)) * t;
    return out;
}

double animationProgress(const QVariantAnimation& animation)
{
    return animation.state() == QAbstractAnimation::Running ? animation.currentValue().toDouble() : 1.0;
}

int g_chartPaints = 0;

void setUpAnimation(QVariantAnimation& animation, QQuickItem* item)
{
    animation.setDuration(kChartAnimationMs);
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setEasingCurve(QEasingCurve::Linear);
    QObject::connect(&animation, &QVariantAnimation::valueChanged, item, [item] { item->update(); });
}

QFont chartFont() { return QFont(QStringLiteral("NeueHaasGrotesk"), -1, QFont::Normal); }

// Strokes a curve of cubic pieces (as monotoneCurve makes it) two pieces at a time. The
// antialiasing rasterizer holds a few hundred cells of an outline at once; a longer outline is
// drawn in bands, each band walking the whole outline again, so a line across the chart costs
// several times what its parts do. The parts overlap only in their round caps, where the line
// draws the same.
void strokeCurve(QPainter* painter, const QPainterPath& curve)
{
    constexpr int kCubicsAtOnce = 2;
    const int count = curve.elementCount();
    for (int start = 0; start + 1 < count; start += 3 * kCubicsAtOnce) {
        QPainterPath part(curve.elementAt(start));
        for (int i = start + 1; i + 2 < count && i < start + 1 + 3 * kCubicsAtOnce; i += 3)
            part.cubicTo(curve.elementAt(i), curve.elementAt(i + 1), curve.elementAt(i + 2));
        painter->drawPath(part);
    }
}

// A horizontal hairline from x0 to x1 at y, as a 1 px pen with square caps draws it: filled as
// its box (the pen's stroke walks the rasterizer pixel by pixel).
void drawHairline(QPainter* painter, double x0, double x1, double y, const QColor& color)
{
    painter->fillRect(QRectF(x0 - 0.5, y - 0.5, x1 - x0 + 1, 1), color);
}

// Everything a trend chart's picture depends on, copied out of the item so that the picture can
// be painted away from it.
struct TrendPicture {
    QSizeF size;
    QList<NormalizedSeries> series;
    QList<QList<double>> from; // the lines' values when the animation started
    double progress = 1;       // of the animation
    TrendChartRange range;
    QStringList xLabels;
    QColor grid, label, tooltip, tooltipText;
    int touched = -1;
};

QRectF trendPlotRect(const QSizeF& size)
{
    return QRectF(TrendChart::kLeftLabels, 6, std::max(0.0, size.width() - TrendChart::kLeftLabels - 8),
                  std::max(0.0, size.height() - 6 - TrendChart::kBottomLabels));
}

void paintTrend(QPainter* painter, const TrendPicture& picture)
{
    if (picture.range.empty) return;
    const TrendChartRange& range = picture.range;
    const QSizeF& size = picture.size;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF plot = trendPlotRect(size);
    const auto toPoint = [&](double x, double y) {
        const double px = plot.left() + (range.maxX > 0 ? plot.width() * x / range.maxX : 0);
        const double py = plot.bottom() - plot.height() * (y - range.minY) / (range.maxY - range.minY);
        return QPointF(px, py);
    };
    QFont font = chartFont();
    font.setPixelSize(10);
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    // Grid and left labels.
    for (double v : trendGridValues(range)) {
        const double y = toPoint(0, v).y();
        drawHairline(painter, plot.left(), plot.right(), y, picture.grid);
        painter->setPen(picture.label);
        painter->drawText(QRectF(0, y - 7, TrendChart::kLeftLabels - 6, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', 0));
    }
    // Bottom labels.
    painter->setPen(picture.label);
    for (int i = 0; i <= int(range.maxX); i += range.labelEvery) {
        if (i >= picture.xLabels.size()) continue;
        const double x = toPoint(i, 0).x();
        painter->drawText(QRectF(x - 30, plot.bottom() + 3, 60, TrendChart::kBottomLabels - 3), Qt::AlignHCenter | Qt::AlignTop, picture.xLabels.at(i));
    }
    // Lines.
    const double t = picture.progress;
    painter->setClipRect(QRectF(plot.left() - 2, 0, plot.width() + 4, plot.bottom() + 2));
    for (qsizetype s = 0; s < picture.series.size(); ++s) {
        const QList<double> values = blend(s < picture.from.size() ? picture.from.at(s) : QList<double>(), picture.series.at(s).normalizedPoints, t);
        QList<QPointF> points;
        for (qsizetype i = 0; i < values.size(); ++i) points.append(toPoint(double(i), values.at(i)));
        QPen pen(QColor::fromRgba(picture.series.at(s).color), 3);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        strokeCurve(painter, monotoneCurve(points, kTrendSmoothness));
    }
    painter->setClipping(false);
    // Tooltip.
    if (picture.touched >= 0) {
        const QStringList lines = trendTooltipLines(picture.series, picture.xLabels, picture.touched);
        const double x = toPoint(picture.touched, 0).x();
        painter->setPen(QPen(picture.grid, 1));
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        QFont bold = font;
        bold.setWeight(QFont::DemiBold);
        QStringList rows;
        for (const QString& l : lines) rows.append(l.split(QLatin1Char('\n')));
        const double lineHeight = metrics.height();
        const double boxWidth = 120;
        const double boxHeight = rows.size() * lineHeight + 8;
        QRectF box(std::clamp(x - boxWidth / 2, 0.0, std::max(0.0, size.width() - boxWidth)), plot.top(), boxWidth, boxHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(picture.tooltip);
        painter->drawRoundedRect(box, 6, 6);
        painter->setPen(picture.tooltipText);
        // The first tooltip line (the x label and the first series) is semibold.
        const int firstRows = lines.isEmpty() ? 0 : int(lines.first().split(QLatin1Char('\n')).size());
        for (int r = 0; r < rows.size(); ++r) {
            painter->setFont(r < firstRows ? bold : font);
            painter->drawText(QRectF(box.left() + 4, box.top() + 4 + r * lineHeight, boxWidth - 8, lineHeight),
                              Qt::AlignHCenter | Qt::AlignVCenter,
                              QFontMetricsF(painter->font()).elidedText(rows.at(r), Qt::ElideRight, boxWidth - 8));
        }
    }
}

// The threads that paint charts' pictures ahead: two, each keeping its fonts and glyphs from one
// chart to the next (a thread's first text builds its own).
class ChartPainters : public QThreadPool {
public:
    ChartPainters() { setMaxThreadCount(2); }
};

QThreadPool& chartPainters()
{
    static ChartPainters pool;
    return pool;
}

// A chart's picture painted on a worker thread, as the scene graph would have the item paint it
// (a transparent picture of the item's pixels, antialiased).
QImage paintTrendPicture(const TrendPicture& picture, qreal devicePixelRatio)
{
    const QSize pixels(int(std::ceil(picture.size.width() * devicePixelRatio)), int(std::ceil(picture.size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintTrend(&painter, picture);
    return image;
}
} // namespace

TrendChart::TrendChart(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setUpAnimation(m_animation, this);
}

TrendChart::~TrendChart()
{
    // A picture not yet started is skipped; one being painted is waited for.
    m_currentLook->store(-1);
    m_prepared.waitForFinished();
}

void TrendChart::setSeries(const QVariantList& series)
{
    m_seriesInput = series;
    recompute();
}

void TrendChart::setXLabels(const QStringList& labels)
{
    m_xLabels = labels;
    recompute();
}

void TrendChart::recompute()
{
    QList<QList<double>> shown;
    const double t = animationProgress(m_animation);
    for (qsizetype i = 0; i < m_series.size(); ++i)
        shown.append(blend(i < m_from.size() ? m_from.at(i) : QList<double>(), m_series.at(i).normalizedPoints, t));
    QList<HomeWidgetMultiSeries> input;
    for (const QVariant& v : m_seriesInput) {
        const QVariantMap m = v.toMap();
        input.append({m.value(QStringLiteral("label")).toString(), numbersOf(m.value(QStringLiteral("points")))});
    }
    const bool hadData = !m_range.empty;
    m_series = normalizeSeries(input);
    m_range = trendChartRange(m_series, m_xLabels.size());
    m_from = shown;
    m_animation.stop();
    // The lines move only when they change (new labels alone, or the same data again, do not).
    bool moved = shown.size() != m_series.size();
    for (qsizetype i = 0; !moved && i < m_series.size(); ++i) moved = shown.at(i) != m_series.at(i).normalizedPoints;
    if (hadData && !m_range.empty && moved) m_animation.start();
    m_touched = -1;
    Q_EMIT seriesChanged();
    Q_EMIT touchChanged();
    invalidatePicture();
    update();
}

QVariantList TrendChart::legend() const
{
    QVariantList out;
    for (const NormalizedSeries& s : m_series)
        out.append(QVariantMap{{QStringLiteral("label"), s.displayLabel}, {QStringLiteral("color"), QColor::fromRgba(s.color)}});
    return out;
}

void TrendChart::setGridColor(const QColor& c)
{
    m_grid = c;
    Q_EMIT lookChanged();
    invalidatePicture();
    update();
}
void TrendChart::setLabelColor(const QColor& c)
{
    m_label = c;
    Q_EMIT lookChanged();
    invalidatePicture();
    update();
}
void TrendChart::setTooltipColor(const QColor& c)
{
    m_tooltip = c;
    Q_EMIT lookChanged();
    invalidatePicture();
    update();
}
void TrendChart::setTooltipTextColor(const QColor& c)
{
    m_tooltipText = c;
    Q_EMIT lookChanged();
    invalidatePicture();
    update();
}

QStringList TrendChart::tooltipLines() const
{
    if (m_touched < 0) return {};
    return trendTooltipLines(m_series, m_xLabels, m_touched);
}

QRectF TrendChart::plotRect(const QSizeF& size) const { return trendPlotRect(size); }

void TrendChart::touchAt(double x)
{
    const QRectF plot = plotRect(size());
    const QList<int> touched = trendTouchedPositions(x, plot.left(), plot.width(), m_range);
    int index = -1;
    double best = 1e9;
    for (int i : touched) {
        const double px = plot.left() + plot.width() * i / m_range.maxX;
        if (std::abs(px - x) < best) {
            best = std::abs(px - x);
            index = i;
        }
    }
    if (index == m_touched) return;
    m_touched = index;
    Q_EMIT touchChanged();
    invalidatePicture();
    update();
}

void TrendChart::release()
{
    if (m_touched < 0) return;
    m_touched = -1;
    Q_EMIT touchChanged();
    invalidatePicture();
    update();
}

void TrendChart::mousePressEvent(QMouseEvent* event)
{
    if (m_range.empty) {
        event->ignore();
        return;
    }
    touchAt(event->position().x());
    event->accept();
}
void TrendChart::mouseMoveEvent(QMouseEvent* event) { touchAt(event->position().x()); }
void TrendChart::mouseReleaseEvent(QMouseEvent*) { release(); }
void TrendChart::mouseUngrabEvent() { release(); }

int TrendChart::paintCount() { return g_chartPaints; }

void TrendChart::draw(QPainter* painter, const QSizeF& size)
{
    ++g_chartPaints;
    paintTrend(painter, TrendPicture{size, m_series, m_from, animationProgress(m_animation), m_range, m_xLabels, m_grid, m_label,
                                     m_tooltip, m_tooltipText, m_touched});
}

void TrendChart::paint(QPainter* painter)
{
    // The picture painted ahead, when it shows what the chart shows now at this size.
    if (m_preparedLook == m_look && m_prepared.isValid() && animationProgress(m_animation) >= 1 && m_touched < 0) {
        const QImage& picture = m_prepared.result();
        const QPaintDevice* device = painter->device();
        if (device && picture.size() == QSize(device->width(), device->height()) && qFuzzyCompare(picture.devicePixelRatio(), device->devicePixelRatio())) {
            ++g_chartPaints;
            painter->drawImage(QPointF(0, 0), picture);
            return;
        }
    }
    draw(painter, size());
}

void TrendChart::invalidatePicture()
{
    ++m_look;
    m_currentLook->store(m_look);
    prepare();
}

void TrendChart::prepare()
{
    // Only a still picture, at a size, of a chart that has something to draw; a pressed chart
    // or a moving line paints as it goes.
    if (!isComponentComplete() || m_range.empty || width() <= 0 || height() <= 0 || m_touched >= 0
        || m_animation.state() == QAbstractAnimation::Running)
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    const TrendPicture picture{size(), m_series, m_from, 1.0, m_range, m_xLabels, m_grid, m_label, m_tooltip, m_tooltipText, -1};
    m_preparedLook = m_look;
    m_preparedRatio = ratio;
    // A picture whose look has gone by the time its turn comes is not painted: a window being
    // resized queues one a chart at every step, and the frame waits for the last.
    m_prepared = QtConcurrent::run(&chartPainters(), [picture, ratio, look = m_look, current = m_currentLook] {
        return current->load() == look ? paintTrendPicture(picture, ratio) : QImage();
    });
}

void TrendChart::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    prepare();
}

void TrendChart::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) invalidatePicture();
}

void TrendChart::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    // A window of another pixel ratio needs another picture (the one ahead was painted for the
    // screen's ratio when the chart had no window yet).
    if ((change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) && window()
        && !qFuzzyCompare(window()->effectiveDevicePixelRatio(), m_preparedRatio))
        invalidatePicture();
}

MiniChart::MiniChart(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setUpAnimation(m_animation, this);
}

void MiniChart::setValues(const QVariantList& values)
{
    const QList<double> shown = blend(m_from, m_values, animationProgress(m_animation));
    const bool hadData = !m_range.empty;
    m_input = values;
    m_values = numbersOf(QVariant(values));
    m_range = miniChartRange(m_values);
    m_from = shown;
    m_animation.stop();
    if (hadData && !m_range.empty) m_animation.start();
    Q_EMIT valuesChanged();
    update();
}

void MiniChart::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void MiniChart::draw(QPainter* painter, const QSizeF& size)
{
    ++g_chartPaints;
    if (m_range.empty || size.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<double> values = blend(m_from, m_values, animationProgress(m_animation));
    const double maxX = double(values.size() - 1);
    QList<QPointF> points;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double x = size.width() * double(i) / maxX;
        const double y = size.height() - size.height() * (values.at(i) - m_range.minY) / (m_range.maxY - m_range.minY);
        points.append(QPointF(x, y));
    }
    const QPainterPath line = monotoneCurve(points, kMiniSmoothness);
    QPainterPath area = line;
    area.lineTo(points.last().x(), size.height());
    area.lineTo(points.first().x(), size.height());
    area.closeSubpath();
    QLinearGradient fill(0, 0, 0, size.height());
    QColor top = m_color, bottom = m_color;
    top.setAlphaF(0.18);
    bottom.setAlphaF(0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawPath(area);
    QPen pen(m_color, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    strokeCurve(painter, line);
}
