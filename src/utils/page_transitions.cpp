/*
 * Describes page transitions as plain data and computes their animated values.
 * PageTransitions::spec fills a PageTransitionSpec for a kind and, for the platform kind only, a
 * platform; fields it leaves alone keep defaults that mean no effect. A view then asks the spec
 * for opacity, scale and offset at a given progress, and each of these goes through curve().
 */
#include "utils/page_transitions.h"

#include <algorithm>
#include <cmath>

QString pageTransitionName(PageTransitionKind kind)
{
    switch (kind) {
    case PageTransitionKind::none: return QStringLiteral("none");
    case PageTransitionKind::plain: return QStringLiteral("plain");
    case PageTransitionKind::platform: return QStringLiteral("platform");
    case PageTransitionKind::fade: return QStringLiteral("fade");
    case PageTransitionKind::scale: return QStringLiteral("scale");
    case PageTransitionKind::slideLeft: return QStringLiteral("slideLeft");
    case PageTransitionKind::slideRight: return QStringLiteral("slideRight");
    }
    return {};
}

namespace {
// A cubic Bézier from (0,0) to (1,1) with control points (x1,y1), (x2,y2), solved for x.
double bezier(double x1, double y1, double x2, double y2, double x)
{
    auto coord = [](double a, double b, double t) {
        return 3 * a * (1 - t) * (1 - t) * t + 3 * b * (1 - t) * t * t + t * t * t;
    };
    // The curve is defined by a parameter, not by x, so bisection first finds the parameter whose
    // x matches and then reads y there. This needs x to rise steadily, which holds while x1 and x2
    // lie within 0 to 1. Sixty halvings exhaust the precision of a double.
    double lo = 0, hi = 1, t = x;
    for (int i = 0; i < 60; ++i) {
        t = (lo + hi) / 2;
        if (coord(x1, x2, t) < x) lo = t;
        else hi = t;
    }
    return coord(y1, y2, t);
}
} // namespace

double PageTransitionSpec::curve(Curve c, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (c) {
    case Curve::linear: return t;
    case Curve::easeInOut: return bezier(0.42, 0.0, 0.58, 1.0, t);
    case Curve::fastOutSlowIn: return bezier(0.4, 0.0, 0.2, 1.0, t);
    }
    return t;
}

double PageTransitionSpec::opacityAt(double t) const
{
    if (!fades) return 1.0;
    // With an interval end of 0.3, progress 0.15 gives half of the curve's input range, and from
    // 0.3 on the page is fully opaque. The interval end must not be zero.
    return curve(opacityCurve, std::min(1.0, t / opacityIntervalEnd));
}

double PageTransitionSpec::scaleAt(double t) const
{
    if (!scales) return 1.0;
    // From 0.8, a curve value of 0.5 gives 0.8 + 0.2 * 0.5 = 0.9.
    return scaleFrom + (1.0 - scaleFrom) * curve(scaleCurve, t);
}

// A start of -1 gives -0.5 at curve value 0.5 and reaches rest at 1.
double PageTransitionSpec::offsetXAt(double t) const { return offsetXFrom * (1.0 - curve(offsetCurve, t)); }

TransitionPlatform PageTransitions::hostPlatform()
{
#if defined(Q_OS_WIN)
    return TransitionPlatform::windows;
#elif defined(Q_OS_MACOS)
    return TransitionPlatform::macos;
#else
    // Systems other than Windows and macOS are treated as Linux.
    return TransitionPlatform::linux;
#endif
}

PageTransitionSpec PageTransitions::spec(PageTransitionKind kind, TransitionPlatform platform)
{
    using C = PageTransitionSpec::Curve;
    PageTransitionSpec s;
    switch (kind) {
    case PageTransitionKind::none:
        s.forwardMs = s.reverseMs = 0;
        break;
    case PageTransitionKind::plain:
    case PageTransitionKind::fade:
        // Fade differs from plain only in its shorter entry; its exit keeps the default 300 ms.
        if (kind == PageTransitionKind::fade) s.forwardMs = 250;
        s.fades = true;
        s.opacityCurve = C::easeInOut;
        break;
    case PageTransitionKind::platform:
        switch (platform) {
        case TransitionPlatform::ios:
        case TransitionPlatform::macos:
            s.offsetXFrom = 1.0;
            s.offsetCurve = C::easeInOut;
            break;
        case TransitionPlatform::windows:
        case TransitionPlatform::linux:
            s.fades = true;
            s.opacityCurve = C::easeInOut;
            break;
        case TransitionPlatform::android:
        case TransitionPlatform::fuchsia:
            s.offsetXFrom = 1.0;
            s.offsetCurve = C::fastOutSlowIn;
            s.fades = true;
            s.opacityCurve = C::linear;
            s.opacityIntervalEnd = 0.3;
            break;
        }
        break;
    case PageTransitionKind::scale:
        s.scales = true;
        s.scaleFrom = 0.8;
        s.scaleCurve = C::easeInOut;
        s.fades = true;
        s.opacityCurve = C::linear;
        break;
    case PageTransitionKind::slideLeft:
        s.offsetXFrom = -1.0;
        s.offsetCurve = C::easeInOut;
        break;
    case PageTransitionKind::slideRight:
        s.offsetXFrom = 1.0;
        s.offsetCurve = C::easeInOut;
        break;
    }
    return s;
}
