/*
 * Turns a campaign's figures and status, a platform's daily rows and a rejection into the texts
 * and chart numbers that a page can show as they are. The functions hold no state, so the same
 * input gives the same output and they can be called in any order. The sentence about a campaign
 * prefers its figures, then a specific status, then the status bucket, then a general line. For
 * the chart, the daily rows are first summed to one value per date, and the scale is worked out
 * from plain values.
 */
#include "features/ads/pages/ad_detail_rules.h"

#include "features/ads/pages/ads_synthesis.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace AdDetailRules {

QString formatPct(double percent)
{
    // Only an exact zero takes the short form; a tiny rate such as 0.004 is still written with
    // decimals, as "0.00%".
    if (percent == 0.0) return QStringLiteral("0%");
    return QString::number(percent, 'f', 2) + QLatin1Char('%');
}

QString describe(const AdCampaignMetrics& c, const QString& p)
{
    // Any impressions win over the status, so a paused campaign that delivered is described by its
    // numbers. Clicks and spend are added only when above zero, and the full stop comes last
    // because either part may be absent.
    const AdMetrics& m = c.metrics;
    if (m.impressions != 0) {
        QString out = QStringLiteral("Reached ") + AdsSynthesis::compact(m.impressions) + QStringLiteral(" people on ") + p;
        if (m.clicks > 0)
            out += QStringLiteral(", drew ") + AdsSynthesis::compact(m.clicks) + QStringLiteral(" clicks (") + formatPct(m.ctr) + QStringLiteral(" CTR)");
        if (m.spend > 0) out += QStringLiteral(" and cost ") + formatMoney(m.spend, false, m.currency);
        return out + QLatin1Char('.');
    }
    // These statuses have a more exact explanation than their bucket, so they are tried first. The
    // others leave through the default and are told by bucket below.
    if (c.status) {
        switch (*c.status) {
        case CampaignStatus::metaPendingBillingInfo:
            return p + QStringLiteral(" paused this — billing info is missing. Update the card on file in ") + p
                   + QStringLiteral(" Ads Manager and it'll resume.");
        case CampaignStatus::metaCampaignPaused:
            return QStringLiteral("Parent campaign is paused on ") + p
                   + QStringLiteral(". This sub-row is fine — it'll start running again when the parent resumes.");
        case CampaignStatus::metaPreapproved:
            return p + QStringLiteral(" approved this but it hasn't started running yet. Numbers will start showing once it goes live.");
        case CampaignStatus::metaInProcess:
            return QStringLiteral("Still spinning up on ") + p + QStringLiteral(". Give it a few hours — it'll start serving once setup completes.");
        case CampaignStatus::metaWithIssues:
            return p + QStringLiteral(" flagged a policy issue. Fix it in Ads Manager before it can keep running.");
        case CampaignStatus::linkedInCompleted:
            return QStringLiteral("Finished its run on ") + p + QStringLiteral(" — wound down on schedule, no further spend expected.");
        case CampaignStatus::linkedInCanceled:
            return QStringLiteral("Cancelled on ") + p + QStringLiteral(" before completion. The numbers below are what it managed before being killed.");
        default: break;
        }
    }
    // Without a status the bucket is taken as other, which leads to the general sentence at the
    // end.
    switch (c.status ? c.statusBucket() : CampaignStatusBucket::other) {
    case CampaignStatusBucket::paused:
        return QStringLiteral("This campaign is paused on ") + p + QStringLiteral(" — nothing reached anyone in the current window. Resume it from ")
               + p + QStringLiteral(" Ads Manager when you're ready.");
    case CampaignStatusBucket::draft: return QStringLiteral("This is still a draft on ") + p + QStringLiteral(". Nothing is reaching anyone yet.");
    case CampaignStatusBucket::archived:
    case CampaignStatusBucket::deleted:
        return QStringLiteral("This campaign is archived on ") + p + QStringLiteral(". Numbers below are whatever ran before it was put away.");
    case CampaignStatusBucket::inReview:
        return p + QStringLiteral(" is still reviewing this campaign. It hasn't started spending yet — once approved, I'll start summarising it here.");
    case CampaignStatusBucket::rejected:
        return p + QStringLiteral(" rejected this campaign. You'll need to fix the policy issue in ") + p
               + QStringLiteral(" Ads Manager and resubmit before it can run.");
    case CampaignStatusBucket::active:
        return QStringLiteral("Active on ") + p
               + QStringLiteral(", but no impressions yet in the current window. Either it just went live, the audience hasn't been reached yet, or the numbers haven't synced.");
    case CampaignStatusBucket::other: break;
    }
    return p + QStringLiteral(" hasn't reported any impressions for this campaign in the current window. Either it's brand-new, paused, or the numbers haven't synced yet.");
}

QList<QPair<QString, qint64>> dailyTrend(const QList<AdDailyMetric>& daily, const QString& platformWire)
{
    // A date seen for the first time starts at 0, so two rows of 100 and 50 for 2025-03-07 give
    // one entry of 150. Dates without a row get no entry, and rows count only when their platform
    // text matches exactly.
    QMap<QString, qint64> sums; // ordered by the date text
    for (const AdDailyMetric& row : daily)
        if (row.platform == platformWire) sums[row.date] += row.impressions;
    QList<QPair<QString, qint64>> out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) out.append({it.key(), it.value()});
    return out;
}

SparklineScale sparklineScale(const QList<qint64>& values)
{
    qint64 m = 0;
    for (qint64 v : values) m = std::max(m, v);
    SparklineScale s;
    s.yMax = m > 0 ? 1.1 * static_cast<double>(m) : 1.0;
    s.interval = m > 0 ? static_cast<double>(m) / 3.0 : 1.0;
    // Keeps the bottom labels to about five: 14 values give 14 / 5 = 2.8, rounded up to 3, so
    // positions 0, 3, 6, 9 and 12 are labelled. The lower bound of 1 matters for an empty list,
    // where the step would be 0.
    s.labelStep = std::max(1, static_cast<int>(std::ceil(static_cast<double>(values.size()) / 5.0)));
    return s;
}

QString sparklineLabel(const QString& date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() >= 3) return parts.at(1) + QLatin1Char('/') + parts.at(2);
    return date;
}

QString sparklineTooltip(const QString& date, qint64 value)
{
    return date + QLatin1Char('\n') + AdsSynthesis::compact(value);
}

QString rejectionHoverText(const AdRejection& r)
{
    if (r.suggestedAction) return r.plainEnglish + QStringLiteral("\n\nTry: ") + *r.suggestedAction;
    return r.plainEnglish;
}

QString rejectionCodeLine(const AdRejection& r)
{
    return QStringLiteral("Platform code: ") + r.platformReason;
}

} // namespace AdDetailRules
