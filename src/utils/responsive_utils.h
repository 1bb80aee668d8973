#pragma once

#include <QObject>

// Layout breakpoints of the window's logical width.
enum class LayoutBreakpoint { compact, medium, expanded };

// The logical width of the window a composition root shows, one per root
// (AppServices::made<WindowWidth>()): the window reports it whenever it changes (RouterBridge),
// and a test sets its own root's. A desktop window starts wide.
struct WindowWidth {
    double value = 1280.0;
};

// The switch between the desktop layout and the narrow one. Pages, dialogs and redirects read
// the window's width at the moment they run.
class ResponsiveUtils {
public:
    static constexpr double mediumWidth = 600.0;
    static constexpr double expandedWidth = 840.0;

    static LayoutBreakpoint breakpointFor(double width);
    static bool isExpandedWidth(double width) { return breakpointFor(width) == LayoutBreakpoint::expanded; }
};

// Fixed sizes in logical pixels.
struct AppScale {
    static constexpr int iconSm = 20;
    static constexpr int iconMd = 24;
    static constexpr int spacing4 = 4;
    static constexpr int spacing8 = 8;
    static constexpr int spacing12 = 12;
    static constexpr int spacing16 = 16;
};
