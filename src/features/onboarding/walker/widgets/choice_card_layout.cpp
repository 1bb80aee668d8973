/*
 * Splits the available width into one or two columns; 4 options over 400 give two upright cards of
 * 194, 12 apart.
 */
#include "features/onboarding/walker/widgets/choice_card_layout.h"

#include <algorithm>

namespace choice_cards {

OptionLayout optionLayout(int optionCount, double availableWidth)
{
    const double width = std::max(0.0, availableWidth);
    if (optionCount < kGridFrom) return OptionLayout{1, width, ChoiceCardLayout::Horizontal};
    return OptionLayout{2, std::max(0.0, width / 2 - kSpacing / 2), ChoiceCardLayout::Vertical};
}

} // namespace choice_cards
