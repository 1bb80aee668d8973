/*
 * Reads the reply for the reports list into typed rows and groups. fromReply finds the object to
 * read, fromJson fills the four lists from it, and each list element goes to the reader of its row
 * or group, which reads nested slots, regions and items in turn. The readers share no state, and a
 * json::TypeError from a key that must be text or null is not caught here.
 */
#include "models/reports/reports_list.h"

#include "models/reports/report_json_rules.h"

namespace {

namespace rj = report_json;

std::optional<ReportSlot> reportSlotAt(const Json& json, std::string_view key)
{
    // An empty object still gives a slot, with empty id and summary; a missing key gives none.
    return rj::section<ReportSlot>(json, key, ReportSlot::fromJson);
}

} // namespace

ReportPeriod reportListPeriod(const Json& obj)
{
    const std::optional<QString> period = rj::textOrNull(obj, "period");
    return period ? reportPeriodOfText(*period) : ReportPeriod::unknown;
}

ReportKind reportListKind(const Json& obj)
{
    // A missing kind becomes empty text and so unknown, where ReportDetail::fromJson takes it as
    // subject.
    const QString kind = rj::textOrNull(obj, "kind").value_or(QString()).toLower();
    if (kind == QLatin1String("subject")) return ReportKind::subject;
    if (kind == QLatin1String("goal")) return ReportKind::goal;
    return ReportKind::unknown;
}

SubjectRegion SubjectRegion::fromJson(const Json& json)
{
    return {rj::textOrNull(json, "state"), rj::textOrNull(json, "district")};
}

ReportSlot ReportSlot::fromJson(const Json& json) { return {rj::asText(json, "id"), rj::asText(json, "summary")}; }

SubjectReportRow SubjectReportRow::fromJson(const Json& json)
{
    SubjectReportRow row;
    row.subjectId = rj::asText(json, "subjectId");
    row.subjectName = rj::asText(json, "subjectName");
    row.subjectCategory = rj::asText(json, "subjectCategory");
    row.region = rj::section<SubjectRegion>(json, "region", SubjectRegion::fromJson);
    row.yesterday = reportSlotAt(json, "yesterday");
    row.lastWeek = reportSlotAt(json, "lastWeek");
    row.lastMonth = reportSlotAt(json, "lastMonth");
    // The number 3.9 gives 3, but the text "3" gives 0.
    row.olderCount = rj::numberPart(json, "olderCount");
    return row;
}

GoalReportRow GoalReportRow::fromJson(const Json& json)
{
    GoalReportRow row;
    row.goalId = rj::asText(json, "goalId");
    row.goalName = rj::asText(json, "goalName");
    row.anchorSubjectName = rj::asText(json, "anchorSubjectName");
    row.yesterday = reportSlotAt(json, "yesterday");
    row.lastWeek = reportSlotAt(json, "lastWeek");
    row.lastMonth = reportSlotAt(json, "lastMonth");
    row.olderCount = rj::numberPart(json, "olderCount");
    return row;
}

ReportListItem ReportListItem::fromJson(const Json& json) { return {rj::asText(json, "id"), reportListPeriod(json)}; }

ReportGroup ReportGroup::fromJson(const Json& json)
{
    return {rj::asText(json, "subjectId"), rj::records<ReportListItem>(json, "reports", ReportListItem::fromJson)};
}

ReportsListResponse ReportsListResponse::fromJson(const Json& json)
{
    ReportsListResponse r;
    r.subjects = rj::records<SubjectReportRow>(json, "subjects", SubjectReportRow::fromJson);
    r.goals = rj::records<GoalReportRow>(json, "goals", GoalReportRow::fromJson);
    // The key is chosen by presence, not content: an empty "subjectGroups" list wins over a filled
    // "groups".
    r.subjectGroups = rj::records<ReportGroup>(json, rj::jx::at(json, "subjectGroups") ? "subjectGroups" : "groups",
                                               ReportGroup::fromJson);
    r.goalGroups = rj::records<ReportGroup>(json, "goalGroups", ReportGroup::fromJson);
    return r;
}

ReportsListResponse ReportsListResponse::fromReply(const Json& body)
{
    // A data object is taken even when it holds no lists, and a "groups" list beside it is then
    // ignored. If data is a list or text, the flat body is tried instead.
    if (const Json* data = rj::jx::objectIf(body, "data")) return fromJson(*data);
    if (rj::jx::listIf(body, "groups")) return fromJson(body);
    // A flat body with "subjects" but no "groups" list ends here, so its subjects are not read.
    return {};
}
