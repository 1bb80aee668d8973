/*
 * Tests the line reader that turns the raw bytes of a chat reply into JSON events and an end
 * marker. The first test hands single lines to the static readLine, while the others push bytes
 * through feed, which keeps an unfinished line between calls. One sample stream and its expected
 * items serve the split test, which cuts the stream in many ways and wants the same result each
 * time. The last two tests pin what stays buffered after an unfinished line and after bytes that
 * are not valid UTF-8.
 */
#include "chat_service_tests.h"

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/chat/service/chat_line_reader.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Every item the reader gives for the whole stream, as compact text ("DONE" for the marker).
QStringList readAllOf(const QList<QByteArray>& pieces, QString* rest = nullptr)
{
    ChatLineReader reader;
    QStringList out;
    for (const QByteArray& piece : pieces) {
        // A fresh list for each piece, so the check of the last item below sees only what this
        // piece gave.
        QList<ChatLineReader::Item> items;
        reader.feed(piece, items);
        for (const auto& item : items) out << (item.done ? QStringLiteral("DONE") : dumped(item.event));
        // The turn ends at the marker: its reader is fed no more.
        if (!items.isEmpty() && items.last().done) break;
    }
    if (rest) *rest = reader.buffered();
    return out;
}

// The last piece may be shorter: 5 bytes by 2 give 2, 2 and 1. The size must be above zero or the
// loop never ends.
QList<QByteArray> splitEvery(const QByteArray& bytes, int size)
{
    QList<QByteArray> out;
    for (int i = 0; i < bytes.size(); i += size) out << bytes.mid(i, size);
    return out;
}

// Mixes lines that give an event with lines that give nothing. The text after the marker must not
// show up even when the whole stream is one piece, so feed itself has to stop at the marker.
const QByteArray kLineReaderStream = "event: message\r\n"
                                     "data: {\"type\":\"meta\",\"conversationId\":\"c-1\"}\r\n"
                                     "\n"
                                     "message\n"
                                     "message{\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},\"text\":\"Grüße 😀 \"}\n"
                                     "data: {\"text\":\"the [DONE] list\"}\n"
                                     "data: {not json\n"
                                     "data: {\"text\":\"ok\"}\n"
                                     "data: [DONE]\n"
                                     "data: {\"text\":\"after the end\"}\n";
// Compared as text, so key order and spacing must match what dumped writes.
const QStringList kLineReaderExpected{
    QStringLiteral(R"({"type":"meta","conversationId":"c-1"})"),
    QStringLiteral(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"Grüße 😀 "})"),
    QStringLiteral(R"({"text":"the [DONE] list"})"),
    QStringLiteral(R"({"text":"ok"})"),
    QStringLiteral("DONE"),
};
} // namespace

void ChatLineReaderTest::oneLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // "" skipped, "DONE", or the event
    QTest::newRow("data line") << R"(data: {"a":1})" << R"({"a":1})";
    QTest::newRow("bare object") << R"(  {"a":1}  )" << R"({"a":1})";
    QTest::newRow("message and object") << R"(message{"a":1})" << R"({"a":1})";
    QTest::newRow("the word message") << "message" << "";
    QTest::newRow("event line") << "event: token" << "";
    QTest::newRow("blank") << "  \r" << "";
    QTest::newRow("comment") << ": keep-alive" << "";
    QTest::newRow("list is no event") << "data: [1,2]" << "";
    QTest::newRow("number is no event") << "data: 42" << "";
    QTest::newRow("malformed object") << R"(data: {"a":)" << "";
    QTest::newRow("end marker") << "data: [DONE]" << "DONE";
    QTest::newRow("end marker without blank") << "data:[DONE]\r" << "DONE";
    QTest::newRow("marker inside an answer") << R"(data: {"text":"[DONE]"})" << R"({"text":"[DONE]"})";
    QTest::newRow("marker after other text") << "data: [DONE] now" << "";
    QTest::newRow("bare marker is no data line") << "[DONE]" << "";
}

void ChatLineReaderTest::oneLine()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    ChatLineReader::Item item;
    const bool read = ChatLineReader::readLine(line, item);
    // An empty expectation means readLine must return false; the item is then not looked at.
    QCOMPARE(read, !expected.isEmpty());
    if (read) QCOMPARE(item.done ? QStringLiteral("DONE") : dumped(item.event), expected);
}

// The same stream cut at every byte: within "\r\n", within a line, within a character.
void ChatLineReaderTest::everySplitGivesTheSameEvents()
{
    QCOMPARE(readAllOf({kLineReaderStream}), kLineReaderExpected);
    for (int cut = 1; cut < kLineReaderStream.size(); ++cut) {
        const QStringList got = readAllOf({kLineReaderStream.left(cut), kLineReaderStream.mid(cut)});
        // Fails by hand instead of with QCOMPARE so that the message names the cut.
        if (got != kLineReaderExpected) QFAIL(qPrintable(QStringLiteral("split at byte %1 gives %2").arg(cut).arg(got.join(" | "))));
    }
    QCOMPARE(readAllOf(splitEvery(kLineReaderStream, 1)), kLineReaderExpected);
    auto* random = QRandomGenerator::global();
    for (int round = 0; round < 50; ++round) {
        QList<QByteArray> pieces;
        for (int at = 0; at < kLineReaderStream.size();) {
            // The upper bound is exclusive, so pieces are 1 to 11 bytes. A size of 0 would never
            // advance the loop; mid shortens a piece that runs past the end.
            const int size = random->bounded(1, 12);
            pieces << kLineReaderStream.mid(at, size);
            at += size;
        }
        QCOMPARE(readAllOf(pieces), kLineReaderExpected);
    }
}

void ChatLineReaderTest::unterminatedLastLineStaysBuffered()
{
    QString rest;
    // The second object is complete JSON once ":2}" arrives, yet it gives no event because only a
    // line end releases a line.
    QCOMPARE(readAllOf({"data: {\"a\":1}\ndata: {\"b\"", ":2}"}, &rest), QStringList{R"({"a":1})"});
    QCOMPARE(rest, QStringLiteral("data: {\"b\":2}"));
    QCOMPARE(readAllOf({"no line end yet"}, &rest), QStringList{});
    QCOMPARE(rest, QStringLiteral("no line end yet"));
}

void ChatLineReaderTest::malformedBytesFailTheFeed_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::newRow("bytes no character starts with") << QByteArray("\xff\xfe");
    QTest::newRow("continuation byte alone") << QByteArray("\x80");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
    // Decodes to U+110000, one past the last code point.
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
    // Two literals, because "\xc3A" would be read as a single hex escape.
    QTest::newRow("character cut by an ASCII byte") << QByteArray("\xc3" "A");
}

void ChatLineReaderTest::malformedBytesFailTheFeed()
{
    QFETCH(QByteArray, bad);
    ChatLineReader reader;
    QList<ChatLineReader::Item> items;
    // The valid é in the next feed shows that bytes above ASCII are not refused as such. Items add
    // up over both calls: "a" from the first and "c" from the second make 2.
    QVERIFY(reader.feed("data: {\"a\":1}\n", items));
    // The lines before the bad bytes in the same piece still count.
    QVERIFY(!reader.feed("data: {\"c\":\"\xc3\xa9\"}\ndata: {\"b\":\"" + bad + "\"}\n", items));
    QCOMPARE(items.size(), 2);
    // The buffer ends right before the bad bytes; neither they nor the rest of the piece are kept.
    QCOMPARE(reader.buffered(), QStringLiteral("data: {\"b\":\""));
}

MORVANE_TEST(ChatLineReaderTest)
