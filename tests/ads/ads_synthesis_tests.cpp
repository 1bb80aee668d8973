// What the assistant says above the campaign table: the opening line, the biggest spend and the
// strongest rate, the advisories and their thresholds, the campaigns on file when nothing ran, and
// spend added only within one currency.

#include "support/test_main.h"

#include "features/ads/pages/ads_synthesis.h"

#include <QTest>

using namespace AdsSynthesis;

namespace {

// Impressions and clicks are adjacent and of the same type, so a call with the two swapped still
// compiles and only shows up as an odd rate.
PlatformRollup synthRollup(AdsPlatform p, qint64 impressions, qint64 clicks, double spend)
{
    PlatformRollup r;
    r.platform = p;
    r.impressions = impressions;
    r.clicks = clicks;
    r.spend = spend;
    return r;
}

// Derives the totals from the same rollups it stores, so the two cannot disagree. The map is keyed
// by platform name: a platform passed twice would keep only its last rollup while both were added
// to the totals, so each may appear once.
Inputs synthInputs(const QList<PlatformRollup>& rollups, QList<AdCampaignMetrics> campaigns = {})
{
    Inputs in;
    for (const PlatformRollup& r : rollups) {
        in.rollups.insert(adsPlatformWireName(r.platform), r);
        in.totalSpend += r.spend;
        in.totalImpressions += r.impressions;
    }
    qint64 clicks = 0;
    for (const PlatformRollup& r : rollups) clicks += r.clicks;
    // The rate is a fraction, not a percentage: 400 clicks over 30000 impressions is 0.0133, shown
    // as 1.33%. With no impressions it is 0, which avoids dividing by zero.
    in.ctr = in.totalImpressions > 0 ? double(clicks) / double(in.totalImpressions) : 0.0;
    in.campaigns = std::move(campaigns);
    return in;
}

// The currency sits on the campaign's metrics, not on the campaign itself, and is left empty
// unless a test needs one.
AdCampaignMetrics synthCampaign(std::optional<CampaignStatus> status, std::optional<QString> currency = std::nullopt)
{
    AdCampaignMetrics c;
    c.status = status;
    c.metrics.currency = std::move(currency);
    return c;
}

} // namespace

// The functions tested here take an Inputs value and return sentences or advisories, so no server
// or clock is needed. Expected lists are compared whole wherever a missing or extra line matters.
class AdsSynthesisTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWorkedCase()
    {
        // Meta's rate is 300 / 10000 = 3% and Google's 100 / 20000 = 0.5%, well past double. Meta
        // also spends most, so no separate sentence about the strongest rate follows.
        const Inputs in = synthInputs({synthRollup(AdsPlatform::meta, 10000, 300, 500), synthRollup(AdsPlatform::google, 20000, 100, 400)});
        QCOMPARE(composeObservations(in), (QStringList{QStringLiteral("You spent $900 on ads in this window, reaching 30.0K impressions (1.33% CTR)."),
                                                       QStringLiteral("Meta is your biggest spend at $500.")}));
        QCOMPARE(composeRecommendations(in),
                 (QList<Advisory>{{QStringLiteral("This week"),
                                   QStringLiteral("Shift some Google budget to Meta — Meta's CTR is more than double Google's right now."),
                                   ElegantTone::Warning}}));

        // Only Google's spend changes, from 400 to 90. The rates still differ as before, yet the
        // small-spend advice now stands alone in place of the shift advice.
        const Inputs small = synthInputs({synthRollup(AdsPlatform::meta, 10000, 300, 500), synthRollup(AdsPlatform::google, 20000, 100, 90)});
        QCOMPARE(composeRecommendations(small),
                 (QList<Advisory>{{QStringLiteral("Soon"),
                                   QStringLiteral("Google spend is small — either grow it or pause it so it stops muddying the signal."),
                                   ElegantTone::Info}}));
        // Google leads the rate when Meta spends most.
        const Inputs strong = synthInputs({synthRollup(AdsPlatform::meta, 20000, 100, 500), synthRollup(AdsPlatform::google, 1000, 50, 10)});
        // Google's 50 / 1000 is 5% against Meta's 0.5%. The rate sentence comes after the one on
        // spend, hence last().
        QCOMPARE(composeObservations(strong).last(), QStringLiteral("Google is converting the strongest at 5.00% CTR."));
    }

    void recommendationsNeedTwoSpendingPlatforms()
    {
        // LinkedIn spends nothing, which leaves one spending platform and no one to compare it
        // with. Its 300 / 9000 = 3.33% still beats Meta's 1%.
        const Inputs one = synthInputs({synthRollup(AdsPlatform::meta, 100, 1, 50), synthRollup(AdsPlatform::linkedin, 9000, 300, 0)});
        QVERIFY(composeRecommendations(one).isEmpty());
        // A rollup of zero spend still takes part in the observations.
        QCOMPARE(composeObservations(one).last(), QStringLiteral("LinkedIn is converting the strongest at 3.33% CTR."));
        // With no spend in total, the opening line starts from the impressions and no
        // biggest-spend line follows.
        QCOMPARE(composeObservations(synthInputs({synthRollup(AdsPlatform::meta, 4500, 54, 0)})),
                 QStringList{QStringLiteral("4.5K impressions across your ads in this window (1.20% CTR).")});
    }

    void nothingRan_data()
    {
        QTest::addColumn<QList<int>>("statuses"); // -1: none
        QTest::addColumn<QStringList>("observations");
        QTest::newRow("paused and none")
            << QList<int>{int(CampaignStatus::paused), int(CampaignStatus::paused), -1}
            << QStringList{QStringLiteral("You have 3 campaigns on file (2 paused, 1 without status info) — but none of them ran this window.")};
        QTest::newRow("one running") << QList<int>{int(CampaignStatus::active)}
                                     << QStringList{QStringLiteral("You have 1 campaign on file (1 running) — but none of them ran this window.")};
        // The sentence counts statuses, not buckets: a campaign waiting for billing info belongs
        // to the paused bucket, yet it is not reported as paused here, and with nothing else to
        // count there is no sentence.
        QTest::newRow("billing only") << QList<int>{int(CampaignStatus::metaPendingBillingInfo)} << QStringList{};
        QTest::newRow("none at all") << QList<int>{} << QStringList{};
    }
    void nothingRan()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QStringList, observations);
        QList<AdCampaignMetrics> campaigns;
        // The -1 marker is caught before the cast, so it never becomes a CampaignStatus.
        for (int s : statuses) campaigns << synthCampaign(s < 0 ? std::nullopt : std::optional(CampaignStatus(s)));
        const Inputs in = synthInputs({}, campaigns);
        QCOMPARE(composeObservations(in), observations);
        QVERIFY(composeRecommendations(in).isEmpty());
    }

    void numbers()
    {
        // Zero is written without decimals; other rates are fractions turned into percent with
        // two.
        QCOMPARE(pct(0), QStringLiteral("0%"));
        QCOMPARE(pct(0.5), QStringLiteral("50.00%"));
        QCOMPARE(compact(999999), QStringLiteral("1000.0K"));
        QCOMPARE(compact(-5), QStringLiteral("-5"));
        QCOMPARE(compact(2500000), QStringLiteral("2.5M"));
    }

    void oneCurrencyAtATime()
    {
        const QList<PlatformRollup> rollups{synthRollup(AdsPlatform::meta, 10000, 300, 500), synthRollup(AdsPlatform::google, 20000, 100, 400)};
        // Rollups hold no currency, so it is taken from the campaigns. INR beside usd means 500
        // and 400 cannot be added, and both the spend sentences and the advice that compares spend
        // are withheld.
        const Inputs mixed = synthInputs(rollups, {synthCampaign(CampaignStatus::active, QStringLiteral("INR")),
                                                   synthCampaign(CampaignStatus::active, QStringLiteral("usd"))});
        QCOMPARE(composeObservations(mixed), QStringList{QStringLiteral("30.0K impressions across your ads in this window (1.33% CTR).")});
        QVERIFY(composeRecommendations(mixed).isEmpty());
        // "INR" and "inr" are one currency, and a campaign without any does not count as a second
        // one, so the sum of 900 is allowed.
        const Inputs rupees = synthInputs(rollups, {synthCampaign(CampaignStatus::active, QStringLiteral("INR")),
                                                    synthCampaign(CampaignStatus::active, QStringLiteral("inr")), synthCampaign(std::nullopt)});
        QCOMPARE(composeObservations(rupees).first(),
                 QStringLiteral("You spent ₹900 on ads in this window, reaching 30.0K impressions (1.33% CTR)."));
        QCOMPARE(composeObservations(rupees).last(), QStringLiteral("Meta is your biggest spend at ₹500."));
    }
};

MORVANE_TEST(AdsSynthesisTest)
#include "ads_synthesis_tests.moc"
