// The follower chart's rules: which accounts are charted, the date axis and its labels, the left
// grid's step and texts, and the platforms' colours, glyphs and groups.

#include "support/test_main.h"

#include "features/social/analytics/follower_chart_rules.h"

#include <QTest>

namespace {
// Feeds the follower_chart functions rows built in memory and checks the lines, axis labels, texts
// and groups they return; no server or page takes part. chartRow supplies the rows: a follower
// total plus a daily history that starts on 1 January 2025 and rises by one a day to one below the
// total. build() turns such rows into the chart, while groups() sorts the same rows into platform
// cards by rules of its own.
FollowerRow chartRow(const QString& platform, qint64 followers, int points, const QString& name = {})
{
    FollowerRow r;
    r.platform = platform;
    // The default name joins platform and total, such as "instagram108", so a test can tell from a
    // line's name which row it came from.
    r.displayName = name.isEmpty() ? platform + QString::number(followers) : name;
    r.followers = followers;
    for (int i = 0; i < points; ++i) r.points << FollowerPoint{QDate(2025, 1, 1).addDays(i), followers - points + i};
    return r;
}
} // namespace

class SocialChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptRows()
    {
        QVERIFY(follower_chart::build({chartRow("facebook", 10, 1)}).lines.isEmpty()); // one point is no line
        QList<FollowerRow> nine;
        // Rows go in smallest first, with totals 100 to 108, so the expected order shows that
        // build() sorts them by followers, largest first, before it keeps eight.
        for (int i = 0; i < 9; ++i) nine << chartRow("instagram", 100 + i, 3);
        const follower_chart::Chart chart = follower_chart::build(nine);
        QCOMPARE(chart.lines.size(), 8);
        QCOMPARE(chart.lines.first().name, QStringLiteral("instagram108"));
        QCOMPARE(chart.lines.last().name, QStringLiteral("instagram101")); // the smallest left out
        QCOMPARE(follower_chart::groups(nine).first().rows.size(), 9);     // but it keeps its card
    }

    void bottomLabels()
    {
        // The longest history: 61 points label months only, every 13 points.
        const follower_chart::Chart chart = follower_chart::build({chartRow("facebook", 5000, 61), chartRow("youtube", 9000, 10)});
        // YouTube has more followers but just 10 points: the axis length follows the longest
        // history, not the largest account.
        QCOMPARE(chart.pointCount, 61);
        // Steps of 13 over positions 0 to 60 give 0, 13, 26, 39 and 52.
        QCOMPARE(chart.labels.size(), 5);
        QCOMPARE(chart.labels[1].position, 13);
        QCOMPARE(chart.labels[0].text, QStringLiteral("Jan"));
        // Position 52 is 22 February, 52 days after 1 January.
        QCOMPARE(chart.labels[4].text, QStringLiteral("Feb"));
        const follower_chart::Chart shortOne = follower_chart::build({chartRow("facebook", 5000, 4)});
        // A short history labels each point, and with the day as well as the month.
        QCOMPARE(shortOne.labels.size(), 4);
        QCOMPARE(shortOne.labels[1].text, QStringLiteral("Jan 2"));
        // A tie on points keeps the earlier (larger) row's dates.
        FollowerRow a = chartRow("facebook", 900, 6), b = chartRow("x", 100, 6);
        // Moves the smaller row's dates to June, so the label shows which row supplied the axis.
        // That row is also passed first, which proves that followers, not input order, break the
        // tie.
        for (FollowerPoint& p : b.points) p.date = p.date.addMonths(5);
        QCOMPARE(follower_chart::build({b, a}).labels[0].text, QStringLiteral("Jan 1"));
    }

    void leftAxis()
    {
        // Four steps of 251 reach 1004 and so cover the top value 1001; steps of 250 would end at
        // 1000.
        QCOMPARE(follower_chart::calcInterval({{QString(), QColor(), {1001, 3}}}), 251);
        // With all values at zero the step stays at 1, as a grid cannot advance by 0.
        QCOMPARE(follower_chart::calcInterval({{QString(), QColor(), {0, 0}}}), 1);
        // Axis texts use whole thousands and millions: 13400 loses its 400.
        QCOMPARE(follower_chart::formatCompact(13400), QStringLiteral("13K"));
        QCOMPARE(follower_chart::formatCompact(2400000), QStringLiteral("2M"));
        QCOMPARE(follower_chart::formatCompact(999), QStringLiteral("999"));
        QCOMPARE(follower_chart::engagementText(3.1), QStringLiteral("3.1%"));
        QCOMPARE(follower_chart::engagementText(0), QStringLiteral("0.0%"));
        // One decimal is the minimum, not a rounding: 3.25 keeps both digits while 0 is padded to
        // 0.0.
        QCOMPARE(follower_chart::engagementText(3.25), QStringLiteral("3.25%"));
    }

    void platforms()
    {
        QCOMPARE(follower_chart::platformColor(QStringLiteral("LinkedinCommunity")), QColor(0x00, 0x77, 0xB5));
        QCOMPARE(follower_chart::platformGlyph(QStringLiteral("LinkedinCommunity")), QStringLiteral("linkedin"));
        QCOMPARE(follower_chart::platformGlyph(QStringLiteral("meta")), QStringLiteral("facebook"));
        QCOMPARE(follower_chart::platformColor(QStringLiteral("mastodon")), QColor(0x3D, 0x4A, 0x94));
        QCOMPARE(follower_chart::platformTitle(QStringLiteral("instagram")), QStringLiteral("Instagram"));
        // The Instagram rows are not neighbours yet share one group. Rows with a single point are
        // grouped too, although they would get no line.
        const auto g = follower_chart::groups({chartRow("instagram", 9, 1), chartRow("facebook", 8, 1), chartRow("instagram", 7, 1)});
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].platform, QStringLiteral("instagram"));
        QCOMPARE(g[0].rows.size(), 2);
    }
};

MORVANE_TEST(SocialChartTest)
#include "social_chart_tests.moc"
