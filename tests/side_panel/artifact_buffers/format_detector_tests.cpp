/*
 * Checks how DocumentFormatDetector finds a format from a path, a URL, the leading bytes or a kind
 * word. The first two share one data table whose "how" column selects the call, and the byte cases
 * are run through detect as well, to show that the name is asked before the contents. Results pass
 * through word, so a missing format can be compared as text like the others.
 */
#include "artifact_buffer_tests.h"

#include "support/test_main.h"

#include "services/artifact_panel/artifact_format_detector.h"

#include <QTest>

namespace {

QString word(const std::optional<DocumentFormat>& format)
{
    // A missing format gets a visible word, so a failed comparison does not show an empty string.
    return format ? document_format::kindWord(*format) : QStringLiteral("<none>");
}

} // namespace

void FormatDetectorTest::fromText_data()
{
    QTest::addColumn<QString>("how"); // "path" or "url"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::newRow("upper-case extension") << "url" << "https://f.example.com/a/Report.PDF" << "pdf";
    QTest::newRow("txt") << "path" << "notes.txt" << "markdown";
    QTest::newRow("text") << "url" << "https://f.example.com/notes.text" << "markdown";
    // The older doc and ppt endings share the kinds of their successors, but xls below gives no
    // format.
    QTest::newRow("doc") << "path" << "letter.doc" << "docx";
    QTest::newRow("ppt") << "path" << "slides.ppt" << "pptx";
    QTest::newRow("xls is not a workbook here") << "path" << "old.xls" << "<none>";
    QTest::newRow("html") << "url" << "https://f.example.com/page.html" << "<none>";
    // A deck is known by its double ending, even with a query behind it, while .html alone, as in
    // the row above, gives no format.
    QTest::newRow("deck with a query") << "url" << "https://f.example.com/d/x.dovrin.html?v=1" << "deck";
    QTest::newRow("bare deck name") << "path" << "pitch.dovrin.html" << "deck";
    QTest::newRow("the only dot is in the query") << "path" << "name?v=1.2" << "<none>";
    QTest::newRow("trailing dot") << "path" << "draft." << "<none>";
    QTest::newRow("a dot and md only") << "path" << ".md" << "markdown";
    QTest::newRow("heic") << "path" << "a.heic" << "image";
    QTest::newRow("aac") << "path" << "a.aac" << "audio";
    QTest::newRow("mkv") << "path" << "a.MKV" << "video";
    QTest::newRow("ogg") << "path" << "a.ogg" << "audio";
    // When the path has no telling extension, the query's format value is tried, in upper or lower
    // case, and then ext.
    QTest::newRow("format in capitals") << "url" << "https://f.example.com/get?format=CSV" << "csv";
    QTest::newRow("ext") << "url" << "https://f.example.com/get?ext=xlsx" << "xlsx";
    QTest::newRow("format wins over ext") << "url" << "https://f.example.com/get?format=csv&ext=md" << "csv";
    // An unknown format value does not end the search: zip is passed over and ext=md decides.
    QTest::newRow("unknown format, known ext") << "url" << "https://f.example.com/get?format=zip&ext=md" << "markdown";
    // A last path segment of just "pdf" counts only on a signed link, which means sig in the query
    // or, as in the next row, exp and uid together. Letter case and a trailing slash do not
    // matter.
    QTest::newRow("signed link ending in pdf") << "url" << "https://s.example.com/o/abc/pdf?sig=x1" << "pdf";
    QTest::newRow("exp and uid sign too") << "url" << "https://s.example.com/o/abc/PDF/?exp=9&uid=u" << "pdf";
    QTest::newRow("exp alone does not") << "url" << "https://s.example.com/o/abc/pdf?exp=9" << "<none>";
    QTest::newRow("signed but not pdf") << "url" << "https://s.example.com/o/abc/file?sig=x" << "<none>";
    // Blanks that are not percent-encoded, in the path or the query, must not make the URL
    // unreadable.
    QTest::newRow("a blank in the name") << "url" << "https://f.example.com/a/Q3 plan.PDF?sig=a b" << "pdf";
    QTest::newRow("not a URL") << "url" << "http://[::1" << "<none>";
    QTest::newRow("empty") << "url" << "" << "<none>";
}

void FormatDetectorTest::fromText()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, format);
    const auto got = how == QLatin1String("url") ? DocumentFormatDetector::fromUrl(text) : DocumentFormatDetector::fromPath(text);
    QCOMPARE(word(got), format);
}

void FormatDetectorTest::fromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::newRow("no bytes") << QByteArray() << "<none>";
    // Four commas over two lines, 2 a line, make a table. The next row has two commas over two
    // lines, 1 a line, which is too few and reads as markdown.
    QTest::newRow("4 commas, 1 newline") << QByteArray("a,b,c\nd,e,f") << "csv";
    QTest::newRow("ratio 1.0") << QByteArray("a,b\nc,d") << "markdown";
    QTest::newRow("commas without a newline") << QByteArray("a,b,c,d,e,f") << "markdown";
    // DOCX and XLSX files are both ZIP archives and start with the same signature. The entry name
    // is not used to tell them apart, so the answer is xlsx.
    QTest::newRow("a DOCX sniffed by bytes is a ZIP") << QByteArray("PK\x03\x04word/document.xml", 22) << "xlsx";
    QTest::newRow("PDF header") << QByteArray("%PDF-1.7") << "pdf";
    // An incomplete PDF signature is plain text like any other, and text that is no table is
    // markdown.
    QTest::newRow("three bytes of a PDF header") << QByteArray("%PD") << "markdown";
    // Only the first 1024 bytes count: commas further on do not make it a table.
    QTest::newRow("commas past 1024 bytes") << (QByteArray(1024, 'x') + "\n,,,,,,,,") << "markdown";
}

void FormatDetectorTest::fromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QCOMPARE(word(DocumentFormatDetector::fromBytes(bytes)), format);
    // detect falls back to the bytes only when the name tells nothing.
    QCOMPARE(word(DocumentFormatDetector::detect(QStringLiteral("blob"), bytes)), format);
    // A telling name wins over the contents, even when the bytes look like a table or a ZIP
    // archive.
    QCOMPARE(word(DocumentFormatDetector::detect(QStringLiteral("blob.pdf"), bytes)), QStringLiteral("pdf"));
}

void FormatDetectorTest::kindWords()
{
    // Each kind word must lead back to its own format, so a format added to kAll needs both
    // directions. The match is exact: neither a capital letter nor the extension md is accepted.
    for (DocumentFormat format : document_format::kAll) QCOMPARE(DocumentFormatDetector::fromKind(document_format::kindWord(format)), format);
    QCOMPARE(DocumentFormatDetector::fromKind(QStringLiteral("Markdown")), std::nullopt);
    QCOMPARE(DocumentFormatDetector::fromKind(QStringLiteral("md")), std::nullopt);
    QCOMPARE(DocumentFormatDetector::detect(QStringLiteral("blob")), std::nullopt);
}

MORVANE_TEST(FormatDetectorTest)
