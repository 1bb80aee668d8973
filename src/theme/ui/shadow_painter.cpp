/*
 * Turns a list of shadow maps into stacked translucent rounded rectangles and gives the picture
 * base the margins and key that go with them. Setting the shadows works out the inset and the
 * largest offset once, and the overrides read those stored values. paintShared needs no item: it
 * derives the same values from its arguments and passes them through the same helpers, so its key
 * and corners agree with those of an item holding these shadows and this radius.
 */
#include "theme/ui/shadow_painter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// How far a list of shadows reaches beyond its box (whole units), and its largest offset.
struct ShadowPainterReach {
    qreal inset;
    qreal offset;
};
ShadowPainterReach shadowReachOf(const QVariantList& shadows);
QMarginsF shadowCornersOf(ShadowPainterReach reach, qreal radius);
QByteArray shadowShareKeyOf(const QVariantList& shadows, qreal radius, qreal inset);
void paintShadowRings(QPainter* painter, const QSizeF& size, const QVariantList& shadows, qreal radius, qreal inset);
} // namespace

ShadowPainter::ShadowPainter(QQuickItem* parent)
    : PictureItem(parent)
{
    setAntialiasing(true);
}

void ShadowPainter::setShadows(const QVariantList& shadows)
{
    if (shadows == m_shadows) return;
    m_shadows = shadows;
    // Both values are stored before changed() goes out, because inset notifies through that signal
    // and the margins, key and painting read them too.
    const ShadowPainterReach reach = shadowReachOf(m_shadows);
    m_inset = reach.inset;
    m_offset = reach.offset;
    Q_EMIT changed();
    repaint();
}

void ShadowPainter::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius)) return;
    // The reach does not depend on the radius, so the stored inset and offset stay valid here.
    m_radius = radius;
    Q_EMIT changed();
    repaint();
}

QMarginsF ShadowPainter::stretchMargins() const { return shadowCornersOf({m_inset, m_offset}, m_radius); }

QByteArray ShadowPainter::shareKey() const { return shadowShareKeyOf(m_shadows, m_radius, m_inset); }

void ShadowPainter::paint(QPainter* painter, const QSizeF& size) { paintShadowRings(painter, size, m_shadows, m_radius, m_inset); }

void ShadowPainter::paintShared(const QVariantList& shadows, qreal radius, qreal devicePixelRatio)
{
    if (shadows.isEmpty()) return;
    const ShadowPainterReach reach = shadowReachOf(shadows);
    // The painting callback refers to this call's locals and arguments, so it may only run before
    // paintShared returns.
    PictureItem::sharedPicture(shadowShareKeyOf(shadows, radius, reach.inset), stretchedSize(shadowCornersOf(reach, radius)), devicePixelRatio,
                               [&](QPainter* painter, const QSizeF& size) { paintShadowRings(painter, size, shadows, radius, reach.inset); });
}

namespace {
ShadowPainterReach shadowReachOf(const QVariantList& shadows)
{
    qreal reach = 0;
    qreal offset = 0;
    for (const QVariant& v : shadows) {
        const QVariantMap s = v.toMap();
        // Blur 24, spread -4, x 0 and y 8 give 24 + 4 + 8 = 36. A ring grows by at most the spread
        // plus half the blur, here 8, so with the offset it ends 16 beyond the box, inside that
        // reach. An entry missing from the map counts as 0.
        reach = std::max(reach, s.value(QStringLiteral("blur")).toReal() + std::abs(s.value(QStringLiteral("spread")).toReal())
                                    + std::max(std::abs(s.value(QStringLiteral("x")).toReal()),
                                               std::abs(s.value(QStringLiteral("y")).toReal())));
        // Kept apart from the reach, as the largest offset may belong to another shadow than the
        // largest reach.
        offset = std::max({offset, std::abs(s.value(QStringLiteral("x")).toReal()), std::abs(s.value(QStringLiteral("y")).toReal())});
    }
    return {std::ceil(reach), offset};
}

// A ring shifted inwards starts at inset + offset - grow and its corner is radius + grow long, so
// grow cancels out unless the corner is clamped to 0. With inset 36, offset 8, radius 12 and grow
// 8 it starts at 36, its corner of 20 ends at 56, and the extra unit makes 57.
QMarginsF shadowCornersOf(ShadowPainterReach reach, qreal radius)
{
    // Every ring's rounded corner lies within the inset, the offset and the box's radius of
    // the item's edges (one more for the anti-aliased edge); between them each ring is straight.
    const qreal corner = reach.inset + reach.offset + std::max<qreal>(0, radius) + 1;
    return {corner, corner, corner, corner};
}

QByteArray shadowShareKeyOf(const QVariantList& shadows, qreal radius, qreal inset)
{
    // Everything the painting reads: the box's radius and inset and each shadow's entries.
    QByteArray key = "shadow:" + QByteArray::number(radius) + ',' + QByteArray::number(inset);
    for (const QVariant& v : shadows) {
        const QVariantMap s = v.toMap();
        // Radius 12 and inset 36 start the key as "shadow:12,36"; each shadow then adds its colour
        // in hex and its numbers, such as ",0,8,24,-4". List order counts, as it does in the
        // painting.
        key += ';' + QByteArray::number(quint64(s.value(QStringLiteral("color")).value<QColor>().rgba64()), 16);
        for (const char* name : {"x", "y", "blur", "spread"})
            key += ',' + QByteArray::number(s.value(QLatin1String(name)).toReal());
    }
    return key;
}

// Each ring is a filled shape, not an outline, so the rings overlap towards the middle and their
// colour builds up there, under the box as well. Later shadows paint over earlier ones.
void paintShadowRings(QPainter* painter, const QSizeF& size, const QVariantList& shadows, qreal radius, qreal inset)
{
    painter->setPen(Qt::NoPen);
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(inset, inset, -inset, -inset);
    if (box.width() <= 0 || box.height() <= 0) return;
    constexpr int steps = 6;
    for (const QVariant& v : shadows) {
        const QVariantMap s = v.toMap();
        QColor color = s.value(QStringLiteral("color")).value<QColor>();
        const qreal blur = s.value(QStringLiteral("blur")).toReal();
        const qreal spread = s.value(QStringLiteral("spread")).toReal();
        const QPointF offset(s.value(QStringLiteral("x")).toReal(), s.value(QStringLiteral("y")).toReal());
        if (color.alpha() == 0) continue;
        // Read before the loop, because setAlphaF below overwrites the colour's own alpha. An
        // alpha of 0.3 gives each ring 0.08.
        const qreal alpha = color.alphaF();
        for (int i = 0; i < steps; ++i) {
            // From the outer, faintest ring inwards; the rings add up to about the layer's opacity.
            const qreal grow = spread + blur / 2 * (1.0 - qreal(i) / steps);
            color.setAlphaF(alpha / steps * 1.6);
            const QRectF r = box.translated(offset).adjusted(-grow, -grow, grow, grow);
            // A negative spread can use up a small box: a grow of -10 leaves a 16 wide box at -4,
            // and that ring is skipped.
            if (r.width() <= 0 || r.height() <= 0) continue;
            // The corner grows with the ring so that the curves stay concentric; a ring shrunk by
            // more than the radius gets square corners.
            const qreal rr = std::max<qreal>(0, radius + grow);
            painter->setBrush(color);
            painter->drawRoundedRect(r, rr, rr);
        }
    }
}
} // namespace
