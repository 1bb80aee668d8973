/*
 * Turns a width and a list of tile heights into grid geometry, without keeping any state between
 * calls. stackInOrder first drops the cards that have no usable height, lets placeMasonry choose
 * column and top for the rest, then joins the two results by index. The size helpers convert
 * between the two size enumerations through their integer values.
 */
#include "features/home/dashboard/dashboard_layout.h"

#include <algorithm>

namespace dashboard_layout {

int gridColumns(double width)
{
    if (width >= 1000) return 3;
    if (width >= 640) return 2;
    return 1;
}

double listTileWidth(double width) { return std::clamp(width, 0.0, kListMaxWidth); }

// With heights 100, 50, 30, two columns and spacing 16, the first two tiles start at 0 in columns
// 0 and 1; the third goes to column 1, whose foot is 50, at top 66, and the total height stays
// 100.
Masonry placeMasonry(const QList<double>& heights, int columns, double spacing)
{
    columns = std::max(columns, 1);
    QList<double> filled(columns, 0.0); // the foot of each column, spacing after its last tile
    // Kept apart from the foot because a tile of height 0 leaves its column's foot at 0, yet the
    // next tile there still needs the spacing.
    QList<bool> used(columns, false);
    Masonry masonry;
    masonry.tiles.reserve(heights.size());
    for (const double height : heights) {
        const int column = int(std::min_element(filled.cbegin(), filled.cend()) - filled.cbegin());
        const double top = filled[column] + (used[column] ? spacing : 0.0);
        masonry.tiles.append({column, top});
        filled[column] = top + std::max(height, 0.0);
        used[column] = true;
        masonry.height = std::max(masonry.height, filled[column]);
    }
    return masonry;
}

Stacking stackInOrder(const QStringList& order, const QHash<QString, double>& heights, int columns, double spacing)
{
    QList<double> shown;
    Stacking stacking;
    for (const QString& id : order) {
        const auto it = heights.constFind(id);
        // The negated comparison is what rejects NaN, since every comparison with NaN is false.
        if (it == heights.cend() || !(*it >= 0)) continue; // NaN too
        // Appended in step with shown, so index i means the same card in both lists and in the
        // placement below.
        stacking.tiles.append({id, 0, 0, *it});
        shown << *it;
    }
    const Masonry masonry = placeMasonry(shown, columns, spacing);
    stacking.feet = QList<double>(std::max(columns, 1), 0.0);
    for (qsizetype i = 0; i < stacking.tiles.size(); ++i) {
        PlacedTile& tile = stacking.tiles[i];
        tile.column = masonry.tiles[i].column;
        tile.y = masonry.tiles[i].y;
        stacking.feet[tile.column] = tile.y + tile.height;
    }
    stacking.height = masonry.height;
    return stacking;
}

WidgetTileSize tileSizeFor(std::optional<WidgetSizeOption> configured, const QList<WidgetTileSize>& supported)
{
    if (configured) {
        const WidgetTileSize wanted = WidgetTileSize::Value(int(*configured));
        if (supported.contains(wanted)) return wanted;
    }
    return supported.contains(WidgetTileSize::medium) ? WidgetTileSize::medium : WidgetTileSize::small;
}

WidgetSizeOption sizeOptionFor(WidgetTileSize size) { return WidgetSizeOption(int(size.value())); }

} // namespace dashboard_layout
