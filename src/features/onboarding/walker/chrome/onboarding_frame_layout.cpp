/*
 * Pure arithmetic over the header's constants, with no state kept between calls.
 */
#include "features/onboarding/walker/chrome/onboarding_frame_layout.h"

#include <algorithm>

OnboardingFrameLayout::Scaffold OnboardingFrameLayout::scaffold(double width)
{
    // A negative width counts as 0. At 600 the share is 468, below the lower bound of 560, so the
    // content gets 560; at 1000 it gets 780.
    const double w = std::max(0.0, width);
    Scaffold out;
    // The lower bound wins where the two cross (never: min(W, 560) <= 820).
    out.contentWidth = std::clamp(w * kContentShare, std::min(w, kContentMin), kContentMax);
    const bool wide = w >= kTwoColumnWidth;
    out.columns = wide ? 2 : 1;
    out.sideInset = wide ? 0 : kNarrowSideInset;
    return out;
}

double OnboardingFrameLayout::fraction(int completed, int total)
{
    if (total <= 0) return 0;
    return std::clamp(double(completed) / double(total), 0.0, 1.0);
}
