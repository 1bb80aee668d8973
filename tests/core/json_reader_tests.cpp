// The shared JSON readers and the enumeration mapping every record builds on.

#include "support/test_main.h"

#include "utils/json_enum.h"
#include "utils/json_read.h"
#include "utils/json_variant.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

// Goes through json::parse, the parser tested below. Bad test text throws std::invalid_argument,
// which no handler for json::TypeError catches, so a typo in a row cannot pass for an expected
// read failure.
Json doc(const char* text)
{
    auto parsed = json::parse(std::string_view(text));
    if (!parsed) throw std::invalid_argument(std::string("test JSON does not parse: ") + text);
    return *parsed;
}

// Turns every reader's result into text, so that one table column can hold the expectations for
// all of them.
template<typename T>
QString shown(const std::optional<T>& value)
{
    // Text is put in quotes so that an empty text differs from an absent one, and the text "12"
    // from the number 12.
    if (!value) return QStringLiteral("absent");
    // The branches are picked at compile time because they do not all compile for every T:
    // QString::number takes no QString, for one. Times are moved to UTC and written with
    // milliseconds, so a time read from "07:08:09Z" shows as "07:08:09.000Z".
    if constexpr (std::is_same_v<T, QString>) return QLatin1Char('"') + *value + QLatin1Char('"');
    else if constexpr (std::is_same_v<T, bool>) return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, QDateTime>) return value->toUTC().toString(Qt::ISODateWithMs);
    else return QString::number(*value);
}

// For the readers that return a pointer to the value inside the document: a null pointer means
// absent, anything else is compared by its dumped JSON.
QString shown(const Json* value) { return value ? json::dumpQ(*value) : QStringLiteral("absent"); }

// The same value of the same kind at every level (an unsigned 1 is not a signed 1, nor -0.0 a
// 0.0), keys in the same order.
bool sameJson(const Json& a, const Json& b)
{
    // The kinds are compared first because nlohmann's == converts between numbers and finds 1
    // equal to 1.0. Equal sizes also keep the paired iterators and indexes below within bounds.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // Both objects are walked in step instead of looking keys up, so the same keys in another
        // order count as a difference.
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameJson(ia.value(), ib.value())) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    // 0.0 == -0.0 is true for doubles, so only the sign bit tells them apart.
    if (a.is_number_float()) return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
    return a == b;
}

// What one reader made of the value under "k": the value as shown(), "absent", or "TypeError".
using Reader = std::function<QString(const Json&)>;

// Maps the name in a row's first column to a call on the key "k". A new reader has to be entered
// here before a row can name it: QHash::value gives an empty function for an unknown name, and
// calling that throws std::bad_function_call, not TypeError.
const QHash<QString, Reader>& readers()
{
    using namespace json::exact;
    static const QHash<QString, Reader> all{
        {QStringLiteral("optText"), [](const Json& o) { return shown(optText(o, "k")); }},
        {QStringLiteral("requiredText"), [](const Json& o) { return shown(std::optional(requiredText(o, "k"))); }},
        {QStringLiteral("optInteger"), [](const Json& o) { return shown(optInteger(o, "k")); }},
        {QStringLiteral("optInt"), [](const Json& o) { return shown(optInt(o, "k")); }},
        {QStringLiteral("optTruncated"), [](const Json& o) { return shown(optTruncated(o, "k")); }},
        {QStringLiteral("optTruncatedInt"), [](const Json& o) { return shown(optTruncatedInt(o, "k")); }},
        {QStringLiteral("optBool"), [](const Json& o) { return shown(optBool(o, "k")); }},
        {QStringLiteral("optObject"), [](const Json& o) { return shown(optObject(o, "k")); }},
        {QStringLiteral("optList"), [](const Json& o) { return shown(optList(o, "k")); }},
        {QStringLiteral("optNumber"), [](const Json& o) { return shown(optNumber(o, "k")); }},
        {QStringLiteral("strictTextList"),
         [](const Json& o) { return QLatin1Char('[') + strictTextList(o, "k").join(QLatin1Char(',')) + QLatin1Char(']'); }},
        {QStringLiteral("recordList"),
         [](const Json& o) {
             // Shows each record by its first key, so [{"a":1},{"b":2}] becomes [a,b]. A record in
             // a row therefore needs at least one key.
             const auto keyOf = [](const Json& item) { return QString::fromStdString(item.begin().key()); };
             return QLatin1Char('[') + recordList<QString>(o, "k", keyOf).join(QLatin1Char(',')) + QLatin1Char(']');
         }},
        {QStringLiteral("optIsoTime"), [](const Json& o) { return shown(optIsoTime(o, "k")); }},
        {QStringLiteral("isoTimeIfValid"), [](const Json& o) { return shown(isoTimeIfValid(o, "k")); }},
        {QStringLiteral("textIf"), [](const Json& o) { return shown(textIf(o, "k")); }},
        {QStringLiteral("boolIf"), [](const Json& o) { return shown(boolIf(o, "k")); }},
        {QStringLiteral("integerIf"), [](const Json& o) { return shown(integerIf(o, "k")); }},
        {QStringLiteral("objectIf"), [](const Json& o) { return shown(objectIf(o, "k")); }},
        {QStringLiteral("optAsText"), [](const Json& o) { return shown(optAsText(o, "k")); }},
    };
    return all;
}

} // namespace

// Tests in two styles. The reader tests state the expected result outright, while the parser and
// time tests ask nlohmann or Qt for the answer at run time and require the same from the json
// functions.
class JsonReaderTest : public QObject {
    Q_OBJECT
private slots:
    void exactReaders_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        // The row is named after the reader and its document, so a failure shows both. The
        // document is passed as an argument and not as the format, so a percent sign in it would
        // do no harm.
        const auto row = [](const char* reader, const char* document, const char* expected) {
            QTest::addRow("%s %s", reader, document) << QString::fromLatin1(reader) << QString::fromUtf8(document)
                                                     << QString::fromUtf8(expected);
        };
        // Keys are exact and a null is absent, for every reader.
        row("optText", R"({"K":"x"})", "absent");
        row("optText", R"({"k":null})", "absent");
        // A document that is no object at all has no "k" either: absent, not a failure.
        row("optText", R"([1])", "absent");
        row("optText", R"({"k":"x"})", R"("x")");
        row("optText", R"({"k":1})", "TypeError");
        row("requiredText", R"({})", "TypeError");
        row("requiredText", R"({"k":null})", "TypeError");
        // Required means present and not null; an empty text satisfies it.
        row("requiredText", R"({"k":""})", R"("")");
        // Integers and floats are kept apart; a whole float is still a float.
        row("optInteger", R"({"k":-7})", "-7");
        row("optInteger", R"({"k":3.0})", "TypeError");
        row("optInteger", R"({"k":"3"})", "TypeError");
        row("optInteger", R"({"k":9223372036854775807})", "9223372036854775807");
        // One above the largest signed 64-bit value. nlohmann holds it as unsigned, and a plain
        // cast would turn it into a large negative number, so the reader has to refuse it.
        row("optInteger", R"({"k":9223372036854775808})", "TypeError");
        row("optInt", R"({"k":2147483647})", "2147483647");
        row("optInt", R"({"k":2147483648})", "TypeError");
        row("optInt", R"({"k":-2147483649})", "TypeError");
        // Truncation cuts towards zero and refuses what does not fit.
        row("optTruncated", R"({"k":2.9})", "2");
        row("optTruncated", R"({"k":-2.9})", "-2");
        row("optTruncated", R"({"k":1e300})", "TypeError");
        row("optTruncated", R"({"k":"2"})", "TypeError");
        // The fraction is cut before the range is judged: 2147483647.9 lies above the largest int
        // but truncates to exactly that value, whereas 2147483648.0 in the next row is still too
        // large after the cut.
        row("optTruncatedInt", R"({"k":2147483647.9})", "2147483647");
        row("optTruncatedInt", R"({"k":2147483648.0})", "TypeError");
        // This is 2 to the power 32, whose low 32 bits are all zero. Narrowing without a check
        // would quietly give 0.
        row("optTruncatedInt", R"({"k":4294967296})", "TypeError");
        row("optBool", R"({"k":false})", "false");
        row("optBool", R"({"k":"true"})", "TypeError");
        row("optBool", R"({"k":0})", "TypeError");
        // Numbers: any JSON number, integer or fraction; text that looks like one fails.
        row("optNumber", R"({"k":1.7})", "1.7");
        row("optNumber", R"({"k":72})", "72");
        row("optNumber", R"({"k":"high"})", "TypeError");
        // Lists of text fail on any element of another kind; lists of records skip those.
        row("strictTextList", R"({})", "[]");
        row("strictTextList", R"({"k":["a","b"]})", "[a,b]");
        row("strictTextList", R"({"k":["a",1]})", "TypeError");
        row("strictTextList", R"({"k":"a"})", "TypeError");
        row("recordList", R"({"k":null})", "[]");
        row("recordList", R"({"k":[1,{"a":1},"x",{"b":2}]})", "[a,b]");
        // Leniency covers the elements only. A value that is present but is no list still fails.
        row("recordList", R"({"k":{"a":1}})", "TypeError");
        row("optObject", R"({"k":{"a":1}})", R"({"a":1})");
        row("optObject", R"({"k":[]})", "TypeError");
        row("optList", R"({"k":[1]})", "[1]");
        row("optList", R"({"k":{}})", "TypeError");
        // Times: strict fails on text that is no time, the lenient form takes it as absent.
        row("optIsoTime", R"({"k":"2024-05-06T07:08:09.123Z"})", "2024-05-06T07:08:09.123Z");
        row("optIsoTime", R"({"k":"2024-05-06T07:08:09Z"})", "2024-05-06T07:08:09.000Z");
        row("optIsoTime", R"({"k":"yesterday"})", "TypeError");
        row("optIsoTime", R"({"k":1715000000000})", "TypeError");
        row("isoTimeIfValid", R"({"k":"yesterday"})", "absent");
        // Lenient about the text, not about the kind: a number where a time belongs fails here as
        // it does in the strict reader.
        row("isoTimeIfValid", R"({"k":1715000000000})", "TypeError");
        // The lenient readers take any other kind as absent, never fail.
        row("textIf", R"({"k":1})", "absent");
        row("textIf", R"({"k":"x"})", R"("x")");
        row("boolIf", R"({"k":"true"})", "absent");
        row("integerIf", R"({"k":3.0})", "absent");
        // The largest unsigned 64-bit value would become -1 in a signed cast; it is taken as
        // absent instead.
        row("integerIf", R"({"k":18446744073709551615})", "absent");
        row("objectIf", R"({"k":[]})", "absent");
        // A number and the same digits as text give one result, so a caller need not care which of
        // the two was sent.
        row("optAsText", R"({"k":12})", R"("12")");
        row("optAsText", R"({"k":"12"})", R"("12")");
        row("optAsText", R"({"k":true})", R"("true")");
    }

    void exactReaders()
    {
        QFETCH(QString, reader);
        QFETCH(QString, document);
        QFETCH(QString, expected);
        // Parsed outside the try block, so only the reader's own failure can become the
        // "TypeError" outcome.
        const Json value = doc(document.toUtf8().constData());
        QString got;
        try {
            got = readers().value(reader)(value);
        } catch (const json::TypeError&) {
            got = QStringLiteral("TypeError");
        }
        QCOMPARE(got, expected);
    }

    // Read failures reach the log: the message names the key and the kind, never the value.
    void failureNamesKeyNotValue()
    {
        try {
            json::exact::optInt(doc(R"({"pin":"483920"})"), "pin");
            // Reached only if the reader returned. The whole message is compared below, so a value
            // that slipped into it would fail the test.
            QFAIL("a text for an integer must fail");
        } catch (const json::TypeError& e) {
            const QString message = QString::fromUtf8(e.what());
            QCOMPARE(message, QStringLiteral("type error: \"pin\" should be an integer, got string"));
        }
    }

    void itemLists()
    {
        using namespace json::exact;
        // One document with three lists: maps mixed with other kinds, texts mixed with other
        // kinds, and maps spoiled by a single number.
        const Json obj = doc(R"({"maps":[{"a":1},2,{"b":2},null],"texts":["a",1,"b",null],"bad":[{"a":1},3]})");
        QCOMPARE(json::dumpQ(mapItems(at(obj, "maps"))), QStringLiteral(R"([{"a":1},{"b":2}])"));
        QCOMPARE(textItems(at(obj, "texts")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(textItems(at(obj, "missing")).isEmpty());
        const auto keys = [](const Json& item) { return QString::fromStdString(item.begin().key()); };
        // A missing list is nullopt here and not an empty list, so the caller can tell the two
        // apart. In the next two checks one element that is no map fails the whole list.
        QCOMPARE(optMapList<QString>(obj, "missing", keys), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, optMapList<QString>(obj, "bad", keys));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, optMapList<QString>(obj, "texts", keys));
        // Returning nullopt drops the item: {"a":1} gives 1 and is dropped, {"b":2} gives 2 and is
        // kept. The bare 2 in "maps" is even as well, so the single 2 in the result shows that
        // elements which are no maps are skipped before this is called.
        const auto evenOnly = [](const Json& item) -> std::optional<int> {
            const int n = item.begin().value().get<int>();
            return n % 2 == 0 ? std::optional(n) : std::nullopt;
        };
        QCOMPARE(readItems<int>(obj, "maps", evenOnly), QList<int>{2});
        QVERIFY(readItems<int>(obj, "texts", evenOnly).isEmpty());
    }

    // json::parse reads most texts itself: whatever it gives must be nlohmann's own reading,
    // down to the kind of every number and the order and place of every key.
    void parsesAsNlohmannDoes_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Plain literals only (no raw strings, no comment marks): moc reads this file too.
        const char* const texts[] = {
            "{\"a\":1,\"b\":[true,false,null],\"c\":{\"d\":\"e\"}}", "  [ 1 , -2 , 3.5 , -0 , 0 , -0.0 , 1e3 , 1E-3 , 2.5e+2 ]  ",
            "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890",
            "0.1", "1.7976931348623157e308", "1e400", "-1e400", "4.9e-324", "1e-400", "3.141592653589793238462643383279",
            "{\"k\":1,\"k\":2,\"j\":3}", "{\"k\":{\"a\":1},\"x\":0,\"k\":[2]}",
            "\"tab\\tquote\\\"slash\\/back\\\\\\u00e9\\u20ac\\ud83d\\ude00\\u0000\"",
            "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"", "{}", "[]", "[[],{},[{}]]", "\"\"", "true", "null", " \n\t\r42\r\n",
            // Not JSON, or not read by the quick reader: the same answer either way.
            "", "   ", "{", "[1,]", "{\"a\":1,}", "01", "-", "1.", ".5", "+1", "1e", "--1", "[1 2]", "{\"a\" 1}", "{'a':1}", "tru", "nul",
            "truex", "[1]x", "/\x2a c \x2a/ 1", "1 /\x2f c", "\"\t\"", "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\\ud83d\"", "\"\\ude00\"",
            "\"\\ud83d\\u0041\"", "\"\xc3\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xff\"",
            "\xef\xbb\xbf{\"bom\":1}", "\xef\xbb{}", "NaN", "Infinity", "[1,2", "{\"a\":[1,{\"b\":2}]}"};
        // Rows are numbered by their place in the array, counting from 0, since several texts are
        // empty or hold control characters and would make poor names.
        for (std::size_t i = 0; i < std::size(texts); ++i) QTest::addRow("text %d", int(i)) << QByteArray(texts[i]);
        // 300 nested arrays are valid JSON, so the depth must not turn into a parse failure. The
        // next row lacks one closing bracket and has to be rejected at the same depth.
        QTest::newRow("nested deeper than the quick reader goes") << QByteArray(300, '[') + QByteArray(300, ']');
        QTest::newRow("deeply nested, unclosed") << QByteArray(300, '[') + QByteArray(299, ']');
        // The length is given because QByteArray would otherwise stop at the NUL. The space after
        // \0 ends the octal escape; without it, \02 would be a single character and the length of
        // 7 would be wrong.
        QTest::newRow("embedded NUL") << QByteArray("[1,\0 2]", 7);
    }
    void parsesAsNlohmannDoes()
    {
        QFETCH(QByteArray, text);
        const std::optional<Json> got = json::parse(text);
        // With exceptions turned off, nlohmann returns a discarded value for bad text, which
        // matches the empty optional from json::parse.
        const Json expected = Json::parse(text.cbegin(), text.cend(), nullptr, false);
        QCOMPARE(got.has_value(), !expected.is_discarded());
        // QCOMPARE leaves the function on a mismatch, so by this point a parsed value always has a
        // valid expected value beside it.
        if (got) QVERIFY2(sameJson(*got, expected), qPrintable(json::dumpQ(*got) + QStringLiteral(" vs ") + json::dumpQ(expected)));
    }

    // A large generated reply of every kind of value, whole and cut short at many places.
    void parsesGeneratedRepliesAsNlohmannDoes()
    {
        Json items = Json::array();
        for (int i = 0; i < 300; ++i) {
            // Covers both signs and more than 32 bits: "n" is -1000 for item 0 and turns positive
            // at item 143 (143 * 7 - 1000 = 1), while "u" is shifted far beyond the 32-bit range.
            items.push_back({{"id", "item-" + std::to_string(i)}, {"n", i * 7 - 1000}, {"u", std::uint64_t(i) << 40}, {"f", i / 7.0},
                             {"ok", i % 2 == 0}, {"none", nullptr}, {"text", "line\n\"q\" caf\xc3\xa9 \xe2\x82\xac " + std::to_string(i)},
                             {"list", Json::array({i, "x", Json::object(), Json::array()})}});
        }
        // Indented by two spaces, so the parser also meets line breaks and blanks between the
        // tokens.
        const std::string text = Json{{"status", "success"}, {"data", items}}.dump(2);
        const std::optional<Json> whole = json::parse(std::string_view(text));
        // Compared with nlohmann's reading of the text, not with the value built above. That value
        // holds a positive "n" as a signed integer, but parsing gives an unsigned one, and
        // sameJson would call them different.
        QVERIFY(whole && sameJson(*whole, Json::parse(text)));
        // Cuts fall after 1, 98, 195 and so on characters. A shortened object is never closed, so
        // each part has to be refused, and comparing has_value() is enough.
        for (std::size_t cut = 1; cut < text.size(); cut += 97) {
            const std::string_view part(text.data(), cut);
            const std::optional<Json> got = json::parse(part);
            const Json expected = Json::parse(part.begin(), part.end(), nullptr, false);
            QCOMPARE(got.has_value(), !expected.is_discarded());
        }
    }

    // The times are read without Qt's parser where the text allows: the result must be Qt's
    // own in every case, the moment, the kind of time and the offset alike.
    void isoTimesReadAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        // The rows carry no expectations: for odd ones, such as hour 24, a one-digit fraction or
        // an offset without a colon, Qt is asked when the test runs.
        for (const char* text : {"2026-03-01T09:00:00Z", "2026-03-01T09:00:00.123Z", "2026-12-31T23:59:59.999Z", "2024-02-29T00:00:00Z",
                                 "2026-03-01T09:00:00+05:30", "2026-03-01T09:00:00.250-08:00", "2026-03-01T09:00:00+00:00",
                                 "2026-03-01T09:00:00-00:00", "2026-03-01T09:00:00.5Z", "2026-03-01T09:00:00.1234Z", "2026-03-01T09:00:00",
                                 "2026-03-01T09:00:00.000", "2026-03-01T24:00:00Z", "2026-03-01T09:60:00Z", "2026-03-01T09:00:60Z",
                                 "2023-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-00-10T00:00:00Z", "0000-01-01T00:00:00Z",
                                 "2026-03-01 09:00:00Z", "2026-03-01T09:00:00z", "2026-03-01T09:00:00+24:00", "2026-03-01T09:00:00+05:60",
                                 "2026-03-01T09:00:00+0530", "2026-03-01T09:00:00Zjunk", "2026-03-01T9:00:00Z", "2026-03-01", "",
                                 "2026-03-01T09:00:00.12aZ", "+2026-03-01T09:00:00Z", "2026-03-01T09:00:00.123+01:00"})
            QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
    }
    void isoTimesReadAsQtReadsThem()
    {
        QFETCH(QString, text);
        // The form with milliseconds is tried first and the plain ISO form only if that fails; a
        // text counts as a time if either takes it.
        QDateTime qt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!qt.isValid()) qt = QDateTime::fromString(text, Qt::ISODate);
        const std::optional<QDateTime> got = json::parseIsoTime(text);
        QCOMPARE(got.has_value(), qt.isValid());
        // Both sides have refused the text, so there is nothing more to compare.
        if (!got) return;
        // Equality of QDateTime looks at the moment only: 09:00+05:30 equals 03:30Z. The kind of
        // time and the offset therefore need checks of their own.
        QCOMPARE(*got, qt);
        QCOMPARE(got->timeSpec(), qt.timeSpec());
        QCOMPARE(got->offsetFromUtc(), qt.offsetFromUtc());
        QCOMPARE(got->toString(Qt::ISODateWithMs), qt.toString(Qt::ISODateWithMs));
    }

    // The same for the writer: Qt's text for every time.
    void isoTextWrittenAsQtWritesIt()
    {
        const QDate day(2026, 3, 1);
        // The first time needs zero padding in every field (09:05:07.003). Years 10000 and -5 lie
        // outside the 0 to 9999 that Qt's ISO form covers, 19800 seconds is an offset of +05:30,
        // and the last value is 2026-03-01T09:00:00.123Z.
        const QList<QDateTime> times{QDateTime(day, QTime(9, 5, 7, 3), Qt::UTC),
                                     QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
                                     QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
                                     QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC),
                                     QDateTime(QDate(-5, 1, 1), QTime(0, 0), Qt::UTC),
                                     QDateTime(day, QTime(9, 0), Qt::OffsetFromUTC, 19800),
                                     QDateTime(day, QTime(9, 0), Qt::LocalTime),
                                     QDateTime::fromMSecsSinceEpoch(1772355600123, Qt::UTC)};
        for (const QDateTime& at : times) QCOMPARE(json::isoString(at), at.toString(Qt::ISODateWithMs));
        // An invalid time is written as empty text.
        QCOMPARE(json::isoString(QDateTime()), QString());
    }
};

namespace {

// The member unlisted has no entry in the table, which gives the tests a value without wire text.
enum class Shade { pale, deep, unlisted };
// An entry holds the member, its wire text and, where it differs from that text, the member's
// name. Order matters in both directions: the first entry that matches a text or a member decides.
const json::enums::Entry<Shade> kShades[] = {
    {Shade::pale, "pale-v1", "pale"},
    {Shade::deep, "deep"},
    {Shade::pale, "deep"}, // a later entry with the same text never wins
};

} // namespace

class WireEnumTest : public QObject {
    Q_OBJECT
private slots:
    void mapping()
    {
        using namespace json::enums;
        QCOMPARE(find(QStringLiteral("pale-v1"), kShades), std::optional(Shade::pale));
        // Two entries carry "deep"; the earlier one gives the result.
        QCOMPARE(find(QStringLiteral("deep"), kShades), std::optional(Shade::deep));
        QCOMPARE(find(QStringLiteral("DEEP"), kShades), std::nullopt);
        QCOMPARE(find(QStringLiteral("DEEP"), kShades, Qt::CaseInsensitive), std::optional(Shade::deep));
        QCOMPARE(find(std::nullopt, kShades), std::nullopt);
        QCOMPARE(find(QStringLiteral("pale"), kShades), std::nullopt); // the member name is not wire text
        // Shade::pale also stands in two entries, and its first one supplies the wire text.
        QCOMPARE(wireOf(Shade::pale, kShades), QStringLiteral("pale-v1"));
        QCOMPARE(wireOf(Shade::unlisted, kShades), QString());
        // The name comes from the third field where there is one; Shade::deep has none, so its
        // wire text serves as the name.
        QCOMPARE(describe("Shade", Shade::pale, kShades), QStringLiteral("Shade.pale"));
        QCOMPARE(describe("Shade", Shade::deep, kShades), QStringLiteral("Shade.deep"));
    }
};

// What a web page or QML hands over, as JSON: JavaScript gives every number as a double, and a
// whole one must reach the server as an integer (1, not 1.0).
class JsonFromVariantTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("json");
        QTest::newRow("whole double") << QVariant(3.0) << "3";
        QTest::newRow("negative whole double") << QVariant(-12.0) << "-12";
        QTest::newRow("fraction") << QVariant(2.5) << "2.5";
        // A whole number too, yet it stays a double and is written with an exponent. Doubles
        // cannot hold every integer beyond 2 to the power 53, about 9.0e15.
        QTest::newRow("too large for an integer") << QVariant(1.0e16) << "1e+16";
        QTest::newRow("integer") << QVariant(qint64(7)) << "7";
        QTest::newRow("boolean") << QVariant(true) << "true";
        QTest::newRow("text") << QVariant(QStringLiteral("a\"b")) << "\"a\\\"b\"";
        // An invalid QVariant becomes null. Inside a list, as in the next row, it keeps its place
        // instead of being dropped.
        QTest::newRow("none") << QVariant() << "null";
        // The rule for whole doubles holds at depth as well: the 1.0 in the inner list comes out
        // as 1.
        QTest::newRow("nested") << QVariant(QVariantMap{{QStringLiteral("rows"), QVariantList{1.0, QStringLiteral("x"), QVariant()}}})
                                << "{\"rows\":[1,\"x\",null]}";
        QTest::newRow("texts") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}) << "[\"a\",\"b\"]";
    }
    void values()
    {
        QFETCH(QVariant, value);
        // This local shares its name with the json namespace. A name before :: is looked up among
        // namespaces and types only, so json::dumpQ below still resolves.
        QFETCH(QString, json);
        // Compared as text because the JSON values would not do: nlohmann finds 3 equal to 3.0,
        // but dumps them as "3" and "3.0".
        QCOMPARE(json::dumpQ(json::fromVariant(value)), json);
    }
};

// The .moc include has to stay below the classes: it defines the meta-object code of Q_OBJECT
// classes declared in this source file and needs their full definitions.
MORVANE_TEST(JsonReaderTest)
MORVANE_TEST(JsonFromVariantTest)
MORVANE_TEST(WireEnumTest)

#include "json_reader_tests.moc"
