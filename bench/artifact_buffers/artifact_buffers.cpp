// The panel's buffers on large files: a 20 MB CSV of 200,000 rows x 10 columns loaded,
// serialised and fingerprinted; a workbook of 50,000 rows x 30 columns opened (half its
// columns shared strings, half numbers); one keystroke in a 1 MB markdown buffer. Prints the
// times and the peak resident memory that each step added (targets: CSV load under 1.5 s,
// serialise and fingerprint under 400 ms, CSV peak under 5x the file; workbook under 4 s and
// 800 MB; a keystroke under 2 ms).
//
//   build/bench/bench_artifact_buffers

#include "../memory_status.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"
#include "features/side_panel/buffers/xlsx_buffer.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

using bench_memory::currentKiB;
using bench_memory::peakKiB;
using bench_memory::resetPeak;

// Everything is computed from the row number, with no random source, so each run loads the same
// bytes and its times can be compared with earlier ones.
QByteArray makeCsv()
{
    QByteArray out;
    // Reserved up front so that the appends don't keep growing and copying the array; longer
    // content would only cost a reallocation.
    out.reserve(21 * 1024 * 1024);
    out += "id,name,city,amount,date,status,owner,notes,code,score\n";
    for (int r = 0; r < 200'000; ++r) {
        // Every seventh row's status has a comma inside quotes, so splitting at commas would give
        // eleven fields where the header names ten. The day is 10 + r % 18, from 10 to 27, and
        // needs no zero padding. The int product r * 7919 reaches 1,583,792,081 here and would
        // overflow past r = 271,181, so a much longer file needs a 64-bit product.
        out += QByteArray::number(r) + ",Name " + QByteArray::number(r % 977) + ",City" + QByteArray::number(r % 101) + ","
            + QByteArray::number(r * 3.25, 'f', 2) + ",2026-12-" + QByteArray::number(10 + r % 18)
            + (r % 7 == 0 ? ",\"open, waiting\"" : ",closed") + ",owner" + QByteArray::number(r % 13)
            + ",note number " + QByteArray::number(r) + " here and there,C" + QByteArray::number(r * 7919 % 100000) + ","
            + QByteArray::number(r % 100) + "\n";
    }
    return out;
}

// Column letters have no zero digit, so the index is made one-based and each step takes one off
// before dividing. Index 0 gives A and 25 gives Z; 29 becomes 30, which yields D, then 29 / 26 = 1
// puts A in front: AD.
QString columnName(int c)
{
    QString name;
    for (++c; c > 0; c = (c - 1) / 26) name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QByteArray makeWorkbook(int rows, int columns)
{
    QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>)";
    for (int r = 1; r <= rows; ++r) {
        sheet += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 0; c < columns; ++c) {
            const QByteArray ref = columnName(c).toLatin1() + QByteArray::number(r);
            // An even column holds an index into the shared strings, an odd one its number in
            // place. The modulus must not exceed the number of entries built below, or a cell
            // would point past the table. Row 1, column 0 gives 31, which is "shared text 31".
            if (c % 2 == 0)
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number((r * 31 + c) % 5000) + "</v></c>";
            else
                sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number(r * 1.5 + c, 'f', 1) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    QByteArray shared = "<sst>";
    for (int i = 0; i < 5000; ++i) shared += "<si><t>shared text " + QByteArray::number(i) + "</t></si>";
    shared += "</sst>";
    // These names form a chain: sheet Data carries rId1, the relationship with that Id gives
    // worksheets/sheet1.xml, and that target is relative to xl/. Change one and the others must
    // follow.
    const QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("xl/workbook.xml"), R"(<workbook xmlns:r="urn:r"><sheets><sheet name="Data" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {QStringLiteral("xl/sharedStrings.xml"), shared},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet},
    };
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        zip.open(QuaZip::mdCreate);
        for (const auto& [name, bytes] : entries) {
            QuaZipFile file(&zip);
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
            file.write(bytes);
            file.close();
        }
        // Closing writes the zip's central directory, so it must come before the buffer's bytes
        // are read below.
        zip.close();
    }
    std::printf("workbook: %.1f MB of sheet XML, %.1f MB zipped\n", sheet.size() / 1048576.0, buffer.data().size() / 1048576.0);
    return buffer.data();
}

void csv()
{
    const QByteArray bytes = makeCsv();
    const double mb = bytes.size() / 1048576.0;
    // Reset once the file exists, so the generator's own peak is left out and the input bytes
    // belong to the baseline.
    resetPeak();
    const long before = currentKiB();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(bytes));
    const qint64 loadMs = timer.elapsed();
    const long loadPeak = peakKiB() - before;
    timer.restart();
    const QString fingerprint = buffer->fingerprint(); // serialises, then hashes
    const qint64 saveMs = timer.elapsed();
    // The peak isn't reset after the load, so this figure covers load and save together. The
    // readings are in KiB: 61,440 added is 60 MB, or 3.0x a 20 MB file.
    const long peak = peakKiB() - before;
    std::printf("csv: %.1f MB, %d rows x %d columns\n", mb, buffer->rowCount(), buffer->columnCount());
    std::printf("  load                      %6lld ms   (target < 1500)\n", static_cast<long long>(loadMs));
    std::printf("  serialise + fingerprint   %6lld ms   (target < 400) %s\n", static_cast<long long>(saveMs),
                qPrintable(fingerprint.left(12)));
    std::printf("  peak added by the load    %6.1f MB = %.1fx the file; with the save %.1f MB = %.1fx (target < 5x)\n",
                loadPeak / 1024.0, loadPeak / 1024.0 / mb, peak / 1024.0, peak / 1024.0 / mb);
}

void workbook()
{
    const QByteArray bytes = makeWorkbook(50'000, 30);
    resetPeak();
    const long before = currentKiB();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<XlsxBuffer> book(XlsxBuffer::fromBytes(bytes));
    const qint64 ms = timer.elapsed();
    const long peak = peakKiB() - before;
    // The body rows are fetched after the time and peak are read, so that call counts towards
    // neither. The name must match the sheet in makeWorkbook.
    std::printf("  open 50,000 x 30          %6lld ms   (target < 4000), %lld body rows\n", static_cast<long long>(ms),
                static_cast<long long>(book->bodyFor(QStringLiteral("Data")).size()));
    std::printf("  peak added by the open    %6.1f MB   (target < 800)\n", peak / 1024.0);
}

void keystroke()
{
    QByteArray text;
    while (text.size() < 1024 * 1024) text += "## Section\n\nA paragraph of the manuscript with *some* emphasis and a [link](https://example.com).\n\n";
    std::unique_ptr<MarkdownBuffer> buffer(MarkdownBuffer::fromBytes(text));
    MarkdownTextController& controller = *buffer->textController();
    const int strokes = 500;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < strokes; ++i) {
        // Taken anew for each stroke because every insertion lengthens the text. Equal start and
        // end mark an empty range, so nothing is replaced.
        const int at = int(controller.text().size() / 2);
        controller.replace(at, at, QStringLiteral("x"));
    }
    // A mean, not a median: 250 ms over 500 strokes gives 0.5 ms, and one slow stroke is spread
    // over the rest.
    const double perStroke = timer.nsecsElapsed() / 1e6 / strokes;
    std::printf("markdown: %.1f MB\n  one keystroke             %6.3f ms   (target < 2)\n", text.size() / 1048576.0, perStroke);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each step frees its buffers on return, before the next takes its memory baseline.
    csv();
    workbook();
    keystroke();
    return 0;
}
