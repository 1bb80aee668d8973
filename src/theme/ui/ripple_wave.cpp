#include "theme/ui/ripple_wave.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

RippleWave::RippleWave(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Nothing shows until a first wave spreads: a surface that is never pressed keeps no canvas
    // of its size (the painted item's picture and the texture copy of it).
    setFlag(ItemHasContents, false);
}

bool RippleWave::showContents()
{
    if (m_r > 0 && !flags().testFlag(ItemHasContents)) setFlag(ItemHasContents);
    return flags().testFlag(ItemHasContents);
}

void RippleWave::paint(QPainter* painter)
{
    if (m_r <= 0 || m_color.alpha() == 0 || width() <= 0 || height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, width(), height());
    const qreal corner = std::clamp<qreal>(m_corner, 0, std::min(width(), height()) / 2);
    QPainterPath outline;
    outline.addRoundedRect(bounds, corner, corner);
    painter->setClipPath(outline);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawEllipse(QPointF(m_cx, m_cy), m_r, m_r);
}
