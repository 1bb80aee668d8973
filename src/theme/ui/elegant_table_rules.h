#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace ElegantSortDirection {
Q_NAMESPACE
QML_ELEMENT
enum Value { Ascending, Descending };
Q_ENUM_NS(Value)
} // namespace ElegantSortDirection

namespace tablerules {

struct Sort {
    int columnIndex = 0;
    ElegantSortDirection::Value direction = ElegantSortDirection::Descending;
    bool operator==(const Sort&) const = default;
};

// The request a tap on sortable header `column` makes: another column (or none) sorts
// descending, descending turns ascending, ascending clears the sort.
std::optional<Sort> nextSort(const std::optional<Sort>& current, int column);

enum class SizeKind { Flex, Fixed, Content };
struct ColumnSize {
    SizeKind kind = SizeKind::Flex;
    double value = 1; // the flex share, or the fixed width
};

// Widths of the columns in a row `available` wide (the row's inset already taken off) with
// `gap` between neighbours: fixed columns their width, content columns their content's width,
// flex columns their share of what is left (never below 0).
std::vector<double> columnWidths(const std::vector<ColumnSize>& sizes, double available,
                                 const std::vector<double>& contentWidths, double gap);

// Rows at odd positions (the second, the fourth, ...) are striped.
inline bool isStriped(int row) { return row % 2 == 1; }

} // namespace tablerules

// The table's rules for its QML view. A sort is { columnIndex, direction } or null; a column
// size is { kind: "flex" | "fixed" | "content", value }.
class ElegantTableRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QVariant nextSort(const QVariant& current, int column);
    // The direction the indicator of `column` shows, or -1 when the sort does not name it.
    Q_INVOKABLE static int indicatorDirection(const QVariant& sort, int column);
    Q_INVOKABLE static QVariantList columnWidths(const QVariantList& sizes, qreal available,
                                                 const QVariantList& contentWidths, qreal gap);
    Q_INVOKABLE static QVariantMap flex(int share) { return {{"kind", "flex"}, {"value", share}}; }
    Q_INVOKABLE static QVariantMap fixed(qreal width) { return {{"kind", "fixed"}, {"value", width}}; }
    Q_INVOKABLE static QVariantMap content() { return {{"kind", "content"}, {"value", 0}}; }
    Q_INVOKABLE static bool isStriped(int row) { return tablerules::isStriped(row); }
    // Hover wins over the stripe; a plain row has no fill.
    Q_INVOKABLE static QColor rowBackground(bool hovered, bool striped, bool dark);

    static std::optional<tablerules::Sort> sortFromVariant(const QVariant& value);
    static QVariant sortToVariant(const std::optional<tablerules::Sort>& sort);
};
