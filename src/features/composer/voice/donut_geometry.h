#pragma once

// The speech page's donut of stars as numbers: 12 rings of 80 small stars between an inner and
// an outer radius, brighter and larger in the middle rings, neighbouring rings turning in
// opposite directions, outer rings faster.

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace donut {
constexpr int kRings = 12;
constexpr int kStarsPerRing = 80;
constexpr double kGlowOpacity = 0.5;

struct Ring {
    double strength; // 0.2 at the first and last rings, 1.0 in the middle
    double opacity;  // strength x 0.8, within 0.3 to 0.8
    double radius;
    double starSize;
    bool glows;      // opacity above 0.5: a blurred halo behind each star
};

struct Bounds {
    QPointF centre;
    double outer;
    double inner;
};
Bounds bounds(const QSizeF& canvas);
Ring ring(int index, const Bounds& bounds);
// The angle (radians) of star j of a ring at animation value v (0 to 1).
double starAngle(int ringIndex, int star, double value);
// The centre of star j of a ring.
QPointF starCentre(const Bounds& bounds, const Ring& ring, int ringIndex, int star, double value);
// The star's outline: 8 points, at distance size for even k and 0.4 x size for odd k, at k x 45 deg.
QList<QPointF> starOutline(const QPointF& centre, double size);
} // namespace donut
