#include "theme/ui/circular_loader.h"

#include <QPainter>

#include <algorithm>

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
        painter->setPen(pen);
        painter->drawEllipse(square);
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
