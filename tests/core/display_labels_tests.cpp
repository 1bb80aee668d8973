// What a person reads where the server sends one of its internal values: a platform's name, a
// key in words, a review schedule in words; never the key or the expression itself.

#include "support/test_main.h"

#include "utils/cron_display.h"
#include "utils/display_labels.h"

#include <QTest>

// A row names the function to use, a value and the expected text. The last branch takes schedules,
// and would also take a kind that matches none of the others.
class DisplayLabelsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The kind of each value: "platform" through platformLabel, "value" through
    // readableWireValue, "source" through sourceLabel, "schedule" through the review schedule's
    // tooltip.
    void shownLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("identity x") << "platform" << "x" << "X";
        QTest::newRow("identity linkedin") << "platform" << "linkedin" << "LinkedIn";
        QTest::newRow("mention reddit") << "platform" << "reddit" << "Reddit";
        QTest::newRow("youtube in capitals") << "platform" << "YOUTUBE" << "YouTube";
        QTest::newRow("whatsapp with blanks") << "platform" << " whatsapp " << "WhatsApp";
        // A platform without its own spelling falls back to its words, split and capitalised.
        QTest::newRow("unknown platform") << "platform" << "mastodon_social" << "Mastodon Social";
        QTest::newRow("category GROWTH") << "value" << "GROWTH" << "Growth";
        QTest::newRow("mention type casual") << "value" << "casual" << "Casual";
        QTest::newRow("snake case") << "value" << "in_progress" << "In Progress";
        QTest::newRow("kebab and dots") << "value" << "meta-ads.v2" << "Meta Ads V2";
        QTest::newRow("camel case") << "value" << "LeadCaptured" << "Lead Captured";
        // iOS stays whole, although LeadCaptured above is split at its inner capital.
        QTest::newRow("a word of mixed case kept") << "value" << "iOS_app" << "iOS App";
        QTest::newRow("blanks collapse") << "value" << "  on__pace " << "On Pace";
        QTest::newRow("blank") << "value" << "  " << "";
        QTest::newRow("source key") << "source" << "zoho_books" << "Zoho Books";
        // Names and handles come through unchanged, underscore included, while the key zoho_books
        // is turned into words.
        QTest::newRow("source name") << "source" << "Lena Park" << "Lena Park";
        QTest::newRow("source handle") << "source" << "u/harbour_local" << "u/harbour_local";
        // The fields are minute, hour, day of month, month and weekday: 30 17 1,15 reads as 17:30
        // on days 1 and 15.
        QTest::newRow("twice a month") << "schedule" << "30 17 1,15 * *" << "On the 1st and 15th of each month at 5:30 PM";
        QTest::newRow("a Tuesday at ten") << "schedule" << "0 10 * * 2" << "Every Tuesday at 10:00 AM";
        // 11 takes th although it ends in 1, while 21 takes st. Hour 0 reads as 12 AM.
        QTest::newRow("the 2nd, 3rd, 11th and 21st") << "schedule" << "5 0 2,3,11,21 * *"
                                                     << "On the 2nd, 3rd, 11th and 21st of each month at 12:05 AM";
        // The same form as the Tuesday row, yet this schedule gives an empty tooltip.
        QTest::newRow("a named schedule has no tooltip") << "schedule" << "0 8 * * 1" << "";
        QTest::newRow("an unreadable one shows no expression") << "schedule" << "*/5 * * * *" << "";
    }
    void shownLabel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // QCOMPARE is a single statement that returns from the test when it fails, so the chain
        // needs no braces.
        if (kind == QLatin1String("platform")) QCOMPARE(display_labels::platformLabel(value), shown);
        else if (kind == QLatin1String("value")) QCOMPARE(display_labels::readableWireValue(value), shown);
        else if (kind == QLatin1String("source")) QCOMPARE(display_labels::sourceLabel(value), shown);
        else QCOMPARE(cronTooltip(value), shown);
    }
};

MORVANE_TEST(DisplayLabelsTests)
#include "display_labels_tests.moc"
