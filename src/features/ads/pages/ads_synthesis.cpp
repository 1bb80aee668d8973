/*
 * Composes the sentences and advisories from one set of inputs, which Inputs::of fills from the
 * view model. Both composers first ask windowCurrency whether amounts can be compared, then take
 * the platform figures from synthesisRollups in a fixed order and rank copies of them by spend or
 * CTR. Observations describe the window's delivery or, when there was none, the campaigns on file
 * by status. Nothing is kept between calls, so equal inputs give equal texts.
 */
#include "features/ads/pages/ads_synthesis.h"

#include <algorithm>

namespace AdsSynthesis {

namespace {

// Walks the supported platforms instead of the hash, whose iteration order is not fixed. The
// stable sorts of the callers then settle ties the same way each time. A platform without a rollup
// is left out, and with spendingOnly also one whose spend is not above zero.
QList<PlatformRollup> synthesisRollups(const Inputs& in, bool spendingOnly)
{
    QList<PlatformRollup> out;
    for (AdsPlatform p : supportedAdsPlatforms()) {
        const auto found = in.rollups.constFind(adsPlatformWireName(p));
        if (found == in.rollups.constEnd()) continue;
        if (spendingOnly && !(found->spend > 0)) continue;
        out.append(*found);
    }
    return out;
}

} // namespace

Inputs Inputs::of(const AdsViewModel& vm)
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of Inputs.
    return Inputs{vm.totalSpend(), vm.totalImpressions(), vm.ctr(), vm.rollups(), vm.campaigns()};
}

QString compact(qint64 n)
{
    if (n == 0) return QStringLiteral("0");
    // The unit is chosen before rounding: 999999 is below a million, and 999.999 rounds to
    // "1000.0K". Negative numbers fall under the next test whatever their size, so -25000 is
    // written in full.
    if (n >= 1000000) return QString::number(static_cast<double>(n) / 1000000.0, 'f', 1) + QLatin1Char('M');
    if (n < 1000) return QString::number(n);
    return QString::number(static_cast<double>(n) / 1000.0, 'f', 1) + QLatin1Char('K');
}

QString pct(double fraction)
{
    // "0%" stands for exactly zero; a tiny rate such as 0.00001 is written "0.00%".
    if (fraction == 0.0) return QStringLiteral("0%");
    return QString::number(fraction * 100.0, 'f', 2) + QLatin1Char('%');
}

WindowCurrency windowCurrency(const QList<AdCampaignMetrics>& campaigns)
{
    WindowCurrency out;
    for (const AdCampaignMetrics& c : campaigns) {
        // A campaign that reports no currency has no say: it neither sets the code nor makes the
        // window mixed.
        if (!c.metrics.currency || c.metrics.currency->isEmpty()) continue;
        // Most campaigns carry the code as the first did: no upper-cased copy for those.
        if (out.code && *c.metrics.currency == *out.code) continue;
        // With "usd", "USD", "EUR" the first sets the code to "USD", the second equals it and is
        // skipped, and the third makes the window mixed. The code is cleared then, so a mixed
        // result never carries one.
        const QString code = c.metrics.currency->toUpper();
        if (!out.code) out.code = code;
        else if (*out.code != code) {
            out.mixed = true;
            out.code.reset();
            return out;
        }
    }
    return out;
}

QStringList composeObservations(const Inputs& in)
{
    QStringList out;
    const double s = in.totalSpend;
    const qint64 i = in.totalImpressions;
    const WindowCurrency currency = windowCurrency(in.campaigns);
    // Any spend or impression in the window selects this branch, which returns at its end; the
    // status summary further down is for windows where both totals are zero.
    if (s != 0.0 || i != 0) {
        if (s > 0 && !currency.mixed)
            out << QStringLiteral("You spent ") + formatMoney(s, true, currency.code) + QStringLiteral(" on ads in this window, reaching ")
                       + compact(i) + QStringLiteral(" impressions (") + pct(in.ctr) + QStringLiteral(" CTR).");
        else if (i > 0)
            out << compact(i) + QStringLiteral(" impressions across your ads in this window (") + pct(in.ctr) + QStringLiteral(" CTR).");
        QList<PlatformRollup> r = synthesisRollups(in, false);
        // A ranking needs two platforms, and amounts in one currency.
        if (r.size() >= 2 && !currency.mixed) {
            std::stable_sort(r.begin(), r.end(), [](const PlatformRollup& a, const PlatformRollup& b) { return a.spend > b.spend; });
            const PlatformRollup biggest = r.first();
            out << adsPlatformLabel(biggest.platform) + QStringLiteral(" is your biggest spend at ")
                       + formatMoney(biggest.spend, true, currency.code) + QLatin1Char('.');
            // Copied from the list already sorted by spend, so equal CTRs leave the bigger spender
            // first. With 500 spent on one platform and 200 on another, both at 2%, the first
            // leads both lists and the line about the strongest rate is dropped.
            QList<PlatformRollup> byRate = r;
            std::stable_sort(byRate.begin(), byRate.end(), [](const PlatformRollup& a, const PlatformRollup& b) { return a.ctr() > b.ctr(); });
            const PlatformRollup strongest = byRate.first();
            if (strongest.platform != biggest.platform && strongest.ctr() > 0)
                out << adsPlatformLabel(strongest.platform) + QStringLiteral(" is converting the strongest at ") + pct(strongest.ctr())
                           + QStringLiteral(" CTR.");
        }
        return out;
    }
    if (in.campaigns.isEmpty()) return out;
    QHash<CampaignStatus, int> counts;
    int withoutStatus = 0;
    for (const AdCampaignMetrics& c : in.campaigns) {
        if (c.status) ++counts[*c.status];
        else ++withoutStatus;
    }
    // The order of this list is the order of the words in the sentence. A status that is not in it
    // gets no words of its own, though its campaigns still count in the total below.
    const QList<QPair<CampaignStatus, const char*>> words{
        {CampaignStatus::active, "running"}, {CampaignStatus::paused, "paused"},     {CampaignStatus::draft, "draft"},
        {CampaignStatus::inReview, "in review"}, {CampaignStatus::rejected, "rejected"}, {CampaignStatus::archived, "archived"},
    };
    QStringList parts;
    for (const auto& [status, word] : words)
        if (const int k = counts.value(status); k > 0) parts << QString::number(k) + QLatin1Char(' ') + QString::fromLatin1(word);
    if (withoutStatus > 0) parts << QString::number(withoutStatus) + QStringLiteral(" without status info");
    // Without a single countable word there is no sentence, rather than one with empty
    // parentheses.
    if (parts.isEmpty()) return out;
    const auto n = in.campaigns.size();
    out << QStringLiteral("You have ") + QString::number(n) + (n == 1 ? QStringLiteral(" campaign") : QStringLiteral(" campaigns"))
               + QStringLiteral(" on file (") + parts.join(QStringLiteral(", ")) + QStringLiteral(") — but none of them ran this window.");
    return out;
}

QList<Advisory> composeRecommendations(const Inputs& in)
{
    QList<Advisory> out;
    if (windowCurrency(in.campaigns).mixed) return out;
    // Platforms without spend are left out here, so an idle one cannot be ranked as the worst.
    const QList<PlatformRollup> r = synthesisRollups(in, true);
    if (r.size() < 2) return out;
    QList<PlatformRollup> byRate = r;
    std::stable_sort(byRate.begin(), byRate.end(), [](const PlatformRollup& a, const PlatformRollup& b) { return a.ctr() > b.ctr(); });
    const PlatformRollup& best = byRate.first();
    const PlatformRollup& worst = byRate.last();
    // With the best CTR at 3%, a worst of 1.2% on a spend of 250 is below 1.5% and gets the
    // advice; at exactly 1.5% it does not. The spend must exceed 100, while the loop below takes
    // those under 100, so no platform is told both to give up budget and that its spend is small.
    if (best.ctr() > 0 && worst.ctr() < best.ctr() / 2 && worst.spend > 100) {
        const QString b = adsPlatformLabel(best.platform);
        const QString w = adsPlatformLabel(worst.platform);
        out << Advisory{QStringLiteral("This week"),
                        QStringLiteral("Shift some ") + w + QStringLiteral(" budget to ") + b + QStringLiteral(" — ") + b
                            + QStringLiteral("'s CTR is more than double ") + w + QStringLiteral("'s right now."),
                        ElegantTone::Warning};
    }
    // Goes through the platforms in their fixed order, not by CTR, after the budget shift, which
    // stays first in the list.
    for (const PlatformRollup& p : r)
        if (p.spend < 100)
            out << Advisory{QStringLiteral("Soon"),
                            adsPlatformLabel(p.platform)
                                + QStringLiteral(" spend is small — either grow it or pause it so it stops muddying the signal."),
                            ElegantTone::Info};
    return out;
}

} // namespace AdsSynthesis
