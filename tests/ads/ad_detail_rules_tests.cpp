// One campaign's page rules: the sentence that reads its numbers, the daily trend and the
// sparkline's scale and labels, and the rejection mark's texts.

#include "support/test_main.h"

#include "features/ads/pages/ad_detail_rules.h"

#include <QTest>

using namespace AdDetailRules;

// Calls the functions of AdDetailRules directly with hand-built values and compares the texts and
// numbers they return. No view model, network or window takes part, so a failure points at wording
// or arithmetic. Within a test one record is changed step by step, so a check rests on the fields
// set before it and the order of the lines counts.
class AdDetailRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void describing()
    {
        AdCampaignMetrics c;
        c.status = CampaignStatus::metaAdSetPaused;
        QCOMPARE(describe(c, QStringLiteral("Meta")),
                 QStringLiteral("This campaign is paused on Meta — nothing reached anyone in the current window. Resume it from Meta Ads Manager when you're ready."));
        // Without a status the zero impressions decide the sentence; above, the paused status came
        // first although the figures were just as empty.
        c.status.reset();
        QVERIFY(describe(c, QStringLiteral("Meta")).startsWith(QStringLiteral("Meta hasn't reported any impressions")));
        c.metrics.impressions = 12340;
        c.metrics.clicks = 240;
        c.metrics.ctr = 1.95;
        c.metrics.spend = 84.2;
        c.metrics.currency = QStringLiteral("USD");
        QCOMPARE(describe(c, QStringLiteral("Meta")), QStringLiteral("Reached 12.3K people on Meta, drew 240 clicks (1.95% CTR) and cost $84.20."));
        // The CTR is still 1.95 here, yet the sentence drops it: the percentage belongs to the
        // clicks part, which goes when clicks are 0, as the cost goes when spend is 0.
        c.metrics.clicks = 0;
        c.metrics.spend = 0;
        QCOMPARE(describe(c, QStringLiteral("Meta")), QStringLiteral("Reached 12.3K people on Meta."));
    }

    void trendAndSparkline()
    {
        QList<AdDailyMetric> daily;
        auto row = [&](const char* date, qint64 n, const char* platform) {
            AdDailyMetric d;
            d.date = QString::fromLatin1(date);
            d.impressions = n;
            d.platform = QString::fromLatin1(platform);
            daily << d;
        };
        // The rows are out of date order and name 2025-03-07 twice for meta, so the expected trend
        // needs both sorting and adding: 5 + 4 = 9. The 100 of google must not count.
        row("2025-03-07", 5, "meta");
        row("2025-03-06", 2, "meta");
        row("2025-03-07", 4, "meta");
        row("2025-03-07", 100, "google");
        const auto trend = dailyTrend(daily, QStringLiteral("meta"));
        QCOMPARE(trend, (QList<QPair<QString, qint64>>{{QStringLiteral("2025-03-06"), 2}, {QStringLiteral("2025-03-07"), 9}}));
        const SparklineScale one = sparklineScale({7});
        QCOMPARE(one.labelStep, 1);
        QCOMPARE(one.yMax, 1.1 * 7);
        // A series of zeros still gets a height and an interval of 1, so the scale never collapses
        // to nothing.
        const SparklineScale zeros = sparklineScale({0, 0});
        QCOMPARE(zeros.yMax, 1.0);
        QCOMPARE(zeros.interval, 1.0);
        // Round brackets build eleven values of 3; braces would build a list of two, 11 and 3.
        QCOMPARE(sparklineScale(QList<qint64>(11, 3)).labelStep, 3);
        QCOMPARE(sparklineLabel(QStringLiteral("2025-03-07")), QStringLiteral("03/07"));
        // A text that is not a full date comes back unchanged instead of being cut.
        QCOMPARE(sparklineLabel(QStringLiteral("2025-3")), QStringLiteral("2025-3"));
        QCOMPARE(sparklineTooltip(QStringLiteral("2025-03-07"), 1500), QStringLiteral("2025-03-07\n1.5K"));
    }

    void rejectionTexts()
    {
        AdRejection r;
        r.plainEnglish = QStringLiteral("The headline makes a health claim.");
        QCOMPARE(rejectionHoverText(r), QStringLiteral("The headline makes a health claim."));
        QCOMPARE(rejectionCodeLine(r), QStringLiteral("Platform code: "));
        r.suggestedAction = QStringLiteral("Remove the claim.");
        r.platformReason = QStringLiteral("TEXT_POLICY");
        QCOMPARE(rejectionHoverText(r), QStringLiteral("The headline makes a health claim.\n\nTry: Remove the claim."));
        QCOMPARE(rejectionCodeLine(r), QStringLiteral("Platform code: TEXT_POLICY"));
        QCOMPARE(formatPct(2.371), QStringLiteral("2.37%"));
        QCOMPARE(formatPct(0), QStringLiteral("0%"));
    }
};

MORVANE_TEST(AdDetailRulesTest)
#include "ad_detail_rules_tests.moc"
