/*
 * Turns one campaign's raw values into the words, tones and flags of its table row. The functions
 * keep no state and do not call each other, so they can be asked in whatever order a row needs
 * them. Absent values arrive as empty optionals and are settled here with a dash, a neutral text
 * or an empty string. The texts are fixed English and do not follow the user's locale.
 */
#include "features/ads/pages/ads_row_texts.h"

#include "features/ads/pages/ad_detail_rules.h"

#include <QDateTime>
#include <QLocale>

namespace AdsRowTexts {

QString formatCreated(const std::optional<QString>& createdAt)
{
    if (!createdAt || createdAt->isEmpty()) return QStringLiteral("—");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // This parse also accepts a bare date and reads it as local midnight, so the test for "T"
    // matters: without it, "2024-05-01" east of Greenwich would turn into April 30 in UTC. With a
    // time, "2024-05-01T23:30:00-02:00" is 01:30 UTC the next day and shows as "May 2, 2024".
    const QDateTime zoned = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (zoned.isValid() && (createdAt->contains(QLatin1Char('T'))))
        return english.toString(zoned.toUTC().date(), QStringLiteral("MMM d, yyyy"));
    const QDate date = QDate::fromString(*createdAt, Qt::ISODate);
    if (date.isValid()) return english.toString(date, QStringLiteral("MMM d, yyyy"));
    return QStringLiteral("—");
}

ElegantTone::Value ctrTone(double ctrPercent)
{
    // The argument is in percent, the limits are fractions. 2.5 becomes 0.025 and is still a
    // success; 0.5 becomes 0.005, which is not above the limit, and so is a warning.
    const double r = ctrPercent / 100.0;
    if (r >= 0.025) return ElegantTone::Success;
    if (r > 0.005) return ElegantTone::Neutral;
    return ElegantTone::Warning;
}

QString statusLabel(CampaignStatus status)
{
    switch (status) {
    case CampaignStatus::active: return QStringLiteral("Running");
    case CampaignStatus::paused: return QStringLiteral("Paused");
    case CampaignStatus::draft: return QStringLiteral("Draft");
    case CampaignStatus::archived: return QStringLiteral("Archived");
    case CampaignStatus::inReview: return QStringLiteral("In review");
    case CampaignStatus::rejected: return QStringLiteral("Rejected");
    case CampaignStatus::deleted: return QStringLiteral("Deleted");
    case CampaignStatus::other: return QStringLiteral("Unknown");
    case CampaignStatus::metaPendingBillingInfo: return QStringLiteral("Billing info missing");
    case CampaignStatus::metaCampaignPaused: return QStringLiteral("Parent campaign paused");
    case CampaignStatus::metaAdSetPaused: return QStringLiteral("Parent audience paused");
    case CampaignStatus::metaInProcess: return QStringLiteral("Spinning up");
    case CampaignStatus::metaPreapproved: return QStringLiteral("Approved, not yet running");
    case CampaignStatus::metaWithIssues: return QStringLiteral("Policy issue");
    case CampaignStatus::linkedInCompleted: return QStringLiteral("Completed");
    case CampaignStatus::linkedInCanceled: return QStringLiteral("Cancelled");
    case CampaignStatus::linkedInPendingDeletion: return QStringLiteral("Pending deletion");
    }
    // Reached only by a value that is none of the enumerators above. The switch has no default, so
    // compilers that check enum coverage can point out a status added without a label.
    return {};
}

ElegantTone::Value statusTone(CampaignStatusBucket bucket)
{
    switch (bucket) {
    case CampaignStatusBucket::active: return ElegantTone::Success;
    case CampaignStatusBucket::inReview: return ElegantTone::Warning;
    case CampaignStatusBucket::rejected: return ElegantTone::Critical;
    // Every other bucket shares the neutral tone, and so will a bucket added later until it gets
    // its own case.
    default: return ElegantTone::Neutral;
    }
}

bool isDormant(const AdCampaignMetrics& c)
{
    const CampaignStatusBucket bucket = c.statusBucket();
    // The bucket counts only when the campaign has a status; one without a status is not taken as
    // running.
    const bool running = c.status && (bucket == CampaignStatusBucket::active || bucket == CampaignStatusBucket::inReview);
    // One positive figure is enough to keep the numbers visible: a paused campaign with no
    // impressions or clicks but a spend of 3.20 is not dormant. Written as !(x > 0), the test also
    // counts a NaN spend as no delivery.
    return !(c.metrics.impressions > 0) && !(c.metrics.clicks > 0) && !(c.metrics.spend > 0) && !running;
}

QString lockTooltip(const std::optional<QString>& reason, const QString& platform)
{
    // An empty reason counts as none. The platform names below are compared case-sensitively, and
    // one that matches none of them goes into the last sentence as given.
    if (reason && !reason->isEmpty()) return *reason;
    if (platform == QLatin1String("meta"))
        return QStringLiteral("Meta isn't accepting edits on this ad account right now. Open Business Manager → Account Settings to check.");
    if (platform == QLatin1String("google"))
        return QStringLiteral("Google has this Ads account in a non-editable state. Open Google Ads → Tools → Account Status to check.");
    if (platform == QLatin1String("linkedin"))
        return QStringLiteral("LinkedIn has this ad account in a non-editable state. Open Campaign Manager to check.");
    return QStringLiteral("The ad account is in a non-editable state on ") + platform + QStringLiteral(".");
}

QVariantMap rejectionTexts(const AdRejection& r)
{
    // All five keys are present even without a suggested action, so the reader of the map never
    // meets an undefined entry.
    return {{QStringLiteral("hover"), AdDetailRules::rejectionHoverText(r)},
            {QStringLiteral("title"), AdDetailRules::rejectionTitle()},
            {QStringLiteral("reason"), r.plainEnglish},
            {QStringLiteral("action"), r.suggestedAction.value_or(QString())},
            {QStringLiteral("code"), AdDetailRules::rejectionCodeLine(r)}};
}

} // namespace AdsRowTexts
