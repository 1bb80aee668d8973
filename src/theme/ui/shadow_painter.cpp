#include "theme/ui/shadow_painter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

ShadowPainter::ShadowPainter(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ShadowPainter::setShadows(const QVariantList& shadows)
{
    if (shadows == m_shadows) return;
    m_shadows = shadows;
    qreal reach = 0;
    for (const QVariant& v : m_shadows) {
        const QVariantMap s = v.toMap();
        reach = std::max(reach, s.value(QStringLiteral("blur")).toReal() + std::abs(s.value(QStringLiteral("spread")).toReal())
                                    + std::max(std::abs(s.value(QStringLiteral("x")).toReal()),
                                               std::abs(s.value(QStringLiteral("y")).toReal())));
    }
    m_inset = std::ceil(reach);
    Q_EMIT changed();
    update();
}

void ShadowPainter::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius)) return;
    m_radius = radius;
    Q_EMIT changed();
    update();
}

void ShadowPainter::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QRectF box = QRectF(0, 0, width(), height()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (box.width() <= 0 || box.height() <= 0) return;
    constexpr int steps = 6;
    for (const QVariant& v : m_shadows) {
        const QVariantMap s = v.toMap();
        QColor color = s.value(QStringLiteral("color")).value<QColor>();
        const qreal blur = s.value(QStringLiteral("blur")).toReal();
        const qreal spread = s.value(QStringLiteral("spread")).toReal();
        const QPointF offset(s.value(QStringLiteral("x")).toReal(), s.value(QStringLiteral("y")).toReal());
        if (color.alpha() == 0) continue;
        const qreal alpha = color.alphaF();
        for (int i = 0; i < steps; ++i) {
            // From the outer, faintest ring inwards; the rings add up to about the layer's opacity.
            const qreal grow = spread + blur / 2 * (1.0 - qreal(i) / steps);
            color.setAlphaF(alpha / steps * 1.6);
            const QRectF r = box.translated(offset).adjusted(-grow, -grow, grow, grow);
            if (r.width() <= 0 || r.height() <= 0) continue;
            const qreal rr = std::max<qreal>(0, m_radius + grow);
            painter->setBrush(color);
            painter->drawRoundedRect(r, rr, rr);
        }
    }
}
