#include "theme/ui/circular_loader.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace loader {
Arc arcAt(double value) { return {value * 360.0 * 0.8 - 90.0, 108.0}; }
Arc filledArc(double fraction) { return {-90.0, std::clamp(fraction, 0.0, 1.0) * 360.0}; }
} // namespace loader

LoaderArc::LoaderArc(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LoaderArc::paint(QPainter* painter)
{
    ++m_paints;
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal side = w - m_stroke;
    if (side <= 0) return;
    const QRectF square((w - side) / 2, (height() - side) / 2, side, side);
    QPen pen;
    pen.setWidthF(m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    if (m_track) {
        QColor track = m_color;
        track.setAlpha(77); // 30 %
        pen.setColor(track);
        // The track is the same on every frame the arc turns: it is drawn once and then
        // copied, where the copy gives the very pixels drawing it would (pixel for pixel, on
        // the item's transparent fill).
        const QTransform& t = painter->deviceTransform();
        const bool pixelForPixel = t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy())
            && fillColor().alpha() == 0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver
            && painter->opacity() == 1.0;
        if (pixelForPixel) {
            const QSize size(int(std::ceil(w)), int(std::ceil(height())));
            if (m_trackImage.size() != size || m_trackColor != track || m_trackStroke != m_stroke) {
                m_trackImage = QImage(size, QImage::Format_ARGB32_Premultiplied);
                m_trackImage.fill(Qt::transparent);
                QPainter ring(&m_trackImage);
                ring.setRenderHint(QPainter::Antialiasing);
                ring.setPen(pen);
                ring.drawEllipse(square);
                m_trackColor = track;
                m_trackStroke = m_stroke;
            }
            painter->drawImage(QPointF(0, 0), m_trackImage);
        } else {
            painter->setPen(pen);
            painter->drawEllipse(square);
        }
    }
    pen.setColor(m_color);
    painter->setPen(pen);
    const loader::Arc arc = m_fraction >= 0 ? loader::filledArc(m_fraction) : loader::arcAt(m_value);
    // QPainter counts angles counter-clockwise in 1/16 degrees.
    painter->drawArc(square, qRound(-arc.startDegrees * 16), qRound(-arc.sweepDegrees * 16));
    Q_EMIT painted();
}

void LoaderArc::setValue(qreal v)
{
    if (!loader::needsRepaint(m_value, m_color, v, m_color)) return;
    m_value = v;
    Q_EMIT valueChanged();
    update();
}

void LoaderArc::setFraction(qreal f)
{
    if (qFuzzyCompare(f + 2, m_fraction + 2)) return;
    m_fraction = f;
    Q_EMIT fractionChanged();
    update();
}

void LoaderArc::setColor(const QColor& c)
{
    if (!loader::needsRepaint(m_value, m_color, m_value, c)) return;
    m_color = c;
    Q_EMIT colorChanged();
    update();
}

void LoaderArc::setStrokeWidth(qreal w)
{
    if (qFuzzyCompare(w, m_stroke)) return;
    m_stroke = w;
    Q_EMIT strokeWidthChanged();
    update();
}

void LoaderArc::setTrack(bool t)
{
    if (t == m_track) return;
    m_track = t;
    Q_EMIT trackChanged();
    update();
}
