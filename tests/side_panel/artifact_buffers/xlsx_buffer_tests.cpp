/*
 * Checks how XlsxBuffer reads workbooks: cell values and positions, sheet lookup, the active
 * sheet, CSV export, limits and failures. The archives are built in memory by workbook_builder,
 * with cell writing single cells, so each case shows the XML it depends on. Contents are compared
 * as flat strings made by table and dump. Opening either gives a buffer or throws
 * WorkbookReadError, and failures covers the second outcome.
 */
#include "artifact_buffer_tests.h"

#include "support/test_main.h"
#include "workbook_builder.h"

#include "features/side_panel/buffers/xlsx_buffer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace workbook_builder;

namespace {

// Rows joined by "|", cells by ";".
QString dump(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows) lines.append(row.join(QLatin1Char(';')));
    return lines.join(QLatin1Char('|'));
}

QString table(const XlsxBuffer& book, const QString& sheet)
{
    QList<QStringList> rows = book.bodyFor(sheet);
    // The buffer hands out a sheet's first row as headers, apart from the body. It is put back on
    // top here, so one string shows the whole grid.
    const QStringList headers = book.headersFor(sheet);
    if (!headers.isEmpty() || !rows.isEmpty()) rows.prepend(headers);
    return dump(rows);
}

std::unique_ptr<XlsxBuffer> open(const QByteArray& bytes)
{
    // The caller owns the buffer. An unreadable workbook does not give null here but throws.
    return std::unique_ptr<XlsxBuffer>(XlsxBuffer::fromBytes(bytes));
}

QString cell(const QString& ref, const QString& inner, const QString& type = {})
{
    // Without a type the t attribute is left out altogether. cell("B1", "<v>0</v>", "b") gives <c
    // r="B1" t="b"><v>0</v></c>, and the inner XML is not escaped.
    const QString t = type.isEmpty() ? QString() : QStringLiteral(R"( t="%1")").arg(type);
    return QStringLiteral(R"(<c r="%1"%2>%3</c>)").arg(ref, t, inner);
}

} // namespace

void XlsxBufferTest::sheetTables_data()
{
    QTest::addColumn<QByteArray>("sheetXml");
    QTest::addColumn<QString>("shared"); // <si> items
    QTest::addColumn<QString>("table");
    const QString three = QStringLiteral("<si><t>s0</t></si><si><t>s1</t></si><si><t>s2</t></si>");

    // A row without a number is skipped with all its cells; its place is not inferred from its
    // order.
    QTest::newRow("rows without r") << sheet(QStringLiteral("<row>") + cell("A1", "<v>1</v>") + "</row>") << QString() << "";
    // Cells without a usable reference are dropped. B1 still lands in the second column, so the
    // first stays empty.
    QTest::newRow("cells without r, 1A and $A1")
        << sheet(QStringLiteral(R"(<row r="1"><c><v>x</v></c>)") + cell("1A", "<v>y</v>") + cell("$A1", "<v>z</v>")
                 + cell("B1", "<v>ok</v>") + "</row>")
        << QString() << ";ok";
    // D2 has no value but makes the table four columns wide. Row 2 has nothing filled, so it is
    // not added.
    QTest::newRow("an empty cell further right widens, adds no row")
        << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>a</v>") + R"(</row><row r="2"><c r="D2"/></row>)") << QString()
        << "a;;;";
    // Blank rows above the first filled one are kept, so body rows still match their sheet row
    // numbers and the headers are blank.
    QTest::newRow("first filled row is 3") << sheet(QStringLiteral(R"(<row r="3">)") + cell("A3", "<v>x</v>") + "</row>") << QString()
                                           << "||x";
    // Rows "x" and 0 are ignored. Only B2 remains, which gives two rows of two columns with the
    // first one blank.
    QTest::newRow("row numbers not integers or below 1")
        << sheet(QStringLiteral(R"(<row r="x">)") + cell("A1", "<v>x</v>") + R"(</row><row r="0">)" + cell("A1", "<v>y</v>")
                 + R"(</row><row r="2">)" + cell("B2", "<v>z</v>") + "</row>")
        << QString() << ";|;z";
    QTest::newRow("no sheetData") << QByteArray(R"(<worksheet><sheetViews/></worksheet>)") << QString() << "";
    // Elements are matched by their name as written, so x:row is not taken for row, whatever
    // namespace it is bound to.
    QTest::newRow("prefixed names are other names")
        << QByteArray(R"(<x:worksheet xmlns:x="urn:s"><x:sheetData><x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row>)"
                      R"(</x:sheetData></x:worksheet>)")
        << QString() << "";
    // Only the value 1 is TRUE; the word "true" reads as FALSE.
    QTest::newRow("booleans 1, 0 and true")
        << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>1</v>", "b") + cell("B1", "<v>0</v>", "b")
                 + cell("C1", "<v>true</v>", "b") + "</row>")
        << QString() << "TRUE;FALSE;FALSE";
    // An index past the list or one that is no number leaves its cell empty, and the cells after
    // it are still read.
    QTest::newRow("shared index 5 of 3")
        << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>1</v>", "s") + cell("B1", "<v>5</v>", "s")
                 + cell("C1", "<v>x</v>", "s") + cell("D1", "<v>2</v>", "s") + "</row>")
        << three << "s1;;;s2";
    // A missing shared-strings part is no failure: cells that refer to it are empty and the others
    // keep their values.
    QTest::newRow("shared strings without their part") << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>0</v>", "s") + cell("B1", "<v>b</v>") + "</row>")
                                                        << QString() << ";b";
    // All text runs of an item are joined in order, including the phonetic one.
    QTest::newRow("rich and phonetic runs joined")
        << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>0</v>", "s") + "</row>")
        << QStringLiteral(R"(<si><r><t>Tō</t></r><r><rPr><b/></rPr><t>kyō</t></r><rPh sb="0" eb="1"><t>トウキョウ</t></rPh></si>)")
        << "Tōkyōトウキョウ";
    // An inline string is read from its is element only, so B1, which has just a v, is empty.
    QTest::newRow("inline runs, v not read")
        << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<is><r><t>Hel</t></r><r><t>lo</t></r></is><v>no</v>", "inlineStr")
                 + cell("B1", "<v>no</v>", "inlineStr") + "</row>")
        << QString() << "Hello;";
    // Values stay text and are not turned into numbers: the long decimal is not rounded and 45123
    // is not shown as a date. A formula cell gives its stored result, an error cell its error
    // text.
    QTest::newRow("numbers and dates verbatim")
        << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>0.30000000000000004</v>") + cell("B1", "<v>45123</v>", "n")
                 + cell("C1", "<f>A1*2</f><v>0.6</v>") + cell("D1", "<v>#DIV/0!</v>", "e") + "</row>")
        << QString() << "0.30000000000000004;45123;0.6;#DIV/0!";
    QTest::newRow("entities and CDATA") << sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>a &amp; <![CDATA[<b>]]></v>", "str") + "</row>")
                                        << QString() << "a & <b>";
    // A sheet is read as UTF-8 whatever its declaration says, after a leading mark.
    QTest::newRow("a mark, and another encoding declared")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\">"
                      "<c r=\"A1\" t=\"str\"><v>\xC3\xA9t\xC3\xA9</v></c></row></sheetData></worksheet>")
        << QString() << QStringLiteral("\u00E9t\u00E9");
    // The format ends at row 1048576 and column XFD. Row 1048577 and column XFE lie one past that
    // and are dropped without an error, while the lower-case b1 counts as B1.
    QTest::newRow("references past the format's limits are ignored")
        << sheet(QStringLiteral(R"(<row r="1048577">)") + cell("A1048577", "<v>x</v>") + R"(</row><row r="1">)" + cell("XFE1", "<v>y</v>")
                 + cell("b1", "<v>z</v>") + "</row>")
        << QString() << ";z";
}

void XlsxBufferTest::sheetTables()
{
    QFETCH(QByteArray, sheetXml);
    QFETCH(QString, shared);
    QFETCH(QString, table);
    const auto book = open(workbook({{QStringLiteral("S"), sheetXml}}, shared));
    QCOMPARE(book->sheetNames(), QStringList{QStringLiteral("S")});
    // The fetched variable table hides the function of that name, so the function is called with a
    // leading "::".
    QCOMPARE(::table(*book, QStringLiteral("S")), table);
}

void XlsxBufferTest::workbookStructure()
{
    // The three parts differ only in the value of A1, which tells which part a sheet was read
    // from.
    const QByteArray one = sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>1</v>") + "</row>");
    const QByteArray two = sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>2</v>") + "</row>");
    const QByteArray three = sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>3</v>") + "</row>");

    // A second sheet of the same name keeps the first one's place with its own table.
    const auto alike = open(workbook({{"A", one}, {"B", two}, {"A", three}}));
    QCOMPARE(alike->sheetNames(), QStringList({"A", "B"}));
    QCOMPARE(table(*alike, "A"), QStringLiteral("3"));

    // Relationship targets: absolute, relative, ".." (names no entry), a missing relationship,
    // "id" instead of "r:id", a sheet without name; the later of two entries of one name wins.
    const QByteArray book = R"(<workbook xmlns:r="urn:r"><sheets>)"
                            R"(<sheet name="Abs" r:id="r1"/><sheet name="Up" r:id="r2"/><sheet name="Lost" r:id="r9"/>)"
                            R"(<sheet name="Plain" id="r3"/><sheet r:id="r1"/><sheet name="Hidden" state="hidden" r:id="r4"/>)"
                            R"(</sheets></workbook>)";
    const QByteArray rels = R"(<Relationships>)"
                            R"(<Relationship Id="r1" Target="/xl/worksheets/a.xml"/>)"
                            R"(<Relationship Id="r2" Target="../xl/worksheets/a.xml"/>)"
                            R"(<Relationship Id="r3" Target="worksheets/b.xml"/>)"
                            R"(<Relationship Id="r4" Target="worksheets/b.xml"/>)"
                            R"(</Relationships>)";
    const auto mixed = open(zip({{"xl/workbook.xml", book},
                                 {"xl/_rels/workbook.xml.rels", rels},
                                 {"xl/worksheets/a.xml", one},
                                 {"xl/worksheets/b.xml", two},
                                 {"xl/worksheets/b.xml", three}}));
    // Up, Lost and the sheet without a name are left out without failing the workbook. A hidden
    // sheet is listed like the others.
    QCOMPARE(mixed->sheetNames(), QStringList({"Abs", "Plain", "Hidden"}));
    QCOMPARE(table(*mixed, "Abs"), QStringLiteral("1"));
    QCOMPARE(table(*mixed, "Plain"), QStringLiteral("3"));

    // No workbook part: no sheets, and nothing active.
    const auto empty = open(zip({{"docProps/app.xml", "<Properties/>"}}));
    // An archive that is a sound ZIP but has no workbook part opens as an empty book, whereas
    // bytes that are no ZIP at all throw.
    QCOMPARE(empty->sheetNames(), QStringList());
    QCOMPARE(empty->activeSheetName(), std::nullopt);
}

void XlsxBufferTest::sheetsAndActiveSheet()
{
    const QByteArray oneRow = sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<v>h1</v>") + cell("B1", "<v>h2</v>") + "</row>");
    const auto book = open(workbook({{"First", oneRow}, {"Second", sheet(QString())}}));
    QCOMPARE(book->headersFor("First"), QStringList({"h1", "h2"}));
    // The only row became the headers, so the body is empty.
    QCOMPARE(book->bodyFor("First"), QList<QStringList>());
    QCOMPARE(book->headersFor("Second"), QStringList());
    // An unknown name gives the same empty list as a sheet without rows, so the headers cannot
    // tell the two apart.
    QCOMPARE(book->headersFor("Missing"), QStringList());

    // The first sheet is active as soon as the workbook is open.
    QCOMPARE(book->activeSheetName(), std::optional<QString>("First"));
    QSignalSpy notified(book.get(), &Artifact::changed);
    // Choosing the sheet that is already active must stay silent. Choosing another notifies once
    // but is a change of view, so the buffer stays clean.
    book->setActiveSheetName("First");
    QCOMPARE(notified.count(), 0);
    book->setActiveSheetName("Second");
    QCOMPARE(notified.count(), 1);
    QCOMPARE(book->activeSheetName(), std::optional<QString>("Second"));
    QVERIFY(!book->isDirty());
}

void XlsxBufferTest::exportSheetAsCsv()
{
    const QByteArray xml = sheet(QStringLiteral(R"(<row r="1">)") + cell("A1", "<is><t>a</t></is>", "inlineStr")
                                 + cell("B1", "<is><t>b,c</t></is>", "inlineStr") + R"(</row><row r="2">)"
                                 + cell("A2", "<is><t>x\"y</t></is>", "inlineStr") + R"(<c r="B2"/></row>)");
    const auto book = open(workbook({{"S", xml}}));
    // Unlike the text CsvBuffer writes, the export ends its last line with CR LF too. The empty B2
    // still gets its comma, so both lines have two fields.
    QCOMPARE(book->exportSheetAsCsv("S"), std::optional<QByteArray>("a,\"b,c\"\r\n\"x\"\"y\",\r\n"));
    // An unknown sheet gives no value, which keeps it apart from a sheet that exports as empty
    // bytes.
    QCOMPARE(book->exportSheetAsCsv("Missing"), std::nullopt);
}

void XlsxBufferTest::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxCells"); // 0: the default limits
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("message"); // "" any
    const QString tooLarge = QStringLiteral("This workbook is too large to open here.");
    QTest::newRow("not a ZIP") << QByteArray("a,b\n1,2") << qint64(0) << qint64(0) << "";
    QTest::newRow("no bytes") << QByteArray() << qint64(0) << qint64(0) << "";
    QTest::newRow("malformed sheet XML") << workbook({{"S", "<worksheet><sheetData><row r=\"1\"></sheetData>"}}) << qint64(0)
                                         << qint64(0) << "";
    // The sheet is parsed to its end, so an error behind the last row still fails the workbook.
    QTest::newRow("malformed XML after sheetData")
        << workbook({{"S", "<worksheet><sheetData/><extra></worksheet>"}}) << qint64(0) << qint64(0) << "";
    // This archive has no workbook part, so no sheet uses the strings, yet their bad bytes must
    // still fail the load.
    QTest::newRow("malformed UTF-8 in the shared strings")
        << zip({{"xl/sharedStrings.xml", QByteArray("<sst><si><t>\xff\xfe</t></si></sst>")}}) << qint64(0) << qint64(0) << "";
    QTest::newRow("malformed UTF-8 in a sheet")
        << workbook({{"S", QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>\xc3</v></c></row></sheetData></worksheet>")}})
        << qint64(0) << qint64(0) << "";
    QTest::newRow("malformed workbook part") << zip({{"xl/workbook.xml", "<workbook><sheets>"}}) << qint64(0) << qint64(0) << "";
    // The limit counts the whole rectangle up to the last cell, not the filled cells: 16384
    // columns by 1048576 rows is about 17 billion, for a single value.
    QTest::newRow("one cell at XFD1048576")
        << workbook({{"S", sheet(QStringLiteral(R"(<row r="1048576">)") + cell("XFD1048576", "<v>1</v>") + "</row>")}}) << qint64(0)
        << qint64(0) << tooLarge;
    // ALM is column 1001, so the table has 1001 x 10001 = 10011001 cells, just over the default
    // limit.
    QTest::newRow("a table just past ten million cells")
        << workbook({{"S", sheet(QStringLiteral(R"(<row r="10001">)") + cell("ALM10001", "<v>1</v>") + "</row>")}}) << qint64(0)
        << qint64(0) << tooLarge;
    // Each sheet fits; together they do not.
    const QByteArray far = sheet(QStringLiteral(R"(<row r="8">)") + cell("H8", "<v>1</v>") + "</row>");
    QTest::newRow("sheets that pass the cells together") << workbook({{"A", far}, {"B", far}}) << qint64(100) << qint64(0) << tooLarge;
    // The byte limit applies to the unpacked sizes of the parts added up, not to each part alone.
    QTest::newRow("parts that pass the bytes together")
        << workbook({{"A", far}, {"B", far}, {"C", far}, {"D", far}}) << qint64(0) << qint64(1500) << tooLarge;
}

void XlsxBufferTest::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxCells);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, message);
    XlsxBuffer::Limits limits;
    // Zero leaves the default limit in place.
    if (maxCells > 0) limits.maxCells = maxCells;
    if (maxBytes > 0) limits.maxUncompressedBytes = maxBytes;
    try {
        XlsxBuffer::fromBytes(bytes, nullptr, limits);
        // Reached only if opening did not throw. An exception of another type is not caught below,
        // so the type is part of what is checked.
        QFAIL("the workbook opened");
    } catch (const WorkbookReadError& e) {
        if (!message.isEmpty()) QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // Within the default limits the same workbook opens.
    if (maxCells > 0 || maxBytes > 0) QCOMPARE(open(bytes)->sheetNames().size(), 2 + (maxBytes > 0 ? 2 : 0));
}

void XlsxBufferTest::columnRefs_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<qint64>("index");
    QTest::newRow("A") << "A1" << qint64(0);
    QTest::newRow("Z") << "Z9" << qint64(25);
    // Letters count as digits from 1 to 26 in base 26, less one for an index from zero: AA is 1 x
    // 26 + 1 - 1 = 26. The row number plays no part and may be missing.
    QTest::newRow("AA") << "AA" << qint64(26);
    QTest::newRow("lower-case ab") << "ab3" << qint64(27);
    // X, F and D are 24, 6 and 4, so the index is 24 x 676 + 6 x 26 + 4 - 1 = 16383.
    QTest::newRow("XFD, the last column") << "XFD1048576" << qint64(16383);
    // A reference must begin with a letter; otherwise the index is -1, as also for an empty one.
    QTest::newRow("a digit first") << "1A" << qint64(-1);
    QTest::newRow("a dollar first") << "$A1" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void XlsxBufferTest::columnRefs()
{
    QFETCH(QString, reference);
    QFETCH(qint64, index);
    QCOMPARE(XlsxBuffer::columnRefToIndex(reference), index);
}

MORVANE_TEST(XlsxBufferTest)
