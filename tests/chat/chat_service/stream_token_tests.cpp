/*
 * Checks that reading a chat token line directly gives the same result as reading it as JSON.
 * chat_stream_token::scan returns either a ChatStreamToken or nothing, and nothing leaves the line
 * to the JSON parse. The table test compares the token's fields, then drives one ChatEventApplier
 * with events and another with tokens and compares the two recorded turns. A second table covers
 * the texts kept for the debug line. The last test feeds a whole stream to ChatLineReader in two
 * pieces, cut at each inner byte position.
 */
#include "chat_service_tests.h"

#include "chat_test_host.h"

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/chat/service/chat_line_reader.h"
#include "features/chat/service/chat_stream_token.h"

#include <QTest>

namespace {
// A token's fields in one line of text, to compare in a table.
QString described(const ChatStreamToken& token)
{
    // The kind and the text are always written and the rest only when set, so an expected string
    // also proves that the flags it does not name are off.
    QStringList parts{token.reasoning ? QStringLiteral("reasoning") : QStringLiteral("answer"), token.text};
    if (token.synthesis) parts << QStringLiteral("synthesis");
    if (token.segmentBoundary) parts << QStringLiteral("boundary");
    // Tests whether a round is present, not its value: round 0 is still written, as in
    // "reasoning|x|round 0".
    if (token.roundIndex) parts << QStringLiteral("round %1").arg(*token.roundIndex);
    return parts.join(QLatin1Char('|'));
}

// What the applier makes of the events in the turn: the streaming message and the host's counts.
QString turnState(const RecordingChatHost& host)
{
    // The counters stand beside the message's JSON so that a path which builds the right message
    // but notifies the host more or less often still fails.
    return dumped(host.assistant()->toJson()) + QStringLiteral(" notified %1 grew %2 reasoning %3 finished %4")
                                                    .arg(host.notified)
                                                    .arg(host.grew)
                                                    .arg(host.reasoningNotified)
                                                    .arg(host.finished);
}

// The same turn read as JSON objects, as the reader does without tokens.
void applyAsJson(ChatEventApplier& applier, const QByteArray& line)
{
    ChatLineReader::Item item;
    // QVERIFY returns from this helper only. On a line that is not read, the event is not applied
    // and the calling test goes on with the failure already recorded.
    QVERIFY(ChatLineReader::readLine(QByteArrayView(line), item));
    applier.apply(item.event, QString::fromLatin1(RecordingChatHost::assistantId));
}
} // namespace

// Each row: one line's JSON, and the token read from it ("" when it is left to the JSON parse).
// Every token read is also applied after a step and a first chunk, twice, and must leave the
// turn as the JSON object of the same line does.
void ChatStreamTokenTest::scan_data()
{
    QTest::addColumn<QByteArray>("line");
    // The "" cannot be confused with a token, because described() starts with the kind and so
    // never gives an empty string.
    QTest::addColumn<QString>("expected");

    QTest::newRow("answer") << QByteArray(R"({"metadata":{"type":"llm_token","isSynthesis":true,"sourceNode":"answer"},"text":"Hello "})")
                            << "answer|Hello |synthesis";
    QTest::newRow("reasoning with its round") << QByteArray(R"({"metadata":{"type":"reasoning_token","roundIndex":3},"text":"hmm"})")
                                              << "reasoning|hmm|round 3";
    // JSON allows -0, and it equals 0, so the minus sign alone must not turn the line away.
    QTest::newRow("negative round") << QByteArray(R"({"metadata":{"type":"reasoning_token","roundIndex":-0},"text":"x"})")
                                    << "reasoning|x|round 0";
    QTest::newRow("thinking aloud at a boundary")
        << QByteArray(R"({"metadata":{"type":"llm_token","isSynthesis":false,"segmentBoundary":true},"text":"Next"})") << "answer|Next|boundary";
    // The text comes before the kind is known, so the order of the keys must not matter. Space,
    // tab, carriage return and line feed all occur between the parts.
    QTest::newRow("text first, white space between")
        << QByteArray(" { \"text\" :\t\"a\" ,\r\n \"metadata\" : { \"isSynthesis\" : true , \"type\" : \"llm_token\" } } ")
        << "answer|a|synthesis";
    // In the raw string each escape reaches the reader as a backslash and a character; in the
    // expected text the compiler has already turned it into the character meant. The row holds all
    // eight short escapes of JSON.
    QTest::newRow("escapes") << QByteArray(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"a\"b\\c\/d\b\f\n\r\te"})")
                             << "answer|a\"b\\c/d\b\f\n\r\te|synthesis";
    QTest::newRow("unicode escapes") << QByteArray(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"\u00e9\u00C9 \ud83d\ude00 \u0000!"})")
                                     << QStringLiteral("answer|éÉ 😀 ") + QChar(0) + QStringLiteral("!|synthesis");
    QTest::newRow("raw UTF-8") << QByteArray(R"({"metadata":{"type":"llm_token","isSynthesis":true},"text":"Grüße — 😀"})")
                               << "answer|Grüße — 😀|synthesis";
    // The string under "c" holds an escaped quote and a closing brace, so skipping a value must
    // follow the strings and not just count braces. The round is the string "2", not a number: it
    // is ignored and the line is still read as a token.
    QTest::newRow("unknown keys and nested objects")
        << QByteArray(R"({"id":7,"extra":{"a":[1,{"b":null},[]],"c":"x\"}"},"metadata":{"data":{"x":[true,false,null,-1.5e3,0.25E+2]},"type":"llm_token","isSynthesis":true,"roundIndex":"2"},"text":"ok"})")
        << "answer|ok|synthesis";
    // An outer "token" leaves the decision to the kind in the metadata. The rows with "message"
    // and "interrupt" below show outer types that do not.
    QTest::newRow("a type the kind decides") << QByteArray(R"({"type":"token","metadata":{"type":"llm_token","isSynthesis":true},"text":"t"})")
                                             << "answer|t|synthesis";
    QTest::newRow("a type of another kind") << QByteArray(R"({"type":42,"metadata":{"type":"reasoning_token"},"text":"t"})") << "reasoning|t";
    // Null counts as not set, and so does the wrong type in the next row; neither sends the line
    // to the JSON parse.
    QTest::newRow("isSynthesis null") << QByteArray(R"({"metadata":{"type":"llm_token","isSynthesis":null},"text":"t"})") << "answer|t";
    QTest::newRow("boundary not a boolean") << QByteArray(R"({"metadata":{"type":"llm_token","segmentBoundary":"yes"},"text":"t"})") << "answer|t";

    // Left to the JSON parse: other events, forms this reader does not take, malformed lines.
    QTest::newRow("final message") << QByteArray(R"({"type":"message","metadata":{"type":"llm_token"},"text":"t"})") << "";
    // The metadata names a token kind, so only the outer type can be what keeps this line from
    // being read as one.
    QTest::newRow("interrupt") << QByteArray(R"({"type":"interrupt","metadata":{"type":"llm_token"},"text":"t"})") << "";
    QTest::newRow("another kind") << QByteArray(R"({"metadata":{"type":"thinking"},"text":"t"})") << "";
    QTest::newRow("no kind") << QByteArray(R"({"metadata":{},"text":"t"})") << "";
    QTest::newRow("bare text") << QByteArray(R"({"text":"t"})") << "";
    QTest::newRow("empty object") << QByteArray("{}") << "";
    QTest::newRow("metadata not an object") << QByteArray(R"({"metadata":["llm_token"],"text":"t"})") << "";
    QTest::newRow("empty text") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":""})") << "";
    QTest::newRow("null text") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":null})") << "";
    QTest::newRow("number text") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":5})") << "";
    // The escape spells the x of "text". The line has to be given up, not read with an unknown
    // key, since a JSON parse finds the text under it.
    QTest::newRow("escaped key") << QByteArray(R"({"metadata":{"type":"llm_token"},"te\u0078t":"t"})") << "";
    QTest::newRow("escaped kind") << QByteArray(R"({"metadata":{"type":"llm\u005ftoken"},"text":"t"})") << "";
    // With two values for one key the scan does not choose between them; the next row asks the
    // same of the kind inside the metadata.
    QTest::newRow("repeated key") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"a","text":"b"})") << "";
    QTest::newRow("repeated kind") << QByteArray(R"({"metadata":{"type":"llm_token","type":"thinking"},"text":"a"})") << "";
    // A number that is no plain integer gives up the whole line, unlike the string "2" above,
    // which is passed over. That includes 1e2 in the next row, although it equals 100, and then an
    // integer of 16 digits.
    QTest::newRow("round with a fraction") << QByteArray(R"({"metadata":{"type":"reasoning_token","roundIndex":2.5},"text":"a"})") << "";
    QTest::newRow("round with an exponent") << QByteArray(R"({"metadata":{"type":"reasoning_token","roundIndex":1e2},"text":"a"})") << "";
    QTest::newRow("round past 15 digits") << QByteArray(R"({"metadata":{"type":"reasoning_token","roundIndex":1234567890123456},"text":"a"})") << "";
    // The 70 brackets are closed properly, so the line is valid JSON and the depth alone is what
    // sends it to the parse.
    QTest::newRow("deep nesting") << QByteArray(R"({"x":)" + QByteArray(70, '[') + QByteArray(70, ']')
                                                + R"(,"metadata":{"type":"llm_token"},"text":"a"})") << "";
    QTest::newRow("trailing comma") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"a",})") << "";
    QTest::newRow("missing colon") << QByteArray(R"({"metadata" {"type":"llm_token"},"text":"a"})") << "";
    QTest::newRow("cut short") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"a)") << "";
    QTest::newRow("unknown escape") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"a\x"})") << "";
    QTest::newRow("short unicode escape") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"\u12"})") << "";
    QTest::newRow("lone low surrogate") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"\udc00"})") << "";
    // A "!" follows where the second half of the pair would have to be.
    QTest::newRow("high surrogate alone") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"\ud83d!"})") << "";
    // Written without a raw string so that \t is a real tab byte. JSON allows a tab inside a
    // string only as an escape.
    QTest::newRow("raw tab in text") << QByteArray("{\"metadata\":{\"type\":\"llm_token\"},\"text\":\"a\tb\"}") << "";
    // The byte C3 opens a two-byte UTF-8 sequence, but the closing quote follows it.
    QTest::newRow("bytes that are no UTF-8") << QByteArray("{\"metadata\":{\"type\":\"llm_token\"},\"text\":\"a\xc3\"}") << "";
    QTest::newRow("text after the object") << QByteArray(R"({"metadata":{"type":"llm_token"},"text":"a"} x)") << "";
    // The malformed value sits under a key the token does not use: skipped values are checked too,
    // here and in the next two rows.
    QTest::newRow("leading zero") << QByteArray(R"({"n":01,"metadata":{"type":"llm_token"},"text":"a"})") << "";
    QTest::newRow("bare minus") << QByteArray(R"({"n":-,"metadata":{"type":"llm_token"},"text":"a"})") << "";
    QTest::newRow("misspelt literal") << QByteArray(R"({"n":nul,"metadata":{"type":"llm_token"},"text":"a"})") << "";
}

void ChatStreamTokenTest::scan()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    const std::optional<ChatStreamToken> token = chat_stream_token::scan(line, false);
    // Without a token the left side is a null QString, which compares equal to the empty string of
    // the table.
    QCOMPARE(token ? described(*token) : QString(), expected);
    if (!token) return;

    // The steps are stamped with the time: both turns run at the same one.
    FakeClock clock;
    const QString id = QString::fromLatin1(RecordingChatHost::assistantId);
    // The lead-in puts the token into a turn already under way. As its chunk is reasoning, a
    // reasoning row follows text of its own kind and an answer row follows text of the other.
    const QByteArray step = R"(data: {"metadata":{"type":"status","message":"Searching"}})";
    const QByteArray first = R"(data: {"metadata":{"type":"reasoning_token"},"text":"First."})";
    RecordingChatHost asJson;
    {
        ChatEventApplier applier(asJson, clock);
        // scan() takes the bare JSON, while readLine() takes a line of the stream, so the "data: "
        // is put back in front.
        for (const QByteArray& l : {step, first, "data: " + line, "data: " + line}) applyAsJson(applier, l);
    }
    RecordingChatHost asToken;
    {
        ChatEventApplier applier(asToken, clock);
        // The lead-in goes in as events here as well, so the two turns differ only in how the
        // tested line is applied.
        for (const QByteArray& l : {step, first}) applyAsJson(applier, l);
        applier.applyToken(*token, id);
        applier.applyToken(*token, id);
    }
    QCOMPARE(turnState(asToken), turnState(asJson));
}

// The answer token's debug line names "isSynthesis" and "sourceNode" as the JSON path does.
void ChatStreamTokenTest::logTexts_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QString>("expected"); // "" when left to the JSON parse
    // The escape stands for a w and is decoded for the log, whereas an escape in the kind gives up
    // the line.
    QTest::newRow("both") << QByteArray(R"("isSynthesis":true,"sourceNode":"ans\u0077er")") << "true answer";
    QTest::newRow("neither") << QByteArray() << "null null";
    // A key that is missing is logged as "null", as in the row before; a key that holds null is
    // logged as empty text. The trailing space is the separator added by the test.
    QTest::newRow("false and null") << QByteArray(R"("isSynthesis":false,"sourceNode":null)") << "false ";
    QTest::newRow("null flag") << QByteArray(R"("isSynthesis":null)") << " null";
    // With the log texts asked for, a value of the wrong type leaves the line to the JSON parse,
    // since there is no text to log for it.
    QTest::newRow("flag as text") << QByteArray(R"("isSynthesis":"yes")") << "";
    QTest::newRow("node as a number") << QByteArray(R"("sourceNode":3)") << "";
}

void ChatStreamTokenTest::logTexts()
{
    QFETCH(QByteArray, metadata);
    QFETCH(QString, expected);
    // The comma is added only when something follows it. For the empty row it would leave a
    // trailing comma, and the line would be refused for that reason.
    const QByteArray line = R"({"metadata":{"type":"llm_token")" + (metadata.isEmpty() ? QByteArray() : "," + metadata) + R"(},"text":"t"})";
    const std::optional<ChatStreamToken> token = chat_stream_token::scan(line, true);
    QCOMPARE(token ? token->synthesisLog + QLatin1Char(' ') + token->sourceNodeLog : QString(), expected);
    // Without the debug line the same tokens are read whatever the two hold.
    QVERIFY(chat_stream_token::scan(line, false).has_value());
}

// A reader asked for tokens gives them as tokens and every other line as the same event.
void ChatStreamTokenTest::readerGivesTokensBesideEvents()
{
    // Seven lines give five items: the "event:" line and the malformed "{bad" yield nothing, and
    // the token with empty text arrives as an event.
    const QByteArray stream = "event: message\n"
                              "data: {\"type\":\"meta\",\"conversationId\":\"c-1\"}\n"
                              "data: {\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true},\"text\":\"Grüße \"}\n"
                              "data: {\"metadata\":{\"type\":\"llm_token\"},\"text\":\"\"}\n"
                              "data: {\"metadata\":{\"type\":\"reasoning_token\"},\"text\":\"hm\"}\n"
                              "data: {bad\n"
                              "data: [DONE]\n";
    // The cut runs from 1 to size - 1, so neither piece is empty. It also falls inside the
    // two-byte characters of "Grüße", which must come out whole.
    for (int cut = 1; cut < stream.size(); ++cut) {
        ChatLineReader reader(ChatLineReader::Tokens::asFields);
        QList<ChatLineReader::Item> items;
        reader.feed(stream.left(cut), items);
        reader.feed(stream.mid(cut), items);
        QStringList got;
        for (const auto& item : items) {
            got << (item.done ? QStringLiteral("DONE") : item.token ? described(*item.token) : dumped(item.event));
        }
        // The same list is expected for each cut, in the order of the stream, so tokens may not
        // overtake events or the other way round.
        QCOMPARE(got, (QStringList{R"({"type":"meta","conversationId":"c-1"})", "answer|Grüße |synthesis",
                                   R"({"metadata":{"type":"llm_token"},"text":""})", "reasoning|hm", "DONE"}));
    }
}

MORVANE_TEST(ChatStreamTokenTest)
