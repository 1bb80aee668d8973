// The insights sheet's figures: the reader its platform chooses (Facebook's named list with
// breakdowns and the watch time in milliseconds, Instagram's "insights", the flat object of
// LinkedIn, Twitter and YouTube, none for the others), the readable names by table and by the
// renaming chain, the order kept when a name comes twice; the sheet's counts and what its
// metrics section shows.

#include "social_rig.h"

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/social/posts/post_insight_metrics.h"
#include "features/social/posts/post_insights.h"

#include <QTest>

namespace {

// One Facebook list element: {"name": key, "values": [{"value": value}]}.
std::string fbMetric(const char* key, const char* value)
{
    // The value is pasted in as raw JSON, so the caller decides its type: 12500 is a number, while
    // a text must bring its own quotes, as "12" does in the odd elements row. The key is not
    // escaped.
    return std::string(R"({"name":")") + key + R"(","values":[{"value":)" + value + "}]}";
}

// Elements are raw JSON too, which lets a row put in something fbMetric() can't build, such as a
// bare 7 or an element without a name.
QByteArray fbData(std::initializer_list<std::string> elements)
{
    std::string out = R"({"data":[)";
    bool first = true;
    for (const std::string& e : elements) {
        if (!first) out += ',';
        out += e;
        first = false;
    }
    return QByteArray::fromStdString(out + "]}");
}

// Joins each metric as "name=tile text" in the order the reader returned it, so one list
// comparison covers the name, the formatting and the order together.
QStringList shownMetrics(const QString& platform, const QByteArray& insights)
{
    QStringList out;
    for (const post_insight_metrics::Metric& m : post_insight_metrics::forPlatform(platform, J(insights.constData())))
        out << m.name + QLatin1Char('=') + post_insight_metrics::tileValue(m);
    return out;
}

// The same form for the sheet's tiles, which arrive as maps with a label and a value, so that
// sheet rows read like the reader rows.
QStringList tileTexts(const QVariantList& tiles)
{
    QStringList out;
    for (const QVariant& t : tiles) out << t.toMap().value(QStringLiteral("label")).toString() + QLatin1Char('=') + t.toMap().value(QStringLiteral("value")).toString();
    return out;
}

} // namespace

class PostInsightMetricsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Platform names are written in mixed case across the rows, since the choice of reader must
    // ignore case. An empty expected list means that no tile is shown, not that an error is
    // raised.
    void readersByPlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("insights");
        QTest::addColumn<QStringList>("metrics");
        // The parts of a breakdown become one figure: 3 + 2 = 5.
        QTest::newRow("facebook breakdown summed") << "facebook" << fbData({fbMetric("post_reactions_by_type_total", R"({"like":3,"love":2})")})
                                                   << QStringList{"Reactions=5"};
        // The text "7" is not turned into a number, or the sum would be 7. What is left, 0 and
        // 0.9, doesn't reach a whole 1, so the metric is dropped.
        QTest::newRow("facebook breakdown of zeros, text and fractions") << "FACEBOOK"
            << fbData({fbMetric("post_reactions_by_type_total", R"({"like":0,"love":0.9,"wow":"7"})")}) << QStringList{};
        // 12500 ms is 12.5 s, shown as 13s. Rounding halves to the even number would give 12s, so
        // this row tells the two rules apart.
        QTest::newRow("facebook watch time in seconds") << "Facebook" << fbData({fbMetric("total_video_avg_time_watched", "12500")})
                                                        << QStringList{"Avg Watch Time=13s"};
        // Watch time is rounded (1.5 s gives 2s) but other Facebook figures are cut to whole
        // numbers: 1.9 clicks count as 1.
        QTest::newRow("facebook watch time rounds half away from zero") << "facebook"
            << fbData({fbMetric("total_video_avg_time_watched", "1500"), fbMetric("post_clicks", "1.9")}) << QStringList{"Avg Watch Time=2s", "Clicks=1"};
        // 400 ms rounds to 0 s, and a zero is left out instead of shown as "0s".
        QTest::newRow("facebook watch time under half a second") << "facebook" << fbData({fbMetric("total_video_avg_time_watched", "400")})
                                                                 << QStringList{};
        // Dropped here are a bare number, a missing or empty values list, an entry without
        // "value", and values that are text, a list or negative. The element without a name is
        // kept under an empty one, hence "=6", and a bad element doesn't stop the reading of those
        // after it.
        QTest::newRow("facebook odd elements skipped")
            << "facebook"
            << fbData({"7", R"({"name":"post_clicks"})", R"({"name":"post_clicks","values":[]})", R"({"name":"post_clicks","values":[{"v":4}]})",
                       fbMetric("post_clicks", R"("12")"), fbMetric("post_clicks", "[3]"), fbMetric("post_clicks", "-4"),
                       R"({"values":[{"value":6}]})", fbMetric("post_impressions_unique", "2")})
            << QStringList{"=6", "Impressions (Unique)=2"};
        QTest::newRow("facebook without a data list") << "facebook" << QByteArray(R"({"data":{"post_clicks":4}})") << QStringList{};
        // post_media_view and views share the readable name Views. The later value replaces the
        // earlier one (9, not 5 or 14), while the tile stays where the first stood, ahead of
        // Clicks.
        QTest::newRow("facebook name twice keeps its place")
            << "facebook" << fbData({fbMetric("post_media_view", "5"), fbMetric("post_clicks", "3"), fbMetric("views", "9")})
            << QStringList{"Views=9", "Clicks=3"};
        // Only numbers inside "insights" become tiles, so the caption is passed over. The next row
        // has the same kind of figure outside that object and gives nothing.
        QTest::newRow("instagram insights") << "instagram" << QByteArray(R"({"insights":{"reach":120,"saved":3,"caption":"x"}})")
                                            << QStringList{"Reach=120", "Saves=3"};
        QTest::newRow("instagram flat object has none") << "INSTAGRAM" << QByteArray(R"({"reach":120})") << QStringList{};
        // Likes of 0 give no tile, and 1234 is shortened to 1.2K.
        QTest::newRow("twitter public metrics") << "twitter" << QByteArray(R"({"retweet_count":5,"like_count":0,"impression_count":1234})")
                                                << QStringList{"Retweets=5", "Impressions=1.2K"};
        // Two keys with one readable name are not added up in the flat reader either: 10 gives way
        // to 20.
        QTest::newRow("youtube second views replaces the first") << "youtube" << QByteArray(R"({"viewCount":10,"views":20})")
                                                                 << QStringList{"Views=20"};
        // The flat reader keeps whatever is above 0, so 0.5 survives and then shows as 0, whereas
        // the Facebook reader drops what cuts down to 0. 1260000 is 1.26 million, shown as 1.3M.
        QTest::newRow("linkedin fraction under one tiles as 0") << "LinkedIn" << QByteArray(R"({"reactions":0.5,"membersReached":1260000})")
                                                                << QStringList{"Reactions=0", "Reach=1.3M"};
        // Neither true nor the text "5" is converted to a number, and nested objects and lists are
        // not searched.
        QTest::newRow("flat skips what is not a positive number")
            << "twitter" << QByteArray(R"({"a":-1,"b":true,"c":"5","d":null,"e":{"x":1},"f":[1],"g":0})") << QStringList{};
        // The score is a positive number that a flat reader would show, so the empty result comes
        // from the platform. The same holds for the x row.
        QTest::newRow("reddit has no reader") << "reddit" << QByteArray(R"({"score":40})") << QStringList{};
        QTest::newRow("x is not twitter") << "x" << QByteArray(R"({"like_count":4})") << QStringList{};
    }
    void readersByPlatform()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, insights);
        QFETCH(QStringList, metrics);
        QCOMPARE(shownMetrics(platform, insights), metrics);
    }

    void displayNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("table") << "blue_reels_play_count" << "Plays";
        QTest::newRow("table camel case") << "favoriteCount" << "Favorites";
        QTest::newRow("unique") << "post_impressions_unique" << "Impressions (Unique)";
        QTest::newRow("engaged users") << "post_engaged_users" << "Engaged Users";
        // Words are split at underscores only, so a camel case key outside the table stays one
        // word.
        QTest::newRow("camel case only gains a capital") << "engagedUsers" << "EngagedUsers";
        // The leading "post_" goes and the ending "_by_type_total" turns into the word Breakdown.
        QTest::newRow("breakdown") << "post_reactions_like_by_type_total" << "Reactions Like Breakdown";
        // The removed pieces are taken out wherever they stand: "total_video_" at the start,
        // "_count" and "post_" in the middle.
        QTest::newRow("prefixes and count removed everywhere") << "total_video_view_time_count_post_x" << "View Time X";
        // Unlike blue_reels_play_count, which the table names Plays, this key goes through the
        // chain: it loses "blue_reels_" and "_count", and Replay remains.
        QTest::newRow("reels") << "blue_reels_replay_count" << "Replay";
        // Splitting at underscores leaves empty pieces at both ends and in the middle. They are
        // dropped, so no stray blanks show.
        QTest::newRow("empty pieces and blanks") << "_a__b_" << "A B";
        QTest::newRow("empty") << "" << "";
    }
    void displayNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QCOMPARE(post_insight_metrics::displayName(key), name);
    }

    void engagementCounts_data()
    {
        QTest::addColumn<qint64>("likes");
        QTest::addColumn<qint64>("shares");
        QTest::addColumn<QStringList>("tiles");
        // The casts are needed because a row's values must have exactly the column's type, and a
        // plain literal is an int.
        QTest::newRow("no shares: two tiles") << qint64(1260000) << qint64(0) << QStringList{"Likes=1.3M", "Comments=7"};
        // Shortening starts at exactly 1000, which keeps its decimal as 1.0K, while 999 is written
        // out.
        QTest::newRow("shares above 0") << qint64(999) << qint64(1000) << QStringList{"Likes=999", "Comments=7", "Shares=1.0K"};
    }
    void engagementCounts()
    {
        QFETCH(qint64, likes);
        QFETCH(qint64, shares);
        QFETCH(QStringList, tiles);
        SocialRig s;
        PostInsightsSheetModel::Post post;
        post.platform = QStringLiteral("facebook");
        post.likeCount = likes;
        post.commentCount = 7;
        post.shareCount = shares;
        PostInsightsSheetModel sheet(s.service(), post);
        QCOMPARE(tileTexts(sheet.countTiles()), tiles);
        // The texts above leave out the icon, so it is checked here for each tile.
        for (const QVariant& t : sheet.countTiles()) QVERIFY(!t.toMap().value(QStringLiteral("icon")).toString().isEmpty());
    }

    // What the metrics section shows: nothing without insight data, the heading and "No
    // insights data available" for data that gives no figures, else the figures.
    void metricsSection_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("metrics"); // "-": none
        QTest::addColumn<bool>("section");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("noData");
        QTest::addColumn<QStringList>("tiles");
        // Metrics are present but Reddit has no reader, so the section appears with its heading
        // and the no-data text.
        QTest::newRow("reddit with local metrics") << "reddit" << R"({"score":40})" << true << "Public Metrics" << true << QStringList{};
        QTest::newRow("twitter local metrics") << "TWITTER" << R"({"retweet_count":5,"like_count":0,"impression_count":1234})" << true
                                               << "Public Metrics" << false << QStringList{"Retweets=5", "Impressions=1.2K"};
        // Metrics stored with the post go through the same reader as fetched ones, so Facebook's
        // must have the list form here too.
        QTest::newRow("facebook local metrics in its list form")
            << "facebook" << QString::fromUtf8(fbData({fbMetric("total_video_avg_time_watched", "12500")})) << true << "Public Metrics" << false
            << QStringList{"Avg Watch Time=13s"};
        QTest::newRow("no metrics, no account: nothing") << "twitter" << "-" << false << "Performance" << false << QStringList{};
        // An empty object counts as no insight data, so the section stays away instead of
        // announcing that there is none. The heading falls back to Performance, though it isn't
        // seen.
        QTest::newRow("empty metrics, no account: nothing") << "youtube" << "{}" << false << "Performance" << false << QStringList{};
    }
    void metricsSection()
    {
        QFETCH(QString, platform);
        QFETCH(QString, metrics);
        QFETCH(bool, section);
        QFETCH(QString, heading);
        QFETCH(bool, noData);
        QFETCH(QStringList, tiles);
        SocialRig s;
        PostInsightsSheetModel::Post post;
        post.platform = platform;
        // With "-" the post's metrics stay unset, which keeps that row distinct from "{}", where
        // an empty object is parsed and stored.
        if (metrics != QLatin1String("-")) post.metrics = J(metrics.toUtf8().constData());
        PostInsightsSheetModel sheet(s.service(), post);
        // These posts have no account or post id, so the sheet has nothing to fetch and its state
        // can be read at once, without waiting.
        QVERIFY(!sheet.loading());
        QCOMPARE(sheet.hasInsights(), section);
        QCOMPARE(sheet.sectionTitle(), heading);
        QCOMPARE(sheet.showsNoData(), noData);
        QCOMPARE(tileTexts(sheet.tiles()), tiles);
    }

    void fetchedFacebookListIsRead()
    {
        SocialRig s;
        // The route must exist before the sheet is built, since the sheet asks as it is
        // constructed. The body nests two "data" keys: the outer one wraps the answer, the inner
        // one is Facebook's own list.
        s.smJson("GET", "/facebook/get-post-insights",
                 QByteArray(R"({"data":)") + fbData({fbMetric("post_reactions_by_type_total", R"({"like":3,"love":2})"),
                                                       fbMetric("post_engaged_users", "40")}) + "}");
        PostInsightsSheetModel::Post post;
        post.platform = QStringLiteral("facebook");
        post.accountId = QStringLiteral("pg");
        post.postId = QStringLiteral("p1");
        PostInsightsSheetModel sheet(s.service(), post);
        // No events have run since the constructor, so the answer can't have been taken in yet,
        // and the loading state is sure to be seen.
        QVERIFY(sheet.loading());
        QVERIFY(!sheet.hasInsights());
        QTRY_VERIFY(!sheet.loading());
        QVERIFY(sheet.hasInsights());
        // Fetched figures are headed Performance, where metrics stored with the post are headed
        // Public Metrics.
        QCOMPARE(sheet.sectionTitle(), QStringLiteral("Performance"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(tileTexts(sheet.tiles()), (QStringList{"Reactions=5", "Engaged Users=40"}));
    }
};

MORVANE_TEST(PostInsightMetricsTests)
#include "post_insight_metrics_tests.moc"
