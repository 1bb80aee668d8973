/*
 * Works out a table's sort cycle, column widths and row fills, first on plain C++ types and then
 * through wrappers that take and return QVariant for QML. Each wrapper parses its input, calls the
 * plain function and packs the result, so the arithmetic and the cycle live in one place. Nothing
 * is stored between calls: the caller keeps the current sort and passes it back in.
 */
#include "elegant_table_rules.h"

#include "theme/theme_math.h"

#include <algorithm>

std::optional<tablerules::Sort> tablerules::nextSort(const std::optional<Sort>& current, int column)
{
    if (!current || current->columnIndex != column) return Sort{column, ElegantSortDirection::Descending};
    if (current->direction == ElegantSortDirection::Descending) return Sort{column, ElegantSortDirection::Ascending};
    return std::nullopt;
}

// With available 520, gap 10 and the sizes fixed 100, flex 1 and flex 3, used is 20 + 100 = 120,
// which leaves 400 and gives widths of 100, 100 and 300.
std::vector<double> tablerules::columnWidths(const std::vector<ColumnSize>& sizes, double available,
                                        const std::vector<double>& contentWidths, double gap)
{
    std::vector<double> widths(sizes.size(), 0.0);
    // An empty list is handled apart because size() - 1 is unsigned and would wrap to a huge gap
    // total.
    double used = sizes.empty() ? 0.0 : gap * double(sizes.size() - 1);
    double flexTotal = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        switch (sizes[i].kind) {
        case SizeKind::Fixed:
            widths[i] = std::max(0.0, sizes[i].value);
            used += widths[i];
            break;
        case SizeKind::Content:
            // A content column with no measured width yet takes 0 rather than reading past the end
            // of the list.
            widths[i] = i < contentWidths.size() ? std::max(0.0, contentWidths[i]) : 0.0;
            used += widths[i];
            break;
        case SizeKind::Flex:
            flexTotal += std::max(0.0, sizes[i].value);
            break;
        }
    }
    const double free = std::max(0.0, available - used);
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Flex shares need the finished totals, hence the second pass. The flexTotal test avoids
        // dividing by zero when each share is 0 or negative; those columns stay at 0.
        if (sizes[i].kind == SizeKind::Flex && flexTotal > 0)
            widths[i] = free * std::max(0.0, sizes[i].value) / flexTotal;
    }
    return widths;
}

std::optional<tablerules::Sort> ElegantTableRules::sortFromVariant(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty() || !map.contains(QStringLiteral("columnIndex"))) return std::nullopt;
    const int direction = map.value(QStringLiteral("direction")).toInt();
    // A missing direction converts to 0, which is Ascending; a number other than 0 reads as
    // Descending.
    return tablerules::Sort{map.value(QStringLiteral("columnIndex")).toInt(),
                       direction == ElegantSortDirection::Ascending ? ElegantSortDirection::Ascending
                                                                    : ElegantSortDirection::Descending};
}

QVariant ElegantTableRules::sortToVariant(const std::optional<tablerules::Sort>& sort)
{
    if (!sort) return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("columnIndex"), sort->columnIndex},
                       {QStringLiteral("direction"), int(sort->direction)}};
}

QVariant ElegantTableRules::nextSort(const QVariant& current, int column)
{
    return sortToVariant(tablerules::nextSort(sortFromVariant(current), column));
}

int ElegantTableRules::indicatorDirection(const QVariant& sort, int column)
{
    const auto s = sortFromVariant(sort);
    // 0 is a real answer here (Ascending), so callers must compare with -1 and not test for truth.
    return s && s->columnIndex == column ? int(s->direction) : -1;
}

QVariantList ElegantTableRules::columnWidths(const QVariantList& sizes, qreal available,
                                             const QVariantList& contentWidths, qreal gap)
{
    std::vector<tablerules::ColumnSize> parsed;
    for (const QVariant& entry : sizes) {
        const QVariantMap m = entry.toMap();
        const QString kind = m.value(QStringLiteral("kind")).toString();
        tablerules::ColumnSize size;
        // An unrecognised or missing kind falls through to Flex, and a missing value counts as 1.
        size.kind = kind == QLatin1String("fixed")     ? tablerules::SizeKind::Fixed
                    : kind == QLatin1String("content") ? tablerules::SizeKind::Content
                                                       : tablerules::SizeKind::Flex;
        size.value = m.value(QStringLiteral("value"), 1).toDouble();
        parsed.push_back(size);
    }
    std::vector<double> content;
    for (const QVariant& w : contentWidths) content.push_back(w.toDouble());
    QVariantList out;
    for (double w : tablerules::columnWidths(parsed, available, content, gap)) out.append(w);
    return out;
}

QColor ElegantTableRules::rowBackground(bool hovered, bool striped, bool dark)
{
    // The first match returns, so a hovered striped row gets the overlay alone, not both tints.
    if (hovered) return theme::subtleOverlay(dark, 0.05);
    if (striped) return theme::withOpacity(QColor(Qt::black), 0.025);
    return QColor(Qt::transparent);
}
