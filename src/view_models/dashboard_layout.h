#pragma once

// The dashboard's grid and list geometry: how many columns a width holds, how wide a list tile
// may be, and the masonry placement that puts each tile, in card order, at the foot of the
// column that is shortest so far. Pure: the view measures the tiles and places them as told.

#include <QList>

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

} // namespace dashboard_layout
