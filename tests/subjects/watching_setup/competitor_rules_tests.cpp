// How the competitor pages present a person: initials, handles, platform labels and accents,
// profile addresses on fixed hosts, relative times cut toward zero, source labels, the window's
// days and the header's and card's counts.

#include "support/test_main.h"

#include "features/subjects/competitor_rules.h"

#include <QTest>

namespace {
// Compares the results of the competitor_rules functions with exact expected texts, colours and
// addresses, with no server or page involved. Slots ending in _data fill tables, and Qt Test runs
// the slot of the same name once per row, so a new case is a new row. Persons and accounts are
// built in memory, and the present moment is passed in as a fixed value, so the results don't
// depend on the machine's clock. The rows share no state and may run in any order.
CompetitorAccount ruleAccount(const char* platform, const char* handle, std::optional<QString> label = {})
{
    CompetitorAccount a;
    a.platform = QString::fromLatin1(platform);
    a.platformHandle = QString::fromLatin1(handle);
    // Without the argument the optional stays unset, which is not the same as a label holding an
    // empty string; counts() passes the second kind to firstLabel.
    a.label = std::move(label);
    return a;
}
} // namespace

class CompetitorRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // A name with no word in it still gives a visible sign, not an empty text.
        QTest::newRow("blank") << "  " << "?";
        QTest::newRow("one word") << "acme" << "A";
        // The first letters of the first and the last word count: "dara" and "mehta" give DM and
        // the middle "k" is dropped. The outer and doubled spaces must not count as words.
        QTest::newRow("three words") << " dara  k mehta " << "DM";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(competitor_rules::initials(name), initials);
    }

    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 s") << qint64(30) << "just now";
        // A negative age puts the time ten minutes after now; it must read like a fresh one and
        // never show a negative count.
        QTest::newRow("future") << qint64(-600) << "just now";
        // Cutting, not rounding: 90 / 60 is 1.5 and shows as 1m.
        QTest::newRow("90 s") << qint64(90) << "1m ago";
        QTest::newRow("5 min") << qint64(300) << "5m ago";
        QTest::newRow("3 h") << qint64(3 * 3600) << "3h ago";
        QTest::newRow("2 d") << qint64(2 * 86400) << "2d ago";
        QTest::newRow("8 d") << qint64(8 * 86400) << "1w ago";
        // The last day counted in weeks: 34 / 7 is 4.86, cut to 4w. One day later the unit changes
        // to months, where 35 / 30 is cut to 1mo, so "5w ago" does not appear between them.
        QTest::newRow("34 d") << qint64(34 * 86400) << "4w ago";
        QTest::newRow("35 d") << qint64(35 * 86400) << "1mo ago";
        QTest::newRow("40 d") << qint64(40 * 86400) << "1mo ago";
        QTest::newRow("65 d") << qint64(65 * 86400) << "2mo ago";
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);
        // The age is subtracted from the fixed now, so a row's number is exactly the distance
        // relativeTime has to describe.
        QCOMPARE(competitor_rules::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    void noTimeIsLongAgo()
    {
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);
        // Second zero of the epoch goes through the ordinary month rule. Up to this now there are
        // 20513 days, which at thirty days a month makes 683 months, so the bound of 600 below
        // holds with room to spare.
        const QString text = competitor_rules::relativeTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC), now);
        QVERIFY(text.endsWith(u"mo ago"));
        // "mo ago" is six characters long, so the cut leaves the number alone. If anything else
        // were left, toInt would give 0 and the check would fail.
        QVERIFY(text.chopped(6).toInt() > 600);
    }

    void windows_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("empty");
        // 720 / 24 is exactly 30, so no rounding is involved in this row.
        QTest::newRow("720") << 720 << "\u00b7 last 30 days" << "No activity from this competitor in the last 30 days.";
        QTest::newRow("36, half away from zero") << 36 << "\u00b7 last 2 days" << "No activity from this competitor in the last 2 days.";
        // Half a day tells the rounding apart: away from zero gives 1, while rounding to even
        // would give 0. The header switches to the singular "day", but the sentence for an empty
        // list keeps "days" for every count.
        QTest::newRow("12") << 12 << "\u00b7 last 1 day" << "No activity from this competitor in the last 1 days.";
        // 11 / 24 is about 0.46 and rounds down to zero; the texts show that zero and set no
        // minimum of one day.
        QTest::newRow("11") << 11 << "\u00b7 last 0 days" << "No activity from this competitor in the last 0 days.";
    }
    void windows()
    {
        QFETCH(int, hours);
        QFETCH(QString, text);
        QFETCH(QString, empty);
        QCOMPARE(competitor_rules::windowText(hours), text);
        // A first argument of zero selects the sentence that names the window. With 3 in the next
        // check the window is left out and the filter is blamed, whatever the hours are.
        QCOMPARE(competitor_rules::emptyActivityText(0, competitor_rules::windowDays(hours)), empty);
        QCOMPARE(competitor_rules::emptyActivityText(3, competitor_rules::windowDays(hours)),
                 QStringLiteral("No activity matches the current filter."));
    }

    void accounts_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("url"); // empty: none
        // The "in/" part is dropped from what people read but stays in the address, because
        // LinkedIn keeps persons and companies under different paths.
        QTest::newRow("linkedin in/") << "LINKEDIN" << "in/jane" << "LinkedIn \u00b7 @jane" << "@jane" << "https://www.linkedin.com/in/jane";
        QTest::newRow("linkedin company/") << "linkedin" << "company/acme" << "LinkedIn \u00b7 @acme" << "@acme" << "https://www.linkedin.com/company/acme";
        QTest::newRow("x") << "twitter" << "jane" << "X \u00b7 @jane" << "@jane" << "https://x.com/jane";
        // On YouTube and TikTok the "@" is part of the path, so the address adds it to a handle
        // stored without one.
        QTest::newRow("youtube") << "YOUTUBE" << "jane" << "YouTube \u00b7 @jane" << "@jane" << "https://www.youtube.com/@jane";
        QTest::newRow("tiktok") << "TIKTOK" << "jane.doe" << "TikTok \u00b7 @jane.doe" << "@jane.doe" << "https://www.tiktok.com/@jane.doe";
        QTest::newRow("reddit") << "REDDIT" << "jane" << "Reddit \u00b7 @jane" << "@jane" << "https://www.reddit.com/user/jane";
        // A known label does not imply an address: Facebook has its own spelling here, yet
        // externalUrl returns nothing for it.
        QTest::newRow("facebook") << "FACEBOOK" << "jane" << "Facebook \u00b7 @jane" << "@jane" << "";
        QTest::newRow("news") << "NEWS" << "Jane" << "NEWS \u00b7 @Jane" << "@Jane" << "";
        // X has an address rule, but with an empty handle there is no profile to point to, so the
        // optional stays unset.
        QTest::newRow("empty handle") << "TWITTER" << "" << "X \u00b7 @" << "@" << "";
        // displayHandle keeps the handle's own "@", hence the doubled sign. In the address the
        // slash after x.com ends the host part, so the "@" behind it is plain path text.
        QTest::newRow("a host in the handle stays in the path") << "TWITTER" << "@evil.example/x" << "X \u00b7 @@evil.example/x"
                                                                 << "@@evil.example/x" << "https://x.com/@evil.example/x";
    }
    void accounts()
    {
        QFETCH(QString, platform);
        QFETCH(QString, handle);
        QFETCH(QString, subtitle);
        QFETCH(QString, chip);
        QFETCH(QString, url);
        // The subtitle is put together here from the label and the handle, so this compares the
        // two functions, not one that returns the whole line.
        QCOMPARE(competitor_rules::platformLabel(platform) + QStringLiteral(" \u00b7 @") + competitor_rules::displayHandle(handle), subtitle);
        QCOMPARE(QStringLiteral("@") + competitor_rules::displayHandle(handle), chip);
        const std::optional<QUrl> address = competitor_rules::externalUrl(platform, handle);
        // An unset address becomes an empty string, which compares equal to the empty url column;
        // the scheme is then checked only when there is an address to read.
        QCOMPARE(address ? address->toString() : QString(), url);
        if (address) QCOMPARE(address->scheme(), QStringLiteral("https"));
    }

    void accents()
    {
        // rgba() is laid out as alpha, red, green, blue, so the leading FF means fully opaque.
        // News has a colour of its own here, while the card function below gives it the same
        // colour as the unknown "other".
        QCOMPARE(competitor_rules::platformAccent(QStringLiteral("news")).rgba(), 0xFF5F6368u);
        QCOMPARE(competitor_rules::cardPlatformAccent(QStringLiteral("NEWS")).rgba(), 0xFF0078D4u);
        QCOMPARE(competitor_rules::platformAccent(QStringLiteral("instagram")).rgba(), 0xFFE1306Cu);
        QCOMPARE(competitor_rules::cardPlatformAccent(QStringLiteral("other")).rgba(), 0xFF0078D4u);
    }

    void sources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::newRow("tweet") << "NEW_TWEET" << "Tweet";
        // Sources are matched without regard to case; one that is not known falls back to "Post",
        // as the last row shows.
        QTest::newRow("news in lower case") << "new_news" << "News mention";
        QTest::newRow("video") << "NEW_YOUTUBE_VIDEO" << "YouTube video";
        QTest::newRow("other") << "X" << "Post";
    }
    void sources()
    {
        QFETCH(QString, source);
        QFETCH(QString, label);
        QCOMPARE(competitor_rules::sourceLabel(source), label);
    }

    void counts()
    {
        CompetitorPerson one;
        one.accounts = {ruleAccount("TWITTER", "a")};
        QCOMPARE(competitor_rules::channelsAcross(one), QStringLiteral("1 channel tracked across 1 platform"));
        CompetitorPerson samePlatform;
        // The two spellings of the platform must count once: two channels, one platform. The
        // plural is chosen separately for each of the two numbers.
        samePlatform.accounts = {ruleAccount("twitter", "a"), ruleAccount("TWITTER", "b")};
        QCOMPARE(competitor_rules::channelsAcross(samePlatform), QStringLiteral("2 channels tracked across 1 platform"));
        QCOMPARE(competitor_rules::channelsTracked(0), QStringLiteral("0 channels tracked"));
        QCOMPARE(competitor_rules::channelsTracked(1), QStringLiteral("1 channel tracked"));
        // The first account does have a label, but an empty one. It is skipped, so the result is
        // the first label with text in it and not simply the first that is set.
        QCOMPARE(competitor_rules::firstLabel({ruleAccount("X", "a", QString()), ruleAccount("X", "b", QStringLiteral("Rival"))}),
                 QStringLiteral("Rival"));
        QCOMPARE(competitor_rules::firstLabel({}), QString());
        CompetitorAccount emptyName = ruleAccount("X", "handle");
        // A display name that is set but empty still wins and gives an empty title. Only after
        // reset() does the title fall through to the platform username.
        emptyName.displayName = QString();
        emptyName.platformUsername = QStringLiteral("user");
        QCOMPARE(competitor_rules::accountTitle(emptyName), QString());
        emptyName.displayName.reset();
        QCOMPARE(competitor_rules::accountTitle(emptyName), QStringLiteral("user"));
        // Only the spelling of ALL is changed here; a platform's name comes back as it was passed,
        // without the "LinkedIn" spelling of platformLabel.
        QCOMPARE(competitor_rules::filterLabel(QStringLiteral("ALL")), QStringLiteral("All"));
        QCOMPARE(competitor_rules::filterLabel(QStringLiteral("LINKEDIN")), QStringLiteral("LINKEDIN"));
    }
};

MORVANE_TEST(CompetitorRulesTest)
#include "competitor_rules_tests.moc"
