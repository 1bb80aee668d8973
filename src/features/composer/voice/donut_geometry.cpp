/*
 * Computes the star donut's layout from the canvas size and an animation value, holding no state.
 * The bounds feed each ring, and a ring's radius and a star's angle then give the centre around
 * which the outline is drawn.
 */
#include "features/composer/voice/donut_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace donut {

Bounds bounds(const QSizeF& canvas)
{
    const double r = std::min(canvas.width(), canvas.height());
    // A canvas of 500 by 300 gives an outer radius of 120 and an inner one of 48.
    const double outer = r / 2.5;
    return {QPointF(canvas.width() / 2.0, canvas.height() / 2.0), outer, 0.4 * outer};
}

Ring ring(int index, const Bounds& bounds)
{
    const double t = static_cast<double>(index) / (kRings - 1);
    // The sine peaks between rings 5 and 6. Ring 0 gets strength 0.2, opacity 0.16 raised to 0.3,
    // and size 2.2; rings 2 to 9 pass the glow limit.
    const double strength = std::sin(t * std::numbers::pi) * 0.8 + 0.2;
    const double opacity = std::clamp(strength * 0.8, 0.3, 0.8);
    return {strength, opacity, bounds.inner + (bounds.outer - bounds.inner) * t, (strength * 0.5 + 1.0) * 2.0,
            opacity > kGlowOpacity};
}

double starAngle(int ringIndex, int star, double value)
{
    const double t = static_cast<double>(ringIndex) / (kRings - 1);
    // Over a full animation ring 0 turns 108 degrees and ring 11 turns 180 the other way.
    const double turn = value * 2.0 * std::numbers::pi * (t * 0.2 + 0.3);
    return static_cast<double>(star) / kStarsPerRing * 2.0 * std::numbers::pi + (ringIndex % 2 == 1 ? -turn : turn);
}

QPointF starCentre(const Bounds& bounds, const Ring& ring, int ringIndex, int star, double value)
{
    const double angle = starAngle(ringIndex, star, value);
    return bounds.centre + QPointF(ring.radius * std::cos(angle), ring.radius * std::sin(angle));
}

QList<QPointF> starOutline(const QPointF& centre, double size)
{
    QList<QPointF> points;
    points.reserve(8);
    for (int k = 0; k < 8; ++k) {
        const double angle = k * std::numbers::pi / 4.0;
        // With size 10 the points alternate between distances 10 and 4, which makes a four-pointed
        // star.
        const double distance = k % 2 == 0 ? size : 0.4 * size;
        points.append(centre + QPointF(distance * std::cos(angle), distance * std::sin(angle)));
    }
    return points;
}

} // namespace donut
