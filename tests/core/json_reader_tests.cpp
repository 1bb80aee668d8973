// The shared JSON readers and the enumeration mapping every record builds on.

#include "support/test_main.h"

#include "utils/json_enum.h"
#include "utils/json_read.h"

#include <QTest>

#include <functional>

namespace {

Json doc(const char* text)
{
    auto parsed = json::parse(std::string_view(text));
    if (!parsed) throw std::invalid_argument(std::string("test JSON does not parse: ") + text);
    return *parsed;
}

template<typename T>
QString shown(const std::optional<T>& value)
{
    if (!value) return QStringLiteral("absent");
    if constexpr (std::is_same_v<T, QString>) return QLatin1Char('"') + *value + QLatin1Char('"');
    else if constexpr (std::is_same_v<T, bool>) return *value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, QDateTime>) return value->toUTC().toString(Qt::ISODateWithMs);
    else return QString::number(*value);
}

QString shown(const Json* value) { return value ? json::dumpQ(*value) : QStringLiteral("absent"); }

// What one reader made of the value under "k": the value as shown(), "absent", or "TypeError".
using Reader = std::function<QString(const Json&)>;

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

class JsonReaderTest : public QObject {
    Q_OBJECT
private slots:
    void exactReaders_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* reader, const char* document, const char* expected) {
            QTest::addRow("%s %s", reader, document) << QString::fromLatin1(reader) << QString::fromUtf8(document)
                                                     << QString::fromUtf8(expected);
        };
        // Keys are exact and a null is absent, for every reader.
        row("optText", R"({"K":"x"})", "absent");
        row("optText", R"({"k":null})", "absent");
        row("optText", R"([1])", "absent");
        row("optText", R"({"k":"x"})", R"("x")");
        row("optText", R"({"k":1})", "TypeError");
        row("requiredText", R"({})", "TypeError");
        row("requiredText", R"({"k":null})", "TypeError");
        row("requiredText", R"({"k":""})", R"("")");
        // Integers and floats are kept apart; a whole float is still a float.
        row("optInteger", R"({"k":-7})", "-7");
        row("optInteger", R"({"k":3.0})", "TypeError");
        row("optInteger", R"({"k":"3"})", "TypeError");
        row("optInteger", R"({"k":9223372036854775807})", "9223372036854775807");
        row("optInteger", R"({"k":9223372036854775808})", "TypeError");
        row("optInt", R"({"k":2147483647})", "2147483647");
        row("optInt", R"({"k":2147483648})", "TypeError");
        row("optInt", R"({"k":-2147483649})", "TypeError");
        // Truncation cuts towards zero and refuses what does not fit.
        row("optTruncated", R"({"k":2.9})", "2");
        row("optTruncated", R"({"k":-2.9})", "-2");
        row("optTruncated", R"({"k":1e300})", "TypeError");
        row("optTruncated", R"({"k":"2"})", "TypeError");
        row("optTruncatedInt", R"({"k":2147483647.9})", "2147483647");
        row("optTruncatedInt", R"({"k":2147483648.0})", "TypeError");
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
        row("isoTimeIfValid", R"({"k":1715000000000})", "TypeError");
        // The lenient readers take any other kind as absent, never fail.
        row("textIf", R"({"k":1})", "absent");
        row("textIf", R"({"k":"x"})", R"("x")");
        row("boolIf", R"({"k":"true"})", "absent");
        row("integerIf", R"({"k":3.0})", "absent");
        row("integerIf", R"({"k":18446744073709551615})", "absent");
        row("objectIf", R"({"k":[]})", "absent");
        row("optAsText", R"({"k":12})", R"("12")");
        row("optAsText", R"({"k":"12"})", R"("12")");
        row("optAsText", R"({"k":true})", R"("true")");
    }

    void exactReaders()
    {
        QFETCH(QString, reader);
        QFETCH(QString, document);
        QFETCH(QString, expected);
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
            QFAIL("a text for an integer must fail");
        } catch (const json::TypeError& e) {
            const QString message = QString::fromUtf8(e.what());
            QCOMPARE(message, QStringLiteral("type error: \"pin\" should be an integer, got string"));
        }
    }

    void itemLists()
    {
        using namespace json::exact;
        const Json obj = doc(R"({"maps":[{"a":1},2,{"b":2},null],"texts":["a",1,"b",null],"bad":[{"a":1},3]})");
        QCOMPARE(json::dumpQ(mapItems(at(obj, "maps"))), QStringLiteral(R"([{"a":1},{"b":2}])"));
        QCOMPARE(textItems(at(obj, "texts")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(textItems(at(obj, "missing")).isEmpty());
        const auto keys = [](const Json& item) { return QString::fromStdString(item.begin().key()); };
        QCOMPARE(optMapList<QString>(obj, "missing", keys), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, optMapList<QString>(obj, "bad", keys));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, optMapList<QString>(obj, "texts", keys));
        const auto evenOnly = [](const Json& item) -> std::optional<int> {
            const int n = item.begin().value().get<int>();
            return n % 2 == 0 ? std::optional(n) : std::nullopt;
        };
        QCOMPARE(readItems<int>(obj, "maps", evenOnly), QList<int>{2});
        QVERIFY(readItems<int>(obj, "texts", evenOnly).isEmpty());
    }
};

namespace {

enum class Shade { pale, deep, unlisted };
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
        QCOMPARE(find(QStringLiteral("deep"), kShades), std::optional(Shade::deep));
        QCOMPARE(find(QStringLiteral("DEEP"), kShades), std::nullopt);
        QCOMPARE(find(QStringLiteral("DEEP"), kShades, Qt::CaseInsensitive), std::optional(Shade::deep));
        QCOMPARE(find(std::nullopt, kShades), std::nullopt);
        QCOMPARE(find(QStringLiteral("pale"), kShades), std::nullopt); // the member name is not wire text
        QCOMPARE(wireOf(Shade::pale, kShades), QStringLiteral("pale-v1"));
        QCOMPARE(wireOf(Shade::unlisted, kShades), QString());
        QCOMPARE(describe("Shade", Shade::pale, kShades), QStringLiteral("Shade.pale"));
        QCOMPARE(describe("Shade", Shade::deep, kShades), QStringLiteral("Shade.deep"));
    }
};

MORVANE_TEST(JsonReaderTest)
MORVANE_TEST(WireEnumTest)

#include "json_reader_tests.moc"
