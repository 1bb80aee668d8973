#pragma once

// The dashboard's grid and list geometry: how many columns a width holds, how wide a list tile
// may be, and the masonry placement that puts each tile, in card order, at the foot of the
// column that is shortest so far. Pure: the view measures the tiles and places them as told.

#include "models/widget_preview/widget_tile_size.h"
#include "features/dashboard/data/dashboard_config_service.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace dashboard_layout {

// 3 columns from 1000 logical pixels, 2 from 640, else 1.
int gridColumns(double width);

// A list tile: the width available, at most 820, centred.
constexpr double kListMaxWidth = 820;
double listTileWidth(double width);

struct MasonryPlacement {
    int column = 0;
    double y = 0; // top of the tile in its column
    bool operator==(const MasonryPlacement&) const = default;
};

struct Masonry {
    QList<MasonryPlacement> tiles; // one per height given, in order
    double height = 0;             // of the tallest column
};

// Each tile goes to the column whose content is shortest (the leftmost of equals), spacing
// between tiles of a column. Fewer than one column counts as one; a negative height as none.
Masonry placeMasonry(const QList<double>& heights, int columns, double spacing);

// The grid's rule over cards: the cards in their order, each at the foot of the column that is
// shortest when its turn comes (placeMasonry), with the column, top and height of each placed
// card. A card without a height, or with a negative one, takes no place; so a column always
// holds its tiles from 0 down, spacing apart, without overlap or gap, and the reading order of
// the grid is the card order.
struct PlacedTile {
    QString id;
    int column = 0;
    double y = 0;
    double height = 0;
    bool operator==(const PlacedTile&) const = default;
};
struct Stacking {
    QList<PlacedTile> tiles; // the placed cards, in card order
    QList<double> feet;      // each column's foot: its last tile's bottom, 0 when empty
    double height = 0;       // of the tallest column
};
Stacking stackInOrder(const QStringList& order, const QHash<QString, double>& heights, int columns, double spacing);

// The size a tile is drawn at: the configured size when the card supports it, else medium when
// supported, else small. The two size enumerations map by position.
WidgetTileSize tileSizeFor(std::optional<WidgetSizeOption> configured, const QList<WidgetTileSize>& supported);
WidgetSizeOption sizeOptionFor(WidgetTileSize size);

// A card dragged from one position onto another takes that card's place, in either direction
// (the cards between move up or down by one), so it lands under the pointer; dropped at the
// position one past the last (the free space under the columns), it goes to the end. False (and
// the list untouched) when that leaves it where it was (its own position, the last card to the
// end) or a position lies outside the list.
template <typename T>
bool moveDropped(QList<T>& cards, qsizetype from, qsizetype to)
{
    if (from < 0 || to < 0 || from >= cards.size() || to > cards.size()) return false;
    const qsizetype at = to == cards.size() ? to - 1 : to;
    if (at == from) return false;
    T moved = cards.takeAt(from);
    cards.insert(at, std::move(moved));
    return true;
}

} // namespace dashboard_layout
