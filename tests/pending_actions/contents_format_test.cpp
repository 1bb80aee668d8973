/*
 * Feeds fixed inputs to the pending_contents helpers and compares the results: budget text,
 * grouping, rounding, numbers and text read from JSON, relative dates, truncation and label lines.
 * Where a group has a function ending in _data, that one fills a table and its partner runs once
 * per row, fetching the columns by name. JSON rows keep their value under the key "v", so an
 * absent key reaches the reader as a null pointer. A German default locale is in force during the
 * tests, so output that followed the locale would not match.
 */
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/pending_actions/detail/pending_contents_format.h"

#include <QLocale>
#include <QTest>

using namespace pending_contents;

namespace {
// A value for a table row: "-" stands for a missing key.
const Json* formatValue(const Json& holder) { return holder.contains("v") ? &holder["v"] : nullptr; }
} // namespace

// The readers and number formats the contents share, whatever the system locale.
class ContentsFormatTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test. A formatter that asked the default locale
    // would then give 1.234,50 where the first budget row wants 1,234.50.
    void initTestCase()
    {
        // A locale with "." between thousands and "," before decimals must not leak in.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // The default locale belongs to the whole process, so it goes back to C after the last test.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void budgets_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("cents") << "USD" << 1234.5 << "$1,234.50/day";
        QTest::newRow("other currency, whole") << "EUR" << 40.0 << "40/day";
        QTest::newRow("millions") << "USD" << 2500000.0 << "$2,500,000/day";
        QTest::newRow("zero") << "USD" << 0.0 << "$0/day";
        // The minus sign stands between the dollar sign and the digits.
        QTest::newRow("negative") << "USD" << -12.5 << "$-12.50/day";
        // 0.0004 above a whole amount still counts as whole and shows no decimals. The next row is
        // 0.001 short of 20, which does not count as whole, so it is rounded to cents and keeps
        // the ".00".
        QTest::newRow("tiny fraction dropped") << "USD" << 19.0004 << "$19/day";
        QTest::newRow("carries into the next dollar") << "USD" << 19.999 << "$20.00/day";
        // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value
        // would give 2.67. The expected text follows the decimal reading.
        QTest::newRow("half a cent rounds up") << "USD" << 2.675 << "$2.68/day";
        QTest::newRow("lower-case usd") << "usd" << 999.25 << "$999.25/day";
        // Rounding has to come before grouping: 999.999 becomes 1000.00 and then 1,000.00.
        // Grouping the 999 first would lose the comma.
        QTest::newRow("thousands and carry") << "USD" << 999.999 << "$1,000.00/day";
    }
    void budgets()
    {
        QFETCH(QString, currency);
        QFETCH(double, amount);
        QTEST(formatBudget(currency, amount), "text");
    }

    // 999 and 1000 sit on either side of the first separator.
    void thousands()
    {
        QCOMPARE(withThousandsSeparators(1234567), QStringLiteral("1,234,567"));
        QCOMPARE(withThousandsSeparators(999), QStringLiteral("999"));
        QCOMPARE(withThousandsSeparators(1000), QStringLiteral("1,000"));
        QCOMPARE(withThousandsSeparators(0), QStringLiteral("0"));
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("half up") << 87.5 << qint64(88);
        // Halves move away from zero on the negative side too; floor(x + 0.5) would give -33 here.
        QTest::newRow("negative half away") << -33.5 << qint64(-34);
        QTest::newRow("below half") << -33.4 << qint64(-33);
        QTest::newRow("binary near half") << 0.875 * 100 << qint64(88);
    }
    void rounding()
    {
        QFETCH(double, value);
        QTEST(roundHalfAway(value), "rounded");
    }

    // Where "present" is false, the 0 in "n" is a filler that is not compared.
    void integers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("n");
        QTest::newRow("integer") << R"({"v":3})" << true << qint64(3);
        // Reals are cut, not rounded: 2.9 gives 2, while roundHalfAway would give 3.
        QTest::newRow("real cut toward zero") << R"({"v":2.9})" << true << qint64(2);
        QTest::newRow("negative real") << R"({"v":-2.9})" << true << qint64(-2);
        QTest::newRow("integer text") << R"({"v":" 7 "})" << true << qint64(7);
        // Text must be an integer once outer blanks are gone, so "4.5" is refused, although the
        // number 2.9 is accepted.
        QTest::newRow("real text") << R"({"v":"4.5"})" << false << qint64(0);
        QTest::newRow("word") << R"({"v":"many"})" << false << qint64(0);
        QTest::newRow("flag") << R"({"v":true})" << false << qint64(0);
        QTest::newRow("missing") << R"({})" << false << qint64(0);
    }
    void integers()
    {
        QFETCH(QString, value);
        // formatValue returns a pointer into holder, so holder must be a named object that
        // outlives the reading; a temporary would leave the pointer dangling.
        const Json holder = J(qPrintable(value));
        const std::optional<qint64> n = intFromPayload(formatValue(holder));
        QTEST(n.has_value(), "present");
        if (n) QTEST(*n, "n");
    }

    // Results are clamped to 0..1, which leaves -1 free to mark "no value". A number in text form
    // is read and clamped as well: "1.7" gives 1.
    void confidence_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("expected"); // -1: none
        QTest::newRow("real") << R"({"v":0.875})" << 0.875;
        QTest::newRow("integer") << R"({"v":1})" << 1.0;
        QTest::newRow("text clamped") << R"({"v":"1.7"})" << 1.0;
        QTest::newRow("below zero clamped") << R"({"v":-0.2})" << 0.0;
        QTest::newRow("word") << R"({"v":"high"})" << -1.0;
        QTest::newRow("list") << R"({"v":[0.5]})" << -1.0;
        QTest::newRow("missing") << R"({})" << -1.0;
    }
    void confidence()
    {
        QFETCH(QString, value);
        QFETCH(double, expected);
        const Json holder = J(qPrintable(value));
        const std::optional<double> c = confidenceFromPayload(formatValue(holder));
        QCOMPARE(c.has_value(), expected >= 0);
        if (c) QCOMPARE(*c, expected);
    }

    // A word, a null and a missing key all read as 0 here, so callers cannot tell them from a real
    // 0. The optional-returning readers above keep that difference.
    void doubles()
    {
        const Json p = J(R"({"a":"250.75","b":12,"c":"lots","d":null})");
        QCOMPARE(toDouble(json::findExact(p, "a")), 250.75);
        QCOMPARE(toDouble(json::findExact(p, "b")), 12.0);
        QCOMPARE(toDouble(json::findExact(p, "c")), 0.0);
        QCOMPARE(toDouble(json::findExact(p, "d")), 0.0);
        QCOMPARE(toDouble(json::findExact(p, "missing")), 0.0);
    }

    void reviewDates_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected"); // "date" for the calendar date
        QTest::newRow("seconds") << qint64(30) << "just now";
        // 359 seconds are five full minutes; the remaining 59 seconds are dropped, not rounded up
        // to 6m.
        QTest::newRow("minutes") << qint64(5 * 60 + 59) << "5m ago";
        QTest::newRow("three hours") << qint64(3 * 3600 + 120) << "3h ago";
        QTest::newRow("one day") << qint64(26 * 3600) << "1d ago";
        QTest::newRow("six days") << qint64(6 * 86400 + 3600) << "6d ago";
        QTest::newRow("ten days") << qint64(10 * 86400) << "date";
        // A time ahead of "now" gives a negative age, which is shown as "just now" and not as a
        // date.
        QTest::newRow("future") << qint64(-3 * 86400) << "just now";
    }
    void reviewDates()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        // A fixed "now" keeps the ages independent of the clock. It carries no offset, so it is
        // local time, while "then" is sent as UTC and has to be converted.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-20T12:00:00"), Qt::ISODate);
        const QDateTime then = now.addSecs(-secondsAgo).toUTC();
        const QString shown = humanizeReviewDate(then.toString(Qt::ISODate), now);
        QCOMPARE(shown, expected == QLatin1String("date") ? then.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) : expected);
    }
    // Text that is no date comes back unchanged, and an empty string stays empty.
    void unparsableDatesStayAsReceived()
    {
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(humanizeReviewDate(QStringLiteral("last Tuesday"), now), QStringLiteral("last Tuesday"));
        QCOMPARE(humanizeReviewDate(QString(), now), QString());
    }

    // The limit is 80 characters, ellipsis included: 80 pass untouched, while 120 are cut to 79
    // plus the ellipsis. A blank at the cut is removed first, which leaves 78 plus the ellipsis.
    void truncation()
    {
        const QString exact(80, QLatin1Char('a'));
        QCOMPARE(truncate(exact), exact);
        // 120 characters whose 79th is a blank: the blank goes before the ellipsis.
        const QString rule = QString(78, QLatin1Char('b')) + QStringLiteral("  ") + QString(40, QLatin1Char('c'));
        QCOMPARE(rule.size(), 120);
        QCOMPARE(truncate(rule), QString(78, QLatin1Char('b')) + QStringLiteral("\u2026"));
        const QString plain(120, QLatin1Char('d'));
        QCOMPARE(truncate(plain), QString(79, QLatin1Char('d')) + QStringLiteral("\u2026"));
    }

    void lines()
    {
        QCOMPARE(composeEmailSenderLine(QStringLiteral("Ana"), QStringLiteral("Acme")), QStringLiteral("Ana at Acme"));
        QCOMPARE(composeEmailSenderLine(QString(), QStringLiteral("Acme")), QStringLiteral("Acme"));
        QCOMPARE(composeEmailSenderLine(QStringLiteral("Ana"), QString()), QStringLiteral("Ana"));
        QCOMPARE(humanizeEmailClassification(QStringLiteral("NEEDS_REPLY")), QStringLiteral("Needs reply"));
        QCOMPARE(humanizeEmailClassification(QString()), QString());
        QCOMPARE(adPlatformLabel(QStringLiteral("meta")), QStringLiteral("Meta Ads"));
        // A platform without a label of its own is shown in capitals.
        QCOMPARE(adPlatformLabel(QStringLiteral("reddit")), QStringLiteral("REDDIT"));
        QCOMPARE(adPlatformLabel(QString()), QString());
        // Without a name the label ends in the last four characters of the id, so "as-104821"
        // gives 4821. The three characters of "482" are too few, and the label stays bare.
        QCOMPARE(adSetLabel(QString(), QStringLiteral("482")), QStringLiteral("Ad set"));
        QCOMPARE(adSetLabel(QString(), QStringLiteral("as-104821")), QStringLiteral("Ad set 4821"));
        QCOMPARE(adSetLabel(QStringLiteral("Spring"), QStringLiteral("as-104821")), QStringLiteral("Spring"));
    }

    void textReaders()
    {
        const Json p = J(R"({"a":null,"b":"","c":7,"list":["x","",null,7,true]})");
        // The first key present and not null wins, even when it is empty.
        QCOMPARE(firstText(p, {"a", "b", "c"}, QStringLiteral("d")), QString());
        QCOMPARE(firstText(p, {"a", "c"}), QStringLiteral("7"));
        QCOMPARE(firstText(p, {"a", "z"}, QStringLiteral("d")), QStringLiteral("d"));
        // Blank and null entries are dropped, while numbers and flags become text. A value that is
        // no list gives an empty list, not a list of one.
        QCOMPARE(asStringList(json::findExact(p, "list")), (QStringList{"x", "7", "true"}));
        QCOMPARE(asStringList(json::findExact(p, "c")), QStringList());
    }
};
MORVANE_TEST(ContentsFormatTest)

#include "contents_format_test.moc"
