#pragma once

// The rules behind the kit's list pieces (page footer, list controls bar, icon grid, date
// picker, error view), for their QML views.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace list_kit {
// The page entries of a numbered footer, ascending; 0 stands for a gap ("…"). Every page up
// to 7 pages; beyond that page 1, the pages within 2 of the current one, and the last page.
QList<int> windowedPages(int currentPage, int totalPages);
// The list controls bar lays out in one row from 640 px of its own width on.
constexpr double kListControlsWideWidth = 640;
inline bool listControlsWide(double width) { return width >= kListControlsWideWidth; }
// Tiles of `columns` to a row with `spacing` between them.
double iconGridTileWidth(double width, int columns = 4, double spacing = 16);
// The date picker's result: the date at local midnight, no time of day.
QDateTime dateOnly(const QDateTime& dateTime);
} // namespace list_kit

class ListKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QVariantList windowedPages(int currentPage, int totalPages);
    Q_INVOKABLE static bool listControlsWide(qreal width) { return list_kit::listControlsWide(width); }
    Q_INVOKABLE static qreal iconGridTileWidth(qreal width, int columns, qreal spacing)
    {
        return list_kit::iconGridTileWidth(width, columns, spacing);
    }
    Q_INVOKABLE static QDateTime dateOnly(const QDateTime& dateTime) { return list_kit::dateOnly(dateTime); }
    // The list picker's check mark: the row's value equals the current one.
    Q_INVOKABLE static bool sameValue(const QVariant& a, const QVariant& b);
};
