/*
 * Keeps the widths and hidden flags of a grid's columns in two parallel lists and works out
 * resizing, dropping and menu placement. The arithmetic is in free functions that hold no state;
 * the object hands them the shown widths, with 0 for a hidden column. reset sets the number of
 * columns, so it comes before the calls that take a column, and changes to the lists are announced
 * through the one changed signal.
 */
#include "features/side_panel/grids/grid_column_layout.h"

#include <algorithm>
#include <cmath>

namespace grid_columns {

// Out-of-range columns and a zero delta give the widths back as they came. A neighbour of width 0
// counts as hidden and takes no part.
QList<double> resized(QList<double> widths, int column, double delta, double minWidth)
{
    if (column < 0 || column >= widths.size() || delta == 0) return widths;
    const double own = std::max(minWidth, widths[column] + delta);
    // What the column really gained once the minimum is applied, not delta. With widths 100 and
    // 160, a minimum of 80 and a delta of -50, the column stops at 80, the change is -20 and the
    // neighbour gets 180.
    const double change = own - widths[column];
    widths[column] = own;
    // The neighbour gives what the column gains (down to its minimum) and takes what it loses.
    if (column + 1 < widths.size() && widths[column + 1] > 0) widths[column + 1] = std::max(minWidth, widths[column + 1] - change);
    return widths;
}

int dropIndex(const QList<double>& shownWidths, int from, double dx)
{
    if (from < 0 || from >= shownWidths.size()) return from;
    double x = 0;
    QList<double> middles;
    for (double w : shownWidths) {
        middles.append(x + w / 2);
        x += w;
    }
    // Three columns of 100 have middles 50, 150 and 250; dragging the first by 120 puts its middle
    // at 170, past one other, so it lands at 1. Exactly 150 would not count as past.
    const double dragged = middles[from] + dx;
    int target = 0;
    for (int j = 0; j < shownWidths.size(); ++j) {
        if (j == from) continue;
        // Counting only the other columns gives the index after the move, as QList::move takes it.
        // Columns of width 0 are counted too, so it is a place in the full list.
        if (middles[j] < dragged) ++target;
    }
    return target;
}

QPointF menuPosition(double x, double y, double windowWidth, double windowHeight, int itemCount)
{
    const double height = itemCount * kMenuItemHeight + kMenuPadding;
    // The far edge is handled before the near one, so in a window too small for the menu the left
    // and top margins win. At x 900 in a window 1000 wide, the menu opens at 772.
    if (x + kMenuWidth > windowWidth - kMenuMargin) x = windowWidth - kMenuMargin - kMenuWidth;
    if (x < kMenuMargin) x = kMenuMargin;
    if (y + height > windowHeight - kMenuMargin) y = windowHeight - kMenuMargin - height;
    if (y < kMenuMargin) y = kMenuMargin;
    return {x, y};
}

} // namespace grid_columns

QString GridColumnLayout::menuLabel(MenuAction action)
{
    switch (action) {
    case MenuAction::setFilter: return QStringLiteral("Set filter");
    case MenuAction::resetFilter: return QStringLiteral("Reset filter");
    case MenuAction::hideColumn: return QStringLiteral("Hide column");
    case MenuAction::setColumns: return QStringLiteral("Set columns");
    }
    return {};
}

QVariantList GridColumnLayout::menuItems(bool withFilter, bool hasFilters) const
{
    const auto item = [](MenuAction action, bool enabled, const char* icon) {
        return QVariantMap{{QStringLiteral("action"), int(action)},
                           {QStringLiteral("label"), menuLabel(action)},
                           {QStringLiteral("enabled"), enabled},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)},
                           // The view asks which columns to show.
                           {QStringLiteral("asksColumns"), action == MenuAction::setColumns}};
    };
    QVariantList out;
    if (withFilter) {
        out.append(item(MenuAction::setFilter, true, "search"));
        out.append(item(MenuAction::resetFilter, hasFilters, "close"));
    }
    // Enabled only while two or more columns show, in step with the refusal in setHidden.
    out.append(item(MenuAction::hideColumn, count() - hiddenCount() > 1, "eyeOff"));
    out.append(item(MenuAction::setColumns, true, "sliders"));
    return out;
}

GridColumnLayout::GridColumnLayout(QObject* parent)
    : QObject(parent)
{
}

void GridColumnLayout::reset(int count)
{
    // A negative count is taken as 0.
    m_widths = QList<double>(std::max(0, count), kDefaultWidth);
    m_hidden = QList<bool>(std::max(0, count), false);
    Q_EMIT changed();
}

QVariantList GridColumnLayout::widthList() const
{
    QVariantList out;
    for (int i = 0; i < count(); ++i) out.append(widthAt(i));
    return out;
}

int GridColumnLayout::hiddenCount() const { return int(std::count(m_hidden.cbegin(), m_hidden.cend(), true)); }

double GridColumnLayout::widthAt(int column) const
{
    if (column < 0 || column >= count() || m_hidden[column]) return 0;
    return m_widths[column];
}

bool GridColumnLayout::isHidden(int column) const { return column >= 0 && column < count() && m_hidden[column]; }

void GridColumnLayout::resize(int column, double delta)
{
    if (column < 0 || column >= count() || m_hidden[column]) return;
    // A hidden neighbour keeps its width for when it shows again: resize against shown widths.
    QList<double> shown;
    for (int i = 0; i < count(); ++i) shown.append(widthAt(i));
    const QList<double> next = grid_columns::resized(shown, column, delta, kMinWidth);
    bool moved = false;
    for (int i = 0; i < count(); ++i) {
        // Hidden columns come back as 0 and are skipped, which preserves their stored width.
        // Dragging a column already at 80 further left changes nothing, so no signal goes out.
        if (m_hidden[i] || next[i] == m_widths[i]) continue;
        m_widths[i] = next[i];
        moved = true;
    }
    if (moved) Q_EMIT changed();
}

void GridColumnLayout::setHidden(int column, bool hidden)
{
    if (column < 0 || column >= count() || m_hidden[column] == hidden) return;
    // With 3 columns and 2 hidden, 2 + 1 >= 3 refuses the third.
    if (hidden && hiddenCount() + 1 >= count()) return;
    m_hidden[column] = hidden;
    Q_EMIT changed();
}

int GridColumnLayout::edgeAt(double x, double slop) const
{
    double right = 0;
    for (int i = 0; i < count(); ++i) {
        if (m_hidden[i]) continue;
        right += m_widths[i];
        // With two columns of 160 and a slop of 4, x 157 finds edge 0. If two edges are in reach,
        // the left one wins.
        if (std::abs(x - right) <= slop) return i;
        // Edges only move right from here, so no later one can match.
        if (right > x + slop) break;
    }
    return -1;
}

int GridColumnLayout::dropIndex(int from, double dx) const
{
    QList<double> shown;
    // Hidden columns stay in as 0 so that from keeps its meaning as a full column index.
    for (int i = 0; i < count(); ++i) shown.append(widthAt(i));
    return grid_columns::dropIndex(shown, from, dx);
}

void GridColumnLayout::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
    // Both lists must move alike, or a hidden flag would end up on another column.
    m_widths.move(from, to);
    m_hidden.move(from, to);
    Q_EMIT changed();
}
