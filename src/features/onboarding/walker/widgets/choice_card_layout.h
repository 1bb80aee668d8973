#pragma once

// How the choice cards of the vertical flow and the flow choice page are laid out: a few options
// stack in one column of wide cards, many options share two columns of upright cards.

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The two forms of a choice card: icon, text and chevron in one row, or the icon above the text.
namespace ChoiceCardLayout {
Q_NAMESPACE
QML_ELEMENT
enum Value { Horizontal, Vertical };
Q_ENUM_NS(Value)
} // namespace ChoiceCardLayout

namespace choice_cards {

// The gap between cards, across and down.
constexpr double kSpacing = 12;
// From this many options on, the cards share two columns.
constexpr int kGridFrom = 4;

struct OptionLayout {
    int columns = 1;
    double cardWidth = 0;
    ChoiceCardLayout::Value card = ChoiceCardLayout::Horizontal;

    bool operator==(const OptionLayout&) const = default;
};

// The layout of that many options over the available width; a negative width counts as none.
OptionLayout optionLayout(int optionCount, double availableWidth);

} // namespace choice_cards
