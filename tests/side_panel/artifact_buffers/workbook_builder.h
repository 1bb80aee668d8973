#pragma once

// Small XLSX archives written in the test from a few XML parts.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace workbook_builder {

using Entry = QPair<QString, QByteArray>;
// A ZIP archive of the entries, in order (a name may repeat).
QByteArray zip(const QList<Entry>& entries);
// A worksheet part whose sheetData holds the rows given.
QByteArray sheet(const QString& sheetDataInner);
// A workbook of the named sheets, in order, each with its part, and the shared strings (the
// <si> items; none: no shared-strings part).
QByteArray workbook(const QList<QPair<QString, QByteArray>>& sheets, const QString& sharedItems = {});

} // namespace workbook_builder
