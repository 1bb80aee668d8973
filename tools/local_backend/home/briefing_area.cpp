// What the dashboard's briefing reads besides the cards: the period activity reports of an
// expanded row (yesterday ready with bullets, last week missing for a subject and a paragraph
// for a module, last month not compiled yet). The reports grouped by subject, which a goal row
// looks up to open its anchor subject's latest report, are the reports area's.

#include "backend_area.h"
#include "demo_dates.h"

namespace {

loopback::Reply activityReport(const loopback::Request& request)
{
    const QString window = request.queryValue(QStringLiteral("window"));
    const bool forSubject = !request.queryValue(QStringLiteral("subjectId")).isEmpty();
    if (window == QLatin1String("yesterday"))
        return loopback::Reply::json(200, forSubject ? R"({"status":"success","data":{"window":"yesterday","status":"ready","scope":"subject",
            "subjectName":"Corvessa Central","title":"Yesterday at Corvessa Central","generatedAt":"2026-03-04T05:30:00Z",
            "content":"• Two overdue tasks were closed before noon\n\n• The venue call moved to Friday\n• One task is blocked on the price list"}})"
                                                     : R"({"status":"success","data":{"window":"yesterday","status":"ready","scope":"module",
            "title":"","generatedAt":"2026-03-04T05:30:00Z",
            "content":"• 14 messages came in, 11 answered by your drafts\n• Harbour Events asked twice about invoice 1042\n• Nothing urgent was left overnight"}})");
    if (window == QLatin1String("last_week")) {
        if (forSubject) return loopback::Reply::json(404, R"({"message":"No report for this subject and window."})");
        return loopback::Reply::json(200, R"({"status":"success","data":{"window":"last_week","status":"ready","scope":"global",
            "generatedAt":"2026-03-02T06:00:00Z",
            "content":"A steady week: replies went out within two hours on average, and the spring launch kept most of the attention."}})");
    }
    if (window == QLatin1String("last_month"))
        return loopback::Reply::json(200, R"({"status":"success","data":{"window":"last_month","status":"empty","scope":"module"}})");
    return loopback::Reply::json(400, R"({"message":"Unknown window."})");
}

} // namespace

void buildBriefingArea(BackendArea& area)
{
    // Every date it serves moves with the demo's day.
    area.get(QStringLiteral("/memory/activity-report"),
             [](const BackendArea::Call& call) { return *demo_dates::shiftAll(activityReport(call.request)); });
}

LOCAL_BACKEND_AREA(briefing, 160, buildBriefingArea)
