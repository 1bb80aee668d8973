#include "models/reports/reports_list.h"

#include "utils/json_read.h"

namespace {

namespace jx = json::exact;

// The value as text: the empty text when absent or null, numbers and others in their JSON form.
QString asText(const Json& json, std::string_view key) { return jx::optAsText(json, key).value_or(QString()); }

QList<ReportGroup> groupsOf(const Json* list)
{
    QList<ReportGroup> out;
    if (!list || !list->is_array()) return out;
    for (const Json& entry : *list)
        if (entry.is_object()) out << ReportGroup::fromJson(entry);
    return out;
}

} // namespace

ReportListItem ReportListItem::fromJson(const Json& json)
{
    ReportListItem item;
    item.id = asText(json, "id");
    const std::optional<QString> period = jx::optText(json, "period");
    if (period) {
        const Json text = Json(period->toStdString());
        item.period = ReportDetail::periodFromJson(&text);
    }
    return item;
}

ReportGroup ReportGroup::fromJson(const Json& json)
{
    ReportGroup group;
    group.subjectId = asText(json, "subjectId");
    if (const Json* reports = jx::at(json, "reports"); reports && reports->is_array())
        for (const Json& entry : *reports)
            if (entry.is_object()) group.reports << ReportListItem::fromJson(entry);
    return group;
}

ReportsListResponse ReportsListResponse::fromJson(const Json& json)
{
    ReportsListResponse r;
    const Json* subjectGroups = jx::at(json, "subjectGroups");
    r.subjectGroups = groupsOf(subjectGroups ? subjectGroups : jx::at(json, "groups"));
    r.goalGroups = groupsOf(jx::at(json, "goalGroups"));
    return r;
}

ReportsListResponse ReportsListResponse::fromReply(const Json& body)
{
    if (const Json* data = jx::objectIf(body, "data")) return fromJson(*data);
    if (jx::listIf(body, "groups")) return fromJson(body);
    return {};
}
