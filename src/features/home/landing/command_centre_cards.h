#pragma once

// What the command centre shows, decided from what it knows: the "RIGHT NOW" rows from the
// menu counts, the menu cards in the menu tables' order with the analytics and audit cards
// after "ANALYTICS", the "ACCOUNT" card, then the other settings cards. Pure: the controller
// gathers the inputs and publishes the result.

#include "features/dashboard/data/menu_counts_bus.h"
#include "widgets/shell/menu_tables.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace ccc {

// What a row's tap does.
enum class Tap {
    push,         // push `route`
    action,       // the menu item's named action (`route` holds its name)
    copyOptions,  // the diagnostics copy row
    notConnected, // the "Not connected" toast for the platform `route` names
    onboarding,   // the onboarding restart flow
    logout,       // the logout flow
};

struct Row {
    QString label;
    QString iconAsset; // "assets/icons/<name>.svg"
    bool dot = false;
    QString dotColor;  // "#RRGGBB"; empty: the accent
    std::optional<int> chip;
    Tap tap = Tap::push;
    QString route;
};

enum class CardKind { rows, audit };

struct Card {
    QString title;
    CardKind kind = CardKind::rows;
    QList<Row> rows;
};

struct Inputs {
    QList<MenuSection> commandSections;  // already filtered by permission
    QList<MenuSection> settingsSections; // already filtered by permission
    bool teamMember = false;
    bool analyticsAccess = false;
    bool countsLoaded = false;
    MenuCounts counts;
    QSet<QString> connectedPlatforms; // lower-case platform words
};

// "RIGHT NOW": one row per count above 0, none before the counts have loaded.
QList<Row> rightNowRows(bool countsLoaded, const MenuCounts& counts);
// The eight "ANALYTICS BY PLATFORM" rows; a platform not connected carries the dot.
QList<Row> analyticsRows(const QSet<QString>& connectedPlatforms);
// A menu row: its own chip or its key's count above 0 as the trailing chip.
Row rowFromItem(const MenuItem& item, const MenuCounts& counts, bool copyOverride);
// Every card below "RIGHT NOW", in order; sections without rows give no card.
QList<Card> cards(const Inputs& inputs);

} // namespace ccc
