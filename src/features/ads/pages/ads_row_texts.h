#pragma once

// What a campaign's row in the ads table shows: its creation day, status chip, lock hover text,
// rejection mark and the tones of its chips and CTR. The page's controller and the table's rows
// model both read them.

#include "features/ads/records/ads_analytics.h"
#include "theme/ui/kit_enums.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace AdsRowTexts {

// The UTC date of a zoned time, "MMM d, yyyy"; a date as written otherwise; "—" for text that is
// no date.
QString formatCreated(const std::optional<QString>& createdAt);
// Success from 2.5 percent, neutral above 0.5, else warning.
ElegantTone::Value ctrTone(double ctrPercent);
QString statusLabel(CampaignStatus status);
ElegantTone::Value statusTone(CampaignStatusBucket bucket);
// No delivery and neither running nor in review: its figures show as dashes.
bool isDormant(const AdCampaignMetrics& campaign);
// The account's own reason, else where to look on the platform.
QString lockTooltip(const std::optional<QString>& reason, const QString& platform);
// "hover", "title", "reason", "action" (empty without one) and "code".
QVariantMap rejectionTexts(const AdRejection& rejection);

} // namespace AdsRowTexts
