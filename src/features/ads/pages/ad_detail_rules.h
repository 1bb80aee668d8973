#pragma once

// The pure rules of one campaign's page and the rejection mark: the sentence that reads the
// campaign's numbers, the platform's daily trend and the sparkline's scale and labels, and the
// texts of a rejection.

#include "features/ads/records/ads_analytics.h"

#include <QList>
#include <QPair>
#include <QString>

namespace AdDetailRules {

// "0%" for exactly 0, else two decimals and "%" (a CTR given in percent: 2.371 gives 2.37%).
QString formatPct(double percent);
// What the assistant sees in the campaign's numbers; platformLabel is <P> ("Meta").
QString describe(const AdCampaignMetrics& campaign, const QString& platformLabel);

// The platform's daily impressions summed per date, dates ascending as text.
QList<QPair<QString, qint64>> dailyTrend(const QList<AdDailyMetric>& daily, const QString& platformWire);

struct SparklineScale {
    double yMax = 1.0;     // 1.1 x the largest value, 1 when it is 0
    double interval = 1.0; // grid lines and left labels: a third of the largest value, 1 when it is 0
    int labelStep = 1;     // a bottom label every this many positions
};
SparklineScale sparklineScale(const QList<qint64>& values);
// "03/07" of "2025-03-07"; a date without two "-" as written.
QString sparklineLabel(const QString& date);
// The touch tooltip: the date, a line break and the compact count.
QString sparklineTooltip(const QString& date, qint64 value);

// The mark's hover text: the plain reason, then two line breaks and "Try: " and the action.
QString rejectionHoverText(const AdRejection& rejection);
inline QString rejectionTitle() { return QStringLiteral("Heads up — there's an issue"); }
// "Platform code: " and the platform's code (possibly nothing after it).
QString rejectionCodeLine(const AdRejection& rejection);

} // namespace AdDetailRules
