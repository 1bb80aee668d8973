/*
 * Builds XLSX archives in memory, so tests can choose the exact XML of each part. workbook numbers
 * the sheets, writes the workbook part and its relationships to match, and passes all parts to
 * zip; sheet makes one worksheet part for it. Tests that need odd or broken archives call zip
 * directly with their own entries.
 */
#include "workbook_builder.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>

namespace workbook_builder {

QByteArray zip(const QList<Entry>& entries)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        // The inner block ends the archive's life before the buffer is read. Closing writes the
        // ZIP directory, without which the bytes are not a complete archive.
        QuaZip archive(&buffer);
        archive.open(QuaZip::mdCreate);
        for (const Entry& entry : entries) {
            QuaZipFile file(&archive);
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first));
            file.write(entry.second);
            // A ZIP is written one entry at a time, so each must be closed before the next is
            // opened.
            file.close();
        }
        archive.close();
    }
    return buffer.data();
}

QByteArray sheet(const QString& sheetDataInner)
{
    // The rows go in as they are, without escaping, so the caller must pass XML.
    return (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)")
            + sheetDataInner + QStringLiteral("</sheetData></worksheet>"))
        .toUtf8();
}

QByteArray workbook(const QList<QPair<QString, QByteArray>>& sheets, const QString& sharedItems)
{
    QString book = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)");
    QString rels = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                  R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)");
    QList<Entry> entries;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The number, counted from 1, ties the pieces together: the second sheet has sheetId 2,
        // relationship rId2 and part sheet2.xml. Two sheets may therefore share a name and still
        // have separate parts.
        const QString n = QString::number(i + 1);
        // Both markers are filled in one call, so a "%2" inside a sheet name is not replaced.
        book += QStringLiteral(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)").arg(sheets[i].first.toHtmlEscaped(), n);
        rels += QStringLiteral(R"(<Relationship Id="rId%1" Type="worksheet" Target="worksheets/sheet%1.xml"/>)").arg(n);
        // Relationship targets are relative to the folder of workbook.xml, hence the xl/ here and
        // not in the target above.
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), sheets[i].second});
    }
    book += QStringLiteral("</sheets></workbook>");
    rels += QStringLiteral("</Relationships>");
    entries.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"), rels.toUtf8()});
    // Prepended last, so the workbook part is the first entry, followed by the relationships and
    // the sheets.
    entries.prepend({QStringLiteral("xl/workbook.xml"), book.toUtf8()});
    if (!sharedItems.isEmpty()) {
        entries.append({QStringLiteral("xl/sharedStrings.xml"),
                        (QStringLiteral(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)") + sharedItems
                         + QStringLiteral("</sst>"))
                            .toUtf8()});
    }
    return zip(entries);
}

} // namespace workbook_builder
