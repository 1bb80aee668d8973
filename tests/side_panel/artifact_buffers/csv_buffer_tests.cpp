/*
 * Checks CsvBuffer from loading bytes, through edits, to writing CSV and Markdown. Each _data
 * method lists named rows of input and expected result, and the method of the same name without
 * the suffix loads a fresh buffer for each row. Tables are mostly compared as one flat string made
 * by dump, so a single comparison covers headers, row order and cell contents. The edits travel as
 * functions in the test data, and operations runs them and then checks contents, dirty flag,
 * signal count and id lookup together.
 */
#include "artifact_buffer_tests.h"

#include "support/test_main.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/text_decoding.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using CsvEdit = std::function<void(CsvBuffer&)>;
// QTest keeps column values by meta type, so the function type is declared here, at global scope,
// before operations_data stores edits and operations fetches them.
Q_DECLARE_METATYPE(CsvEdit)

namespace {

// Headers, then each row: cells joined by ";", rows by "|".
QString dump(const CsvBuffer& buffer)
{
    // Headers come first, so a table without rows is the header line alone. Cells are not escaped:
    // a cell holding ";" or "|" would look like two, so inputs compared this way must avoid both
    // characters.
    QStringList lines{buffer.headers().join(QLatin1Char(';'))};
    for (const CsvRow& row : buffer.rows()) lines.append(row.cells.join(QLatin1Char(';')));
    return lines.join(QLatin1Char('|'));
}

const QByteArray kGrid = "a,b,c\n1,2,3\n4,5,6\n7,8,9"; // row ids 0, 1, 2

} // namespace

void CsvBufferTest::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("table");
    // No bytes still give a table with one column, named column_1, and no rows.
    QTest::newRow("empty") << QByteArray() << "column_1";
    QTest::newRow("header line only") << QByteArray("a,b") << "a;b";
    // The header line fixes the width. With two columns, "1" is padded to "1;" and "1,2,3" loses
    // its 3.
    QTest::newRow("short row padded, long row cut") << QByteArray("a,b\n1\n1,2,3") << "a;b|1;|1;2";
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFname,x\n1,2") << "name;x|1;2";
    // All three line ends may be mixed in one input, and the last one closes r2 without adding an
    // empty row.
    QTest::newRow("CR LF, CR and LF lines") << QByteArray("h\r\nr1\rr2\n") << "h|r1|r2";
    QTest::newRow("quoted CR LF becomes LF") << QByteArray("a\n\"x\r\ny\"") << "a|x\ny";
    QTest::newRow("quoted lone CR becomes LF") << QByteArray("a\n\"x\ry\"") << "a|x\ny";
    QTest::newRow("trailing line end") << QByteArray("a\n1\n") << "a|1";
    // A blank line between others is a row of empty cells, padded to the header width, and is not
    // skipped.
    QTest::newRow("blank middle line") << QByteArray("a,b\n\n1,2") << "a;b|;|1;2";
    QTest::newRow("trailing comma") << QByteArray("a,b\n1,") << "a;b|1;";
    QTest::newRow("doubled quotes, comma inside quotes") << QByteArray("a,b\n\"say \"\"hi\"\"\",\"x,y\"") << "a;b|say \"hi\";x,y";
    // Without a closing quote the field runs to the end of the input, so the line feed and the 2
    // stay in the cell and no second row starts.
    QTest::newRow("quote that never closes") << QByteArray("a,b\n1,\"open\n2") << "a;b|1;open\n2";
    QTest::newRow("text after a closing quote") << QByteArray("a\n\"x\"y") << "a|xy";
    // A quote opens a quoted field only as its first character; later in a bare field it is
    // ordinary text.
    QTest::newRow("quote inside a bare field") << QByteArray("a\nx\"y") << "a|x\"y";
    QTest::newRow("malformed UTF-8") << QByteArray("a\n\xff") << "a|\uFFFD";
    // Each of these is read as the UTF-8 decoder reads it, and written back well-formed.
    for (const char* bad : {"\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80", "\xe2\x82", "\x80x"}) {
        // The literal is split after the mark because "a" is a hex digit and would otherwise
        // extend the \xBF escape. The bad bytes appear in hex in the row name, and the é in the
        // next cell shows that decoding recovers after them.
        QTest::addRow("malformed %s", QByteArray(bad).toHex(' ').constData())
            << (QByteArray("\xEF\xBB\xBF" "a,b\n") + bad + ",\xc3\xa9") << (QStringLiteral("a;b|") + QString::fromUtf8(bad) + QStringLiteral(";é"));
    }
    // Only the first mark is dropped. The second stays as U+FEFF at the start of the header, and
    // so does one that begins a later line.
    QTest::newRow("four-byte, and marks after the first")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xF0\x9F\x98\x80\n\xEF\xBB\xBFx") << QStringLiteral("\uFEFF\U0001F600|\uFEFFx");
}

void CsvBufferTest::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, table);
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(bytes));
    QCOMPARE(dump(*buffer), table);
    QVERIFY(!buffer->isDirty());
    // The input is kept byte for byte, including a mark, CR line ends or malformed UTF-8 that the
    // parsed table no longer shows.
    QCOMPARE(buffer->originalBytes(), std::optional<QByteArray>(bytes));
    QVERIFY(text_decoding::strictUtf8(buffer->serialize()));
    // After loading, ids equal positions, and padding or cutting has made each row as wide as the
    // header. The operations rows rely on this when they pass ids such as 2 for the third row.
    for (int i = 0; i < buffer->rowCount(); ++i) {
        QCOMPARE(buffer->rows()[i].id, i);
        QCOMPARE(buffer->indexOfRowId(i), i);
        QCOMPARE(buffer->rows()[i].cells.size(), buffer->columnCount());
    }
}

void CsvBufferTest::operations_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvEdit>("edit");
    QTest::addColumn<QString>("table"); // after the edit
    QTest::addColumn<bool>("dirty");
    // The dump of kGrid untouched, expected wherever an edit is refused or changes no cell.
    const QString grid = QStringLiteral("a;b;c|1;2;3|4;5;6|7;8;9");

    // A table keeps at least one column, so this call does nothing and leaves the buffer clean.
    QTest::newRow("delete the only column") << QByteArray("a\n1") << CsvEdit([](CsvBuffer& b) { b.deleteColumn(0); }) << "a|1" << false;
    QTest::newRow("delete a column") << kGrid << CsvEdit([](CsvBuffer& b) { b.deleteColumn(1); }) << "a;c|1;3|4;6|7;9" << true;
    QTest::newRow("delete a column out of range") << kGrid << CsvEdit([](CsvBuffer& b) { b.deleteColumn(3); }) << grid << false;
    QTest::newRow("rename") << kGrid << CsvEdit([](CsvBuffer& b) { b.renameColumn(0, QStringLiteral("z")); }) << "z;b;c|1;2;3|4;5;6|7;8;9" << true;
    QTest::newRow("rename to the same name") << kGrid << CsvEdit([](CsvBuffer& b) { b.renameColumn(0, QStringLiteral("a")); }) << grid << false;
    // The list gives, for each new position, the old index: {2, 0, 1} puts c first, then a, then
    // b.
    QTest::newRow("reorder columns") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderColumns({2, 0, 1}); })
                                     << "c;a;b|3;1;2|6;4;5|9;7;8" << true;
    // The order must name each column exactly once. A repeat, a missing index or one out of range
    // leaves the whole table as it was, with no partial move.
    QTest::newRow("reorder columns, repeated index") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderColumns({0, 0, 1}); }) << grid << false;
    QTest::newRow("reorder columns, wrong length") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderColumns({1, 0}); }) << grid << false;
    QTest::newRow("reorder columns, out of range") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderColumns({0, 1, 3}); }) << grid << false;
    // A valid row order counts as an edit even when nothing moves, unlike renaming a column to its
    // own name, which stays clean.
    QTest::newRow("reorder rows, same order") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderRowsByIds({0, 1, 2}); }) << grid << true;
    QTest::newRow("reorder rows") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderRowsByIds({2, 0, 1}); }) << "a;b;c|7;8;9|1;2;3|4;5;6" << true;
    QTest::newRow("reorder rows, unknown id") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderRowsByIds({0, 1, 5}); }) << grid << false;
    QTest::newRow("reorder rows, repeated id") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderRowsByIds({0, 0, 1}); }) << grid << false;
    QTest::newRow("reorder rows, wrong length") << kGrid << CsvEdit([](CsvBuffer& b) { b.reorderRowsByIds({0, 1}); }) << grid << false;
    // Values go to rows from the top; the fourth, "s", has no row and is dropped.
    QTest::newRow("insert a column, more values than rows")
        << kGrid << CsvEdit([](CsvBuffer& b) { b.insertColumn(1, QStringLiteral("x"), {"p", "q", "r", "s"}); })
        << "a;x;b;c|1;p;2;3|4;q;5;6|7;r;8;9" << true;
    // A position past the end is taken as the end, and rows without a value get an empty cell.
    QTest::newRow("insert a column past the end, fewer values")
        << kGrid << CsvEdit([](CsvBuffer& b) { b.insertColumn(99, QStringLiteral("x"), {"p"}); }) << "a;b;c;x|1;2;3;p|4;5;6;|7;8;9;" << true;
    // Row positions are clamped too: -5 becomes the top here and 1000 the bottom in the next row.
    // Missing cells are filled with empty ones, extra values cut.
    QTest::newRow("insert a row at -5") << kGrid << CsvEdit([](CsvBuffer& b) { b.insertRow(-5, {"n"}); }) << "a;b;c|n;;|1;2;3|4;5;6|7;8;9" << true;
    QTest::newRow("insert a row at 1000, values cut")
        << kGrid << CsvEdit([](CsvBuffer& b) { b.insertRow(1000, {"x", "y", "z", "w"}); }) << "a;b;c|1;2;3|4;5;6|7;8;9|x;y;z" << true;
    QTest::newRow("duplicate a row") << kGrid << CsvEdit([](CsvBuffer& b) { b.duplicateRow(1); }) << "a;b;c|1;2;3|4;5;6|4;5;6|7;8;9" << true;
    // The check runs when operations calls the edit. If it fails, it leaves only the lambda, and
    // operations goes on to its own comparisons.
    QTest::newRow("duplicate an unknown row") << kGrid << CsvEdit([](CsvBuffer& b) { QVERIFY(!b.duplicateRow(7)); }) << grid << false;
    QTest::newRow("delete a row") << kGrid << CsvEdit([](CsvBuffer& b) { b.deleteRowById(1); }) << "a;b;c|1;2;3|7;8;9" << true;
    QTest::newRow("delete an unknown row") << kGrid << CsvEdit([](CsvBuffer& b) { b.deleteRowById(3); }) << grid << false;
    // The arguments are row id, column index and value, so id 2 and column 1 turn the 8 into X.
    QTest::newRow("set a cell") << kGrid << CsvEdit([](CsvBuffer& b) { b.setCellById(2, 1, QStringLiteral("X")); }) << "a;b;c|1;2;3|4;5;6|7;X;9" << true;
    QTest::newRow("set a cell to its value") << kGrid << CsvEdit([](CsvBuffer& b) { b.setCellById(0, 0, QStringLiteral("1")); }) << grid << false;
    QTest::newRow("set a cell of an unknown row") << kGrid << CsvEdit([](CsvBuffer& b) { b.setCellById(9, 0, QStringLiteral("v")); }) << grid << false;
    QTest::newRow("set a cell outside the columns") << kGrid << CsvEdit([](CsvBuffer& b) { b.setCellById(0, 3, QStringLiteral("v")); }) << grid << false;
    QTest::newRow("two edits notify once") << kGrid << CsvEdit([](CsvBuffer& b) {
        b.setCellById(0, 0, QStringLiteral("x"));
        b.deleteColumn(2);
    }) << "a;b|x;2|4;5|7;8" << true;
}

void CsvBufferTest::operations()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CsvEdit, edit);
    QFETCH(QString, table);
    QFETCH(bool, dirty);
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(bytes));
    // The spy is attached after loading, so it counts only signals from the edit. The count is
    // read with no event loop in between, so the signal must arrive during the call.
    QSignalSpy notified(buffer.get(), &Artifact::changed);
    edit(*buffer);
    QCOMPARE(dump(*buffer), table);
    QCOMPARE(buffer->isDirty(), dirty);
    // An edit that changes nothing must also stay silent, and one that makes several changes still
    // gives one signal.
    QCOMPARE(notified.count(), dirty ? 1 : 0);
    // Inserting, deleting and reordering shift positions, so the lookup from id to position must
    // follow each of them.
    for (int i = 0; i < buffer->rowCount(); ++i) QCOMPARE(buffer->indexOfRowId(buffer->rows()[i].id), i);
}

void CsvBufferTest::rowIdsAreNeverReused()
{
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(kGrid));
    // Loading used ids 0 to 2, so the new row gets 3. That row is deleted next, yet the following
    // insert gets 4.
    QCOMPARE(buffer->insertRow(0).id, 3);
    QVERIFY(buffer->deleteRowById(3));
    QCOMPARE(buffer->indexOfRowId(3), -1);
    QCOMPARE(buffer->insertRow(99).id, 4);
    QCOMPARE(buffer->duplicateRow(0)->id, 5);
    // The copy goes directly below its source, which stands at position 0.
    QCOMPARE(buffer->indexOfRowId(5), 1);
    // The row ids now run 0, 5, 1, 2, 4, so column 2 reads 3, 3, 6, 9 and then the empty cell of
    // the row added last.
    QCOMPARE(buffer->columnCells(2), QStringList({"3", "3", "6", "9", ""}));
    QCOMPARE(buffer->columnCells(3), QStringList());
    QCOMPARE(buffer->rowIdAt(1), 5);
    // This takes a position, not an id: position 1 holds the copy with id 5, while the row with id
    // 1 has moved to position 2.
    QCOMPARE(buffer->rowCells(1), QStringList({"1", "2", "3"}));
    QCOMPARE(buffer->cell(1, 3), QString());
    QCOMPARE(buffer->cell(9, 0), QString());
    // Rows are handed out as copies: changing one changes nothing in the buffer.
    QList<CsvRow> rows = buffer->rows();
    rows[0].cells[0] = QStringLiteral("changed");
    QCOMPARE(buffer->cell(0, 0), QStringLiteral("1"));
}

void CsvBufferTest::serializeExactBytes()
{
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes("\xEF\xBB\xBFname,note\n\"x,y\",\"say \"\"hi\"\"\"\n\"l1\nl2\",é\n"));
    // The carriage return has to come in by an edit, because loading turns a quoted CR into LF.
    // Position 9 is past the end, so the row goes last.
    buffer->insertRow(9, {QStringLiteral("cr\rhere"), QString()});
    // Written text has no mark, ends lines with CR LF and puts none after the last row. Fields
    // with a comma, quote, CR or LF are quoted, while line breaks inside a cell stay as they are.
    const QByteArray expected = "name,note\r\n\"x,y\",\"say \"\"hi\"\"\"\r\n\"l1\nl2\",\xC3\xA9\r\n\"cr\rhere\",";
    QCOMPARE(buffer->serialize(), expected);
    // The fingerprint is the SHA-256 of the serialized bytes in lower-case hex, so it follows
    // edits and not the bytes first loaded.
    QCOMPARE(buffer->fingerprint(), QString::fromLatin1(QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex()));
    // Reading what was written gives the same table back.
    std::unique_ptr<CsvBuffer> again(CsvBuffer::fromBytes(expected));
    // The cell with the carriage return comes back with a line feed, since reading normalizes it.
    QCOMPARE(dump(*again), QStringLiteral("name;note|x,y;say \"hi\"|l1\nl2;é|cr\nhere;"));
}

void CsvBufferTest::markdownTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("markdown");
    // A bare bar would end the Markdown cell and a line feed would end the row, so the first is
    // escaped and the second becomes a space.
    QTest::newRow("escaped bar, line feed as space, empty cell")
        << QByteArray("\"a|b\",c\n\"x\ny\",") << QStringLiteral("| a\\|b | c |\n| --- | --- |\n| x y |  |\n");
    QTest::newRow("no rows") << QByteArray("a") << QStringLiteral("| a |\n| --- |\n");
}

void CsvBufferTest::markdownTable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, markdown);
    std::unique_ptr<CsvBuffer> buffer(CsvBuffer::fromBytes(bytes));
    QCOMPARE(buffer->toMarkdownTable(), markdown);
}

MORVANE_TEST(CsvBufferTest)
