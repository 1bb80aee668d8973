#include "utils/responsive_utils.h"

namespace {
// A desktop window starts wide; the window reports its real width as soon as it exists.
double g_windowWidth = 1280.0;
} // namespace

LayoutBreakpoint ResponsiveUtils::breakpointFor(double width)
{
    if (width >= expandedWidth) return LayoutBreakpoint::expanded;
    if (width >= mediumWidth) return LayoutBreakpoint::medium;
    return LayoutBreakpoint::compact;
}

double ResponsiveUtils::windowWidth() { return g_windowWidth; }

void ResponsiveUtils::setWindowWidth(double width) { g_windowWidth = width; }
