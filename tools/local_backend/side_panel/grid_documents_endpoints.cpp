/*
 * Builds three sample documents in memory and files them in the backend's document store for one
 * chat turn. writeGridDocuments is the entry point: it generates each document's bytes, stores
 * them, and collects id, link and content hash into the result it returns. It then describes all
 * three in a single event line, which the caller gets along with the artifacts. The generators
 * take no input and use neither clock nor randomness, so their content is the same on each call;
 * the turn number changes only the file names.
 */
#include "side_panel/grid_documents.h"

#include "side_panel/document_store.h"
#include "local_backend.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace {

using GridJson = nlohmann::ordered_json;

// Frames the JSON as a server-sent event, which the blank line ends. dump() without an indent
// escapes newlines inside strings, so the payload stays on one data line.
QByteArray gridEventLine(const GridJson& event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

// 300 rows of a ledger, with a quoted comma now and then.
QByteArray gridLedgerCsv()
{
    static const char* owners[] = {"Ana", "Ben", "Chloe", "Dev", "Ema"};
    static const char* kinds[] = {"Venue", "Catering", "Press kit", "Sign-up page", "Photos", "Travel, local"};
    QByteArray csv = "id,date,owner,item,amount,status\r\n";
    for (int i = 1; i <= 300; ++i) {
        const QByteArray kind = kinds[i % 6];
        // Each column cycles by its own modulus, so any row can be worked out by hand: row 1 is
        // 1,2026-02-02,Ben,Catering,87,paid. Days stop at 28, so each date exists in its month.
        // The item is quoted only when it holds a comma, as in row 5, and the last row gets no
        // line break, so no empty record follows it.
        csv += QByteArray::number(i) + ",2026-" + QByteArray::number(1 + i % 12).rightJustified(2, '0') + "-"
             + QByteArray::number(1 + i % 28).rightJustified(2, '0') + "," + owners[i % 5] + ","
             + (kind.contains(',') ? "\"" + kind + "\"" : kind) + "," + QByteArray::number(50 + (i * 37) % 1200) + ","
             + (i % 7 == 0 ? "pending" : "paid") + (i < 300 ? "\r\n" : "");
    }
    return csv;
}

QByteArray gridCellXml(const QString& ref, const QString& text)
{
    // Inline strings keep the text in the cell itself, so no shared string table is needed;
    // amounts become text too. The two-argument arg() substitutes in one pass, so a %1 inside the
    // text would stay as it is.
    return QStringLiteral(R"(<c r="%1" t="inlineStr"><is><t>%2</t></is></c>)").arg(ref, text.toHtmlEscaped()).toUtf8();
}

QByteArray gridSheetXml(const QList<QStringList>& rows, bool withData = true)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    // Leaves before the sheetData element is opened, so rows is ignored here.
    if (!withData) return xml + "</worksheet>";
    xml += "<sheetData>";
    for (int r = 0; r < rows.size(); ++r) {
        const QString n = QString::number(r + 1);
        xml += "<row r=\"" + n.toUtf8() + "\">";
        for (int c = 0; c < rows[r].size(); ++c) {
            // Blank cells are left out, and the explicit reference keeps later ones in their
            // column: in the budget's title row C1 is missing and Amount is still D1. The letter
            // is a single character, so this holds for at most 26 columns.
            if (!rows[r][c].isEmpty()) xml += gridCellXml(QChar(u'A' + c) + n, rows[r][c]);
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// Three sheets: a budget (one title left blank), a timeline, and "Archive" without sheet data.
QByteArray gridLaunchWorkbook()
{
    QList<QStringList> budget{{"Item", "Owner", "", "Amount"}};
    const QStringList items{"Venue", "Catering", "Press kit", "Sign-up page", "Photos", "Travel", "Printing", "Hosting"};
    // For example, i = 3 gives Sign-up page, Ben, check, 575, in sheet row 5 because the titles
    // take row 1.
    for (int i = 0; i < items.size(); ++i) budget.append({items[i], i % 2 ? "Ben" : "Ana", i % 3 ? "" : "check", QString::number(200 + 125 * i)});
    QList<QStringList> timeline{{"Week", "Milestone", "Done"}};
    for (int w = 1; w <= 12; ++w) timeline.append({QStringLiteral("Week %1").arg(w), QStringLiteral("Milestone %1").arg(w), w < 5 ? "yes" : "no"});
    const QList<QPair<QString, QByteArray>> sheets{{"Budget", gridSheetXml(budget)}, {"Timeline", gridSheetXml(timeline)}, {"Archive", gridSheetXml({}, false)}};
    QByteArray book = R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    QList<QPair<QString, QByteArray>> entries{{QStringLiteral("[Content_Types].xml"),
                                               R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                                               R"(<Default Extension="xml" ContentType="application/xml"/></Types>)"}};
    for (int i = 0; i < sheets.size(); ++i) {
        // One number ties the three parts together: the second sheet is rId2 in the workbook, rId2
        // in the relationships and sheet2.xml in the archive. Change them together, or a sheet
        // name leads to the wrong data.
        const QByteArray n = QByteArray::number(i + 1);
        book += "<sheet name=\"" + sheets[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        entries.append({QStringLiteral("xl/worksheets/sheet") + QString::fromLatin1(n) + QStringLiteral(".xml"), sheets[i].second});
    }
    entries.append({QStringLiteral("xl/workbook.xml"), book + "</sheets></workbook>"});
    entries.append({QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>"});
    return local_documents::zipArchive(entries);
}

QByteArray gridManuscript()
{
    QByteArray text = "# The Lighthouse Cat\n\nA short book in five chapters.\n";
    const char* chapters[] = {"The keeper", "The storm", "The lamp", "The ship", "Dawn"};
    for (const char* title : chapters) {
        // The QByteArray is needed to start the concatenation, since two C strings cannot be added
        // with +.
        text += QByteArray("\n## ") + title + "\n\n";
        for (int p = 0; p < 6; ++p) {
            text += "The wind came first, then the rain, and the cat watched the water rise along the rocks "
                    "while the keeper climbed the stairs one more time.\n\n";
        }
    }
    return text;
}

} // namespace

namespace local_grid_documents {

local_artifacts::WrittenDocument writeGridDocuments(LocalBackend& backend, int turn, int port)
{
    const QString n = QString::number(turn);
    local_artifacts::WrittenDocument written;
    // Stores the bytes first, because the link and the hash are both looked up by the id that add
    // returns.
    const auto file = [&](const QString& fileName, const char* kind, const QByteArray& type, const QByteArray& bytes) {
        const std::string id = local_documents::add(backend, fileName, QString::fromLatin1(kind), type, bytes);
        written.artifacts.push_back({id, kind, fileName.toStdString(), local_documents::storageLink(backend, id, port, false),
                                     local_documents::contentHash(backend, id)});
    };
    file(QStringLiteral("Launch ledger v") + n + QStringLiteral(".csv"), "csv", "text/csv", gridLedgerCsv());
    file(QStringLiteral("Launch workbook v") + n + QStringLiteral(".xlsx"), "xlsx",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", gridLaunchWorkbook());
    file(QStringLiteral("The Lighthouse Cat v") + n + QStringLiteral(".md"), "markdown", "text/markdown; charset=utf-8", gridManuscript());
    // Built after all three files are stored, and listed in the order they were filed: csv, xlsx,
    // markdown.
    GridJson bound = GridJson::array();
    for (const local_artifacts::WrittenArtifact& a : written.artifacts) {
        bound.push_back({{"artifactId", a.artifactId}, {"kind", a.kind}, {"fileName", a.fileName}, {"role", "CREATED"},
                         {"downloadUrl", a.downloadUrl}, {"fingerprint", a.fingerprint}});
    }
    written.events << gridEventLine(GridJson{{"metadata", {{"type", "artifacts"}, {"artifacts", bound}}}});
    return written;
}

// Fixed text that names the three documents writeGridDocuments files, so a change to that set
// needs a change here.
std::string gridDocumentsAnswer()
{
    return "Here are the launch ledger, the workbook and the manuscript; open any of them beside the chat.";
}

} // namespace local_grid_documents

