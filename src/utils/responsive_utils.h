#pragma once

#include <QObject>

// Layout breakpoints of the window's logical width.
enum class LayoutBreakpoint { compact, medium, expanded };

// The switch between the desktop layout and the narrow one. The window reports its logical
// width here whenever it changes; pages, dialogs and redirects read it at the moment they run.
class ResponsiveUtils {
public:
    static constexpr double mediumWidth = 600.0;
    static constexpr double expandedWidth = 840.0;

    static LayoutBreakpoint breakpointFor(double width);
    static bool isExpandedWidth(double width) { return breakpointFor(width) == LayoutBreakpoint::expanded; }

    // The current window.
    static LayoutBreakpoint getBreakpoint() { return breakpointFor(windowWidth()); }
    static bool isExpanded() { return getBreakpoint() == LayoutBreakpoint::expanded; }
    static double windowWidth();
    static bool isWindowExpanded() { return windowWidth() >= expandedWidth; }
    static void setWindowWidth(double width);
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
