/*
 * Builds the header of one report from its JSON object, converting id and title from whatever kind
 * they have, while anchorSubjectName and periodLabel must be text or null.
 */
#include "models/report_detail.h"

#include "utils/json_read.h"

ReportPeriod ReportDetail::periodFromJson(const Json* value)
{
    // A period of another kind, such as the number 7, becomes unknown and does not fail the read,
    // unlike the keys read with optText.
    if (!value || !value->is_string()) return ReportPeriod::unknown;
    const QString p = json::toText(*value).toLower();
    if (p == QLatin1String("daily")) return ReportPeriod::daily;
    if (p == QLatin1String("weekly")) return ReportPeriod::weekly;
    if (p == QLatin1String("monthly")) return ReportPeriod::monthly;
    if (p == QLatin1String("lifetime")) return ReportPeriod::lifetime;
    return ReportPeriod::unknown;
}

ReportDetail ReportDetail::fromJson(const Json& json)
{
    namespace jx = json::exact;
    ReportDetail r;
    if (const Json* id = jx::at(json, "id")) r.id = json::toText(*id);
    if (const Json* title = jx::at(json, "title")) r.title = json::toText(*title);
    r.anchorSubjectName = jx::optText(json, "anchorSubjectName");
    r.period = periodFromJson(jx::at(json, "period"));
    r.periodLabel = jx::optText(json, "periodLabel");
    return r;
}
