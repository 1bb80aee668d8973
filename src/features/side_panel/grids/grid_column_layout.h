#pragma once

// The columns of a panel grid as the user arranges them: each column's width (160 to start, at
// least 80), which columns are hidden, and the drag that carries a column to another place.
// Resizing pushes and pulls the right-hand neighbour: what one column gains the next one gives,
// as long as it stays at its minimum; the last column grows and shrinks on its own. One column
// always stays shown. The layout belongs to one grid: a rebuilt grid or another sheet starts a
// new one.

#include <QList>
#include <QPointF>
#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace grid_columns {

// The widths after the column's right edge moved by delta (pixels).
QList<double> resized(QList<double> widths, int column, double delta, double minWidth);
// Where a column dragged by dx lands among the shown columns: the position whose middle the
// dragged column's middle passed last (hidden columns have width 0 and are skipped over).
int dropIndex(const QList<double>& shownWidths, int from, double dx);

// The grids' menus: 220 wide, 38 a row and 16 of padding, kept 8 inside the window.
inline constexpr double kMenuWidth = 220;
inline constexpr double kMenuItemHeight = 38;
inline constexpr double kMenuPadding = 16;
inline constexpr double kMenuMargin = 8;
// Where a menu of that many items opens for a pointer at (x, y).
QPointF menuPosition(double x, double y, double windowWidth, double windowHeight, int itemCount);

} // namespace grid_columns

class GridColumnLayout : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    // The drawn width of each column, 0 for a hidden one.
    Q_PROPERTY(QVariantList widths READ widthList NOTIFY changed)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
public:
    // The grid's own column menu, in this order (its default English texts).
    enum class MenuAction { setFilter, resetFilter, hideColumn, setColumns };
    Q_ENUM(MenuAction)
    static QString menuLabel(MenuAction action);
    // The menu's items as { action, label, enabled, icon, asksColumns }: without a filter item for a grid
    // that does not filter.
    QVariantList menuItems(bool withFilter, bool hasFilters) const;

    static constexpr double kDefaultWidth = 160;
    static constexpr double kMinWidth = 80;

    explicit GridColumnLayout(QObject* parent = nullptr);

    // Every column shown at the default width.
    void reset(int count);
    int count() const { return int(m_widths.size()); }
    QVariantList widthList() const;
    int hiddenCount() const;

    Q_INVOKABLE double widthAt(int column) const;
    Q_INVOKABLE bool isHidden(int column) const;
    Q_INVOKABLE void resize(int column, double delta);
    // Hiding the last shown column is refused.
    Q_INVOKABLE void setHidden(int column, bool hidden);
    // The shown column whose right edge lies within slop of x (from the first column's left
    // edge, scrolled content included); -1 when none does.
    Q_INVOKABLE int edgeAt(double x, double slop = 4) const;
    // The shown position a drag by dx from that column lands on.
    Q_INVOKABLE int dropIndex(int from, double dx) const;
    Q_INVOKABLE static QPointF menuPosition(double x, double y, double windowWidth, double windowHeight, int itemCount)
    {
        return grid_columns::menuPosition(x, y, windowWidth, windowHeight, itemCount);
    }
    // The column's width and hidden flag travel with it.
    void move(int from, int to);

Q_SIGNALS:
    void changed();

private:
    QList<double> m_widths;
    QList<bool> m_hidden;
};
