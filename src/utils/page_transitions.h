#pragma once

#include <QObject>
#include <QString>

// The kinds of page transition a route can use. "plain" is the router's default one.
enum class PageTransitionKind { none, plain, platform, fade, scale, slideLeft, slideRight };
QString pageTransitionName(PageTransitionKind kind); // "fade"

// What one transition does, for the view that plays it: durations, the animated values and
// their curves. Entry runs the animation from 0 to 1, exit from 1 to 0; only the incoming or
// outgoing page is animated.
struct PageTransitionSpec {
    enum class Curve { linear, easeInOut, fastOutSlowIn };
    int forwardMs = 300;
    int reverseMs = 300;
    bool fades = false;          // opacity follows the animation
    Curve opacityCurve = Curve::linear;
    double opacityIntervalEnd = 1.0; // opacity reaches 1 at this fraction of the animation
    bool scales = false;         // scale from scaleFrom to 1
    double scaleFrom = 1.0;
    Curve scaleCurve = Curve::linear;
    double offsetXFrom = 0.0;    // in page widths
    Curve offsetCurve = Curve::linear;

    // The animated values at progress t (0..1) of the page's own animation.
    double opacityAt(double t) const;
    double scaleAt(double t) const;
    double offsetXAt(double t) const;
    static double curve(Curve curve, double t);
};

// Desktop platforms fade; Apple platforms slide from the right; Android and Fuchsia slide
// with the fast-out-slow-in curve and fade in over the first 30 %.
enum class TransitionPlatform { windows, linux, macos, ios, android, fuchsia };

class PageTransitions {
public:
    static PageTransitionSpec spec(PageTransitionKind kind, TransitionPlatform platform = hostPlatform());
    static TransitionPlatform hostPlatform();
};
