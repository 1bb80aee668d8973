// The content card's values from its text and metadata: header, summaries, matched rules,
// the source material, the date and the score pill.

#include "support/test_main.h"
#include "features/chat/content/content_card.h"

#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QTest>

namespace {
// Fixtures write JSON with single quotes.
QVariantMap meta(const char* json)
{
    // Every single quote is swapped, so a fixture value cannot hold an apostrophe. JSON that does
    // not parse gives an empty map and no error, so a typo in a row shows up as missing values in
    // the card.
    return QJsonDocument::fromJson(QByteArray(json).replace('\'', '"')).toVariant().toMap();
}
// The source zone by its enumerator's name in lower case, "" for none.
QString blockName(ContentSourceBlock::Value block)
{
    // None is turned into an empty string first, because its enumerator would otherwise read as
    // "none" and the tables write "" for it.
    return block == ContentSourceBlock::None
               ? QString()
               : QString::fromLatin1(QMetaEnum::fromType<ContentSourceBlock::Value>().valueToKey(block)).toLower();
}

// Half past midnight in UTC tests two things at once: the hour has to read as 12 AM, and a
// conversion to a zone west of UTC would show January 4.
const QDateTime kCreated = QDateTime::fromString(QStringLiteral("2025-01-05T00:30:00Z"), Qt::ISODate);

// One string per rule: the text alone, or "text|reasoning" when a reasoning is set. An empty
// reasoning that was kept would leave a trailing bar, so the rows can tell it from an absent one.
QStringList rowsOf(const ContentCardData& d)
{
    QStringList out;
    for (const ContentMandateRow& r : d.mandates) out << r.text + (r.reasoning ? QLatin1Char('|') + *r.reasoning : QString());
    return out;
}
} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which runs once per
// row. Columns are looked up by their name and type, so a renamed column has to change in both
// places.
class ContentCardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyAScore()
    {
        // The metadata holds a score and nothing else, which is enough for the header. The date
        // then comes from the creation time passed in.
        const ContentCardData d = computeContentCard(QStringLiteral("Body text"), meta("{'relevanceScore': 7}"), kCreated);
        QVERIFY(d.showHeader());
        QCOMPARE(contentScoreText(*d.score), QStringLiteral("7 / 10"));
        QCOMPARE(d.dateText, QStringLiteral("Jan 5, 2025, 12:30 AM"));
        QVERIFY(!d.storyUpdate);
        QCOMPARE(d.content, QStringLiteral("Body text"));
        QVERIFY(!d.principalText());
    }

    void sections_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("why");
        // The principal text is the first one present of principal summary, brevity and synthesis,
        // trimmed, so ' P ' gives "P". The extended part shows here because a brevity summary is
        // left over beside the principal summary.
        QTest::newRow("all three") << "{'principalSummary':' P ','smartBrevitySummary':'B','personalSynthesis':'S'}" << "P" << true << true;
        QTest::newRow("brevity alone") << "{'smartBrevitySummary':'B'}" << "B" << false << false;
        QTest::newRow("brevity and synthesis") << "{'smartBrevitySummary':'B','personalSynthesis':'S'}" << "B" << false << true;
        // The synthesis has moved up to be the principal text, so showing it again as the "why"
        // part would repeat it.
        QTest::newRow("synthesis alone") << "{'personalSynthesis':'S'}" << "S" << false << false;
        QTest::newRow("reason stands in for synthesis") << "{'principalSummary':'P','relevanceReason':'R'}" << "P" << false << true;
        // White space alone and a value that is not text (3) both count as absent, which leaves no
        // principal text at all.
        QTest::newRow("blank texts are absent") << "{'principalSummary':'  ','smartBrevitySummary':3}" << "<none>" << false << false;
    }

    void sections()
    {
        QFETCH(QString, json);
        // The UTF-8 bytes are a temporary that lives to the end of this statement. That is long
        // enough, since meta() copies them before it parses.
        const ContentCardData d = computeContentCard({}, meta(json.toUtf8().constData()), kCreated);
        QTEST(d.principalText().value_or(QStringLiteral("<none>")), "principal");
        QTEST(d.showExtended(), "extended");
        QTEST(d.showWhy(), "why");
    }

    void matchedRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("ids without conditions") << "{'matchedMandateIds':['m1','m2']}" << QStringList{"m1", "m2"};
        // The number 5 is no text id and is dropped. For m2 the later condition "C2" replaces
        // "old" and its reasoning is trimmed to "why". For m1 the condition 4 is not text, so the
        // id itself is shown, and its blank reasoning is dropped. Rows keep the order of the ids,
        // not of the conditions.
        QTest::newRow("conditions and reasonings")
            << "{'matchedMandateIds':['m1',5,'m2'],'matchedMandateConditions':[{'id':'m2','condition':'old'},{'id':'m2','condition':'C2'},{'id':'m1','condition':4}], 'mandateReasonings':[{'id':'m2','reasoning':'  why  '},{'id':'m1','reasoning':' '}]}"
            << QStringList{"m1", "C2|why"};
        // A list of ids without a single text in it counts as no list, so the single-rule keys are
        // read instead.
        QTest::newRow("no text ids: the older keys")
            << "{'matchedMandateIds':[1,null],'mandateId':'m9','mandateDescription':'Rule nine','mandateReasoning':' r '}"
            << QStringList{"Rule nine|r"};
        QTest::newRow("older key without description") << "{'mandateId':'m9','mandateDescription':''}" << QStringList{"m9"};
        QTest::newRow("none") << "{'mandateId':''}" << QStringList{};
    }

    void matchedRules()
    {
        QFETCH(QString, json);
        QTEST(rowsOf(computeContentCard({}, meta(json.toUtf8().constData()), kCreated)), "rows");
    }

    void platforms_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("story");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("block");
        // The doubled backslash leaves \n for the JSON parser to turn into a line break. A real
        // line break inside a JSON string would not parse, and the metadata would be empty.
        QTest::newRow("linkedin shows only the fallback line")
            << "Card text" << "{'platform':'linkedin','smartBrevitySummary':'## Headline\\nmore'}" << true
            << "assets/icons/linkedin.svg" << "fallback";
        // A named platform decides: the post keys infer a post only where no platform is given, as
        // in the next row.
        QTest::newRow("reddit is a plain card despite post keys")
            << "Card text" << "{'platform':'reddit','tweetText':'hi'}" << false << "" << "";
        QTest::newRow("post inferred from its keys, no icon") << "x" << "{'tweetAuthorHandle':'a','tweetText':'hi'}" << true
                                                              << "" << "tweet";
        // A reply and a picture do not make a post zone without the post's own text. The card
        // still counts as a story update and keeps its icon.
        QTest::newRow("post without text falls back") << "x" << "{'platform':'tweet','replyContext':{'text':'r'}, 'mediaItems':[{'type':'IMAGE','url':'https://i.example/1.png'}]}"
                                                      << true << "assets/icons/x.svg" << "";
        QTest::newRow("legacy post text from the card's text") << "**Tweet from @jane** (2h)\n\nHello there\nworld"
                                                               << "{'platform':'tweet'}" << true << "assets/icons/x.svg"
                                                               << "tweet";
        // With no platform key, the platform it was consolidated from is used, for the icon too.
        // The heading "Video: The talk" supplies the title that the metadata lacks.
        QTest::newRow("video from consolidated platform, title from the text")
            << "# Video: The talk\nbody" << "{'consolidatedFrom':'youtube'}" << true << "assets/icons/youtube.svg" << "youtube";
        // The thumbnail is enough to infer a video, but with no title and no card text there is
        // nothing to put in a source zone.
        QTest::newRow("video inferred, no title and no fallback") << "" << "{'videoThumbnailUrl':'https://t.example/1.jpg'}"
                                                                  << true << "" << "";
        QTest::newRow("news headline") << "x" << "{'platform':'news','articleHeadline':' Big '}" << true
                                       << "assets/icons/news.svg" << "news";
    }

    void platforms()
    {
        QFETCH(QString, content);
        QFETCH(QString, json);
        const ContentCardData d = computeContentCard(content, meta(json.toUtf8().constData()), kCreated);
        QTEST(d.storyUpdate, "story");
        QTEST(d.platformIcon, "icon");
        QTEST(blockName(d.sourceBlock()), "block");
    }

    void postDetails()
    {
        // The metadata's post text and author win over the old header and body in the card's text.
        // A null handle does not block the next key, so ' jane ' is trimmed and given its @ sign.
        // Of the five media items one is kept: the type matches in either case, while the video,
        // the empty URL, the plain string and the item without a URL are dropped.
        const ContentCardData d = computeContentCard(
            QStringLiteral("**Tweet from @old**\nlegacy"),
            meta("{'tweetText':' Now ','tweetAuthorHandle':null,'tweet_author_username':' jane ', 'replyContext':{'author_handle':'bob','body':'  earlier  '}, 'mediaItems':[{'type':'image','url':'https://i.example/1.png'},{'type':'VIDEO','url':'https://v.example/1'}, {'type':'IMAGE','url':''},'junk',{'type':'IMAGE'}]}"),
            kCreated);
        QCOMPARE(d.postText, QStringLiteral("Now"));
        QCOMPARE(d.postAuthor, QStringLiteral("@jane"));
        QCOMPARE(d.replyAuthor, QStringLiteral("@bob"));
        QCOMPARE(d.replyText, QStringLiteral("earlier"));
        QCOMPARE(d.pictures, QStringList{QStringLiteral("https://i.example/1.png")});
    }

    void dates_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("text");
        QTest::newRow("half past midnight UTC") << "2025-01-05T00:30:00Z" << "Jan 5, 2025, 12:30 AM";
        QTest::newRow("noon") << "2025-01-05T12:00:00Z" << "Jan 5, 2025, 12:00 PM";
        // A time without a zone keeps its clock reading whatever zone the machine is in: 15:07
        // becomes 3:07 PM.
        QTest::newRow("afternoon, no zone") << "2025-10-31T15:07:00" << "Oct 31, 2025, 3:07 PM";
        // Two hours ahead of UTC, 15:07 is 13:07 in UTC, hence 1:07 PM.
        QTest::newRow("offset reads as UTC") << "2025-03-09T15:07:00+02:00" << "Mar 9, 2025, 1:07 PM";
        QTest::newRow("not a time") << "soon" << "";
    }

    void dates()
    {
        QFETCH(QString, iso);
        // A German default locale would show in the month names if the date were formatted with
        // the default instead of a fixed English form.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = contentCardDate(iso);
        // The default locale is put back before the comparison, because a failing QTEST returns at
        // once and would leave German set for the tests that follow.
        QLocale::setDefault(before);
        QTEST(text, "text");
    }

    void scores_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("band");
        QTest::newRow("7 amber") << "{'relevanceScore':7}" << "7 / 10" << 1;
        QTest::newRow("8 red") << "{'relevanceScore':8.0}" << "8 / 10" << 2;
        // The band is taken from the raw score and the text from the rounded one, so 4.99 reads
        // "5.0" and is still green. The decimal stays because the score is not whole, whereas 8.0
        // above reads "8".
        QTest::newRow("just under 5 green") << "{'relevanceScore':4.99}" << "5.0 / 10" << 0;
        QTest::newRow("one decimal") << "{'relevanceScore':6.84}" << "6.8 / 10" << 1;
        QTest::newRow("text number") << "{'relevanceScore':'9'}" << "9 / 10" << 2;
        // No score gives no text and band 0, the same band as a low score.
        QTest::newRow("text that is no number") << "{'relevanceScore':'high'}" << "" << 0;
    }

    void scores()
    {
        QFETCH(QString, json);
        const ContentCardData d = computeContentCard({}, meta(json.toUtf8().constData()), kCreated);
        QTEST(d.score ? contentScoreText(*d.score) : QString(), "text");
        QTEST(contentScoreBand(d.score), "band");
    }

    void scoreColours()
    {
        // The first argument is the band as numbered in scores(): 0 green, 1 amber, 2 red. Colours
        // are compared exactly, so a change to one of these three has to be made here as well.
        QCOMPARE(contentScoreTextColor(1, false), QColor(0xB4, 0x53, 0x09));
        QCOMPARE(contentScoreFillColor(2, true), QColor(0x45, 0x0A, 0x0A));
        QCOMPARE(contentScoreTextColor(0, true), QColor(0x6E, 0xE7, 0xB7));
    }

    void messageInput()
    {
        const QString text = QStringLiteral("**News Article Added**\n**Source**: Wire\nBody\n**URL**: https://w.example/a");
        // The metadata's own source name stands against "Wire" from the text, while the URL it
        // lacks is filled in from the labelled line.
        const ContentCardInput in = contentCardInput(text, meta("{'sourceName':'Own','relevanceScore':3}"));
        QVERIFY(in.hasCardData);
        QCOMPARE(in.content, QStringLiteral("Body"));
        QCOMPARE(in.metadata.value(QStringLiteral("sourceName")).toString(), QStringLiteral("Own"));
        QCOMPARE(in.metadata.value(QStringLiteral("sourceUrl")).toString(), QStringLiteral("https://w.example/a"));

        // The header and a URL, with neither a source line nor metadata, do not make a card. The
        // text then comes back whole, including the lines that extraction would have taken out.
        const QString plain = QStringLiteral("**News Article Added**\nBody\n**URL**: https://w.example/a");
        const ContentCardInput whole = contentCardInput(plain, {});
        QVERIFY(!whole.hasCardData);
        QCOMPARE(whole.content, plain);
    }
};

MORVANE_TEST(ContentCardTests)
#include "content_card_tests.moc"
