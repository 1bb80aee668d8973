// The update record read leniently and written in a fixed order: dates from the first present
// key, ids, the kept metadata, the two failures, the display rules and the platform tables.

#include "watch_feed_zone.h"

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/watch_feed/records/social_update.h"

#include <QTest>

namespace {

// Checks how JSON text becomes an update record, and how that record is titled, labelled and
// written out again. Slots that need a record pass short JSON through readUpdate, which parses it
// with a clock set to kNow, and then compare single fields or getters. Where the input has no
// usable date or id, the expected value comes from that same kNow. The process zone is set to UTC
// before the application exists, because the local-time expectations depend on it. The round-trip
// slot writes a record, compares the exact text and feeds it back through the same parser.
const bool kUtc = morvane::test::registerBeforeApplication([] {
    // Changing TZ is not enough by itself: tzset makes the C library read the variable again, so
    // the two calls stay in this order.
    qputenv("TZ", "UTC");
    tzset();
});

// Serves as both the fallback date and the source of generated ids. As milliseconds since the
// epoch it is 1741608000000, which is the id expected for an item without one.
const QDateTime kNow = QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);

SocialUpdate readUpdate(const char* text)
{
    FakeClock clock(kNow);
    return SocialUpdate::fromJson(J(text), clock);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot of the same name without the suffix, which then runs once per row, so the two names must
// change together.
class SocialUpdateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateComesFromTheFirstPresentKey_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QDateTime>("published");
        const QDateTime march4 = QDateTime(QDate(2025, 3, 4), QTime(9, 5), Qt::UTC);
        QTest::newRow("published_at only") << R"({"published_at":"2025-03-04T09:05:00Z"})" << march4;
        QTest::newRow("timestamp only") << R"({"timestamp":"2025-03-04T09:05:00Z"})" << march4;
        // A null value counts as absent, so the search moves on to createdAt.
        QTest::newRow("null publishedAt, createdAt") << R"({"publishedAt":null,"createdAt":"2025-03-04T09:05:00Z"})" << march4;
        // A key that is present but unreadable ends the search. The valid createdAt is not tried,
        // and the date falls back to the clock.
        QTest::newRow("unparsable first key wins") << R"({"publishedAt":"soon","createdAt":"2025-03-04T09:05:00Z"})" << kNow;
        QTest::newRow("no key") << R"({"id":"a"})" << kNow;
        // 14:35 less the offset of 5:30 is 09:05 UTC, the same instant as march4.
        QTest::newRow("offset reads as UTC") << R"({"date":"2025-03-04T14:35:00+05:30"})" << march4;
        QTest::newRow("no zone reads local") << R"({"date":"2025-03-04T09:05:00"})"
                                           << QDateTime(QDate(2025, 3, 4), QTime(9, 5), Qt::LocalTime);
    }
    void dateComesFromTheFirstPresentKey()
    {
        QFETCH(QString, item);
        QFETCH(QDateTime, published);
        const SocialUpdate u = readUpdate(item.toUtf8().constData());
        QCOMPARE(u.publishedAt, published);
        // QDateTime equality compares instants, and with the zone set to UTC a local 09:05 equals
        // a UTC 09:05. Without this second check a wrong time spec would pass unnoticed.
        QCOMPARE(u.publishedAt.timeSpec(), published.timeSpec());
    }

    void idsTypesAndLenientValues()
    {
        QCOMPARE(readUpdate(R"({"title":"x"})").id, QString::number(kNow.toMSecsSinceEpoch()));
        // When both keys are present, _id is taken before uuid.
        QCOMPARE(readUpdate(R"({"_id":"b","uuid":"c"})").id, QStringLiteral("b"));
        QCOMPARE(readUpdate(R"({"uuid":7})").id, QStringLiteral("7"));
        // An unknown word becomes TEXT instead of failing. Matching is case-sensitive: VIDEO is
        // recognised two checks down under the key type, while video falls back to TEXT.
        QCOMPARE(readUpdate(R"({"contentType":"tweet"})").contentType, ContentType::TEXT);
        QCOMPARE(readUpdate(R"({"type":"VIDEO"})").contentType, ContentType::VIDEO);
        QCOMPARE(readUpdate(R"({"type":"video"})").contentType, ContentType::TEXT);
        QCOMPARE(readUpdate(R"({"processingStatus":"IRRELEVANT"})").processingStatus, ContentProcessingStatus::IRRELEVANT);
        // Unlike the content type, an unknown status has no default and leaves the field empty.
        QVERIFY(!readUpdate(R"({"processingStatus":"irrelevant"})").processingStatus);
        // A number sent as text is accepted if it parses, so "7.5" gives 7.5 while "high" leaves
        // the score empty.
        QCOMPARE(readUpdate(R"({"relevanceScore":"7.5"})").relevanceScore, 7.5);
        QVERIFY(!readUpdate(R"({"relevanceScore":"high"})").relevanceScore);
        // The flag takes a JSON true; the text "true" does not set it.
        QVERIFY(!readUpdate(R"({"isFresh":"true"})").isFresh);
        QVERIFY(readUpdate(R"({"isFresh":true})").isFresh);
        QCOMPARE(readUpdate(R"({"content":"body"})").story, QStringLiteral("body"));
        QCOMPARE(readUpdate(R"({"media_url":"m.png"})").imageUrl, QStringLiteral("m.png"));
        // A card that is not an object and siblings that are not a list are dropped without an
        // error. The development count still starts at 1, meaning the story has this one item.
        const SocialUpdate ignored = readUpdate(R"({"developmentCard":"x","siblings":5})");
        QVERIFY(!ignored.developmentCard);
        QVERIFY(ignored.siblings.isEmpty());
        QCOMPARE(ignored.developmentCount, 1);
        // A fractional count is cut, not rounded: 15.9 gives 15.
        QCOMPARE(readUpdate(R"({"siblingCount":15.9,"developmentCount":3})").siblingCount, 15);
    }

    void metadataKeepsEveryOtherKey()
    {
        // Each key here is consumed by the record itself, including aliases such as image_url and
        // a null published_at, so no metadata object is made at all. Leaving an alias out of the
        // consumed set would make it turn up here.
        QVERIFY(!readUpdate(R"({"url":"u","title":"t","story":"s","publishedAt":"2025-03-04T09:05:00Z","published_at":null, "isFresh":true,"contentType":"TEXT","processingStatus":"PENDING","relevanceScore":1,"relevanceReason":"r", "source":"s","category":"c","engagement":{},"imageUrl":"i","image_url":"i","image":"i","media_url":"i"})")
                     .metadata);
        // The id is read into its own field and also stays in the metadata, which is how it gets
        // written back later.
        const SocialUpdate one = readUpdate(R"({"id":"a"})");
        QVERIFY(one.metadata);
        QCOMPARE(json::dumpQ(*one.metadata), QString::fromUtf8(R"({"id":"a"})"));
        // Remaining keys keep their input order, zeta before alpha, and a null value is kept as
        // null. A JSON type that sorts its keys would break this.
        const SocialUpdate order = readUpdate(R"({"zeta":1,"title":"t","alpha":null,"platform":"news"})");
        QCOMPARE(json::dumpQ(*order.metadata), QString::fromUtf8(R"({"zeta":1,"alpha":null,"platform":"news"})"));
    }

    void wronglyTypedCountsAndEngagementFail_data()
    {
        QTest::addColumn<QString>("item");
        // These fields are the strict ones: a wrong type throws, where a malformed card or
        // siblings value is ignored. An empty list is not accepted in place of an empty engagement
        // object.
        QTest::newRow("engagement list") << R"({"engagement":[]})";
        QTest::newRow("siblingCount text") << R"({"siblingCount":"3"})";
        QTest::newRow("developmentCount word") << R"({"developmentCount":"many"})";
    }
    void wronglyTypedCountsAndEngagementFail()
    {
        QFETCH(QString, item);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, readUpdate(item.toUtf8().constData()));
    }

    void displayTitle_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        const QString line130 = QString(130, QLatin1Char('a'));
        // A title holding markup is passed over as a whole; the tags are not stripped to rescue
        // the words.
        QTest::newRow("bold tag falls to card") << R"({"title":"<b>Big</b> news","developmentCard":{"title":"Card title"}})" << "Card title";
        QTest::newRow("bare address skipped") << R"({"title":"https:\/\/example.com/a","story":"First line"})" << "First line";
        // In the JSON, \n separates two story lines. The first is a bare address and is skipped;
        // the second has 130 letters and is cut to 117 plus the ellipsis, 118 characters in total.
        QTest::newRow("address line then long line")
            << QString::fromUtf8(R"({"story":"https:\/\/x.com/1\n%1"})").arg(line130) << QString(117, QLatin1Char('a')) + QStringLiteral("…");
        // The longest length that stays uncut, which pins the boundary from below.
        QTest::newRow("120 kept whole") << QString::fromUtf8(R"({"story":"%1"})").arg(QString(120, QLatin1Char('b'))) << QString(120, QLatin1Char('b'));
        QTest::newRow("handle gains @") << R"({"authorUsername":"foo"})" << "Post from @foo";
        QTest::newRow("handle keeps one @") << R"({"authorUsername":"@foo"})" << "Post from @foo";
        QTest::newRow("platform label") << R"({"platform":"youtube_video"})" << "YouTube";
        QTest::newRow("article") << R"({"id":"a"})" << "Article";
    }
    void displayTitle()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QCOMPARE(readUpdate(item.toUtf8().constData()).displayTitle(), title);
    }

    void cardGetters()
    {
        // A summary that is a number and a brief that is blank both count as missing, so the
        // getter has nothing to return.
        const SocialUpdate noBrief = readUpdate(R"({"developmentCard":{"summary":5,"smartBrevitySummary":"  "}})");
        QVERIFY(!noBrief.cardBriefSummary());
        // Prompts are trimmed first and then dropped if empty or null, leaving one of three. A
        // hasTranscript that is not a boolean counts as unset.
        const SocialUpdate prompts = readUpdate(R"({"developmentCard":{"suggestedPrompts":["  a ",null,""],"hasTranscript":"no"}})");
        QCOMPARE(prompts.cardSuggestedPrompts(), QStringList{QStringLiteral("a")});
        QVERIFY(!prompts.cardHasTranscript());
        // One claim survives, since a blank speaker and a bare number are dropped. Of six moments
        // two survive: the number 12.9 is cut to 12 and the text "12" parses, but the text "12.9",
        // a negative start, a missing start and a moment with neither title nor summary are
        // rejected.
        const SocialUpdate card = readUpdate(R"({"developmentCard":{"principalSummary":" lead ","personalSynthesis":"x", "spokenClaims":[{"speaker":"A","text":"said"},{"speaker":"","text":"x"},3], "keyMoments":[{"startSeconds":12.9,"title":"n"},{"startSeconds":"12","summary":"t"},{"startSeconds":"12.9","title":"x"}, {"startSeconds":-1,"title":"x"},{"title":"x"},{"startSeconds":4}],"hasTranscript":false}})");
        QCOMPARE(card.cardPersonalSummary(), QStringLiteral("lead"));
        QCOMPARE(card.cardSpokenClaims().size(), 1);
        const QList<KeyMoment> moments = card.cardKeyMoments();
        QCOMPARE(moments.size(), 2);
        QCOMPARE(moments.at(0).startSeconds, 12);
        QCOMPARE(moments.at(1).startSeconds, 12);
        QCOMPARE(moments.at(1).summary, QStringLiteral("t"));
        QCOMPARE(card.cardHasTranscript(), false);
        // A quoted id is enough to count as context even without its text, while blank text alone
        // is not.
        QVERIFY(readUpdate(R"({"quotedTweetId":"9"})").hasQuotedContext());
        QVERIFY(!readUpdate(R"({"quotedText":"  "})").hasQuotedContext());
    }

    void platformTables_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        // Lookup ignores case: this word matches in capitals here and in lower case in the
        // displayTitle rows.
        QTest::newRow("YOUTUBE_VIDEO") << "YOUTUBE_VIDEO" << "YouTube" << "youtube";
        QTest::newRow("meta_ad") << "meta_ad" << "Meta Ads" << "facebook";
        QTest::newRow("twitter_trend") << "twitter_trend" << "X Trends" << "twitter";
        QTest::newRow("newspaper") << "newspaper" << "News" << "newspaper";
        QTest::newRow("unknown") << "mastodon" << "" << "";
    }
    void platformTables()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        // A word without an entry may yield no value, which value_or turns into the empty text of
        // the "unknown" row.
        QCOMPARE(SocialUpdate::platformLabelFor(word).value_or(QString()), label);
        QCOMPARE(SocialUpdate::platformIconSlugFor(word).value_or(QString()), icon);
    }

    void sourceAndAuthors()
    {
        const SocialUpdate u = readUpdate(R"({"platform":"news","authorName":"Ann","developmentCard":{"sourceName":"Daily"}})");
        // The author's name ranks above the card's source name. The card's name is used, trimmed,
        // when no author is given.
        QCOMPARE(u.sourceLabel(), QStringLiteral("Ann"));
        QCOMPARE(u.platformDisplayName(), QStringLiteral("News"));
        QVERIFY(!u.isVideo());
        QCOMPARE(readUpdate(R"({"developmentCard":{"sourceName":" Daily "}})").sourceLabel(), QStringLiteral("Daily"));
        // A source holding markup is passed over, and the handle takes its place with an @ in
        // front.
        QCOMPARE(readUpdate(R"({"source":"<i>x</i>","authorUsername":"h"})").sourceLabel(), QStringLiteral("@h"));
        QVERIFY(readUpdate(R"({"platform":"youtube"})").isVideo());
    }

    void formattedDateIsLocal()
    {
        // A time without a zone is read as local and shown as local, so its digits do not move.
        QCOMPARE(readUpdate(R"({"publishedAt":"2025-03-04T09:05:00"})").formattedDate(), QStringLiteral("04 Mar @ 09:05"));
        // From here local time is 5:30 ahead of UTC, so 09:05 UTC must be shown as 14:35.
        WatchFeedZonePin india("Asia/Kolkata");
        QCOMPARE(readUpdate(R"({"publishedAt":"2025-03-04T09:05:00Z"})").formattedDate(), QStringLiteral("04 Mar @ 14:35"));
    }

    void writesInItsOrderAndReadsBack()
    {
        const SocialUpdate u = readUpdate(R"({"id":"u1","url":"https:\/\/e.com","title":"T","story":"S", "publishedAt":"2025-03-04T09:05:00Z","isFresh":true,"type":"VIDEO","relevanceScore":9.5,"relevanceReason":"R", "processingStatus":"CONTENT_GENERATED","imageUrl":"i.png","engagement":{"likes":3,"shares":1}, "platform":"youtube","developmentCard":{"title":"C"},"siblings":[{"id":"s1","publishedAt":"2025-03-03T00:00:00Z"}], "siblingCount":1,"developmentCount":2})");
        const QString text = json::dumpQ(u.toJson());
        // Source and category were not given but are written as null, and the date gains
        // milliseconds. After engagement come the metadata keys in input order, so the kind
        // appears twice, as contentType and as the original type, and the sibling's date stays as
        // received. The literal is split in the middle of the address; adjacent pieces are joined
        // when compiled.
        const QString expected = QString::fromUtf8(R"({"id":"u1","url":"https:)" "//e.com" R"(","title":"T","story":"S","publishedAt":"2025-03-04T09:05:00.000Z","isFresh":true,"contentType":"VIDEO","relevanceScore":9.5,"relevanceReason":"R","source":null,"category":null,"processingStatus":"CONTENT_GENERATED","imageUrl":"i.png","engagement":{"likes":3,"shares":1},"type":"VIDEO","platform":"youtube","developmentCard":{"title":"C"},"siblings":[{"id":"s1","publishedAt":"2025-03-03T00:00:00Z"}],"siblingCount":1,"developmentCount":2})");
        QCOMPARE(text, expected);
        FakeClock clock(kNow);
        const SocialUpdate back = SocialUpdate::fromJson(u.toJson(), clock);
        QCOMPARE(back.id, u.id);
        QCOMPARE(back.publishedAt, u.publishedAt);
        QCOMPARE(back.contentType, ContentType::VIDEO);
        QCOMPARE(back.relevanceScore, 9.5);
        QCOMPARE(back.siblings, u.siblings);
        QCOMPARE(back.developmentCard, u.developmentCard);
        QCOMPARE(back.platform(), QStringLiteral("youtube"));
        QCOMPARE(back.engagement, u.engagement);
    }

    void momentLabelsAndLinks_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "0:00";
        QTest::newRow("59") << 59 << "0:59";
        QTest::newRow("75") << 75 << "1:15";
        QTest::newRow("3600") << 3600 << "1:00:00";
        // 3725 is 3600 + 120 + 5, so 1:02:05. Minutes are padded to two digits once there is an
        // hour, but not in 1:15.
        QTest::newRow("3725") << 3725 << "1:02:05";
    }
    void momentLabelsAndLinks()
    {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        KeyMoment m;
        m.startSeconds = seconds;
        QCOMPARE(m.timestampLabel(), label);
        // Links are checked for one row only. The time is appended with & if the address already
        // has a query, and with ? if not.
        if (seconds == 75) {
            QCOMPARE(m.deepLink(QStringLiteral("https://youtu.be/x?si=1")), QStringLiteral("https://youtu.be/x?si=1&t=75"));
            QCOMPARE(m.deepLink(QStringLiteral("https://youtu.be/x")), QStringLiteral("https://youtu.be/x?t=75"));
        }
    }
};

// The class is declared in a .cpp, so the moc output included below must be compiled here too;
// without it the members Q_OBJECT declares would have no definition.
MORVANE_TEST(SocialUpdateTest)
#include "social_update_tests.moc"
