/*
 * Sorts a width into a layout class, testing the larger threshold first; both bounds are
 * inclusive, so 840 is expanded, 839 and 600 are medium, and 599 is compact.
 */
#include "utils/responsive_utils.h"

LayoutBreakpoint ResponsiveUtils::breakpointFor(double width)
{
    if (width >= expandedWidth) return LayoutBreakpoint::expanded;
    if (width >= mediumWidth) return LayoutBreakpoint::medium;
    return LayoutBreakpoint::compact;
}

// windowWidth() reads the composition root's (app/app_services.cpp).
