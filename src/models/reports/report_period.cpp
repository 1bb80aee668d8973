/*
 * Maps report periods and kinds to their names, and text back to a period, so that each period's
 * name reads back as the same period.
 */
#include "models/reports/report_period.h"

QString reportPeriodName(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::daily: return QStringLiteral("daily");
    case ReportPeriod::weekly: return QStringLiteral("weekly");
    case ReportPeriod::monthly: return QStringLiteral("monthly");
    case ReportPeriod::lifetime: return QStringLiteral("lifetime");
    // Without a default label, a compiler can warn when a new member has no case; unknown leaves
    // the switch for the return below.
    case ReportPeriod::unknown: break;
    }
    return QStringLiteral("unknown");
}

QString reportKindName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::subject: return QStringLiteral("subject");
    case ReportKind::goal: return QStringLiteral("goal");
    case ReportKind::unknown: break;
    }
    return QStringLiteral("unknown");
}

ReportPeriod reportPeriodOfText(const QString& text)
{
    // Only case is folded and blanks are kept: "Weekly" gives weekly, " weekly" gives unknown.
    const QString p = text.toLower();
    if (p == QLatin1String("daily")) return ReportPeriod::daily;
    if (p == QLatin1String("weekly")) return ReportPeriod::weekly;
    if (p == QLatin1String("monthly")) return ReportPeriod::monthly;
    if (p == QLatin1String("lifetime")) return ReportPeriod::lifetime;
    return ReportPeriod::unknown;
}
