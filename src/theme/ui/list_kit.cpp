/*
 * Works out footer page entries, tile widths, picked dates and value matches, which ListKit hands
 * to QML.
 */
#include "list_kit.h"


#include <QPointer>

QList<int> list_kit::windowedPages(int currentPage, int totalPages)
{
    QList<int> pages;
    if (totalPages <= 7) {
        for (int p = 1; p <= totalPages; ++p) pages << p;
        return pages;
    }
    QList<int> numbers{1};
    for (int p = currentPage - 2; p <= currentPage + 2; ++p) {
        // Page 1 and the last page are added outside this loop, so both are skipped here; page 10
        // of 20 ends as 1, 0, 8 to 12, 0, 20.
        if (p > 1 && p < totalPages) numbers << p;
    }
    numbers << totalPages;
    for (int n : numbers) {
        if (!pages.isEmpty() && n - pages.constLast() > 1) pages << 0;
        pages << n;
    }
    return pages;
}

double list_kit::iconGridTileWidth(double width, int columns, double spacing)
{
    if (columns < 1) return 0;
    return qMax(0.0, (width - spacing * (columns - 1)) / columns);
}

QDateTime list_kit::dateOnly(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) return {};
    // The date is read in dateTime's own time zone, without converting to local time first.
    return QDateTime(dateTime.date(), QTime(0, 0));
}

QVariantList ListKit::windowedPages(int currentPage, int totalPages)
{
    QVariantList out;
    for (int page : list_kit::windowedPages(currentPage, totalPages)) out << page;
    return out;
}

bool ListKit::sameValue(const QVariant& a, const QVariant& b)
{
    // An invalid value matches only another invalid one, not a valid null.
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid() && a.isNull() == b.isNull();
    return a == b;
}
