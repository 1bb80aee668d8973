#include "models/reports/special_reports_list.h"

#include "models/reports/report_json_rules.h"

namespace {

namespace rj = report_json;

SpecialReportStatus specialStatusOf(const std::optional<QString>& text)
{
    const QString s = text.value_or(QString()).toUpper();
    if (s == QLatin1String("PENDING")) return SpecialReportStatus::pending;
    if (s == QLatin1String("PROCESSING") || s == QLatin1String("RUNNING")) return SpecialReportStatus::processing;
    if (s == QLatin1String("COMPLETED")) return SpecialReportStatus::completed;
    if (s == QLatin1String("FAILED")) return SpecialReportStatus::failed;
    return SpecialReportStatus::unknown;
}

} // namespace

SpecialReportItem SpecialReportItem::fromJson(const Json& json, const QDateTime& now)
{
    SpecialReportItem item;
    item.id = rj::textOrNull(json, "id").value_or(QString());
    item.capabilityLabel = rj::textOrNull(json, "capabilityLabel").value_or(QString());
    item.title = rj::textOrNull(json, "title").value_or(QString());
    item.subtitle = rj::textOrNull(json, "subtitle");
    item.status = specialStatusOf(rj::textOrNull(json, "status"));
    item.generatedAt = rj::parseDate(json, "generatedAt").value_or(now);
    item.detailRoute = rj::textOrNull(json, "detailRoute").value_or(QString());
    return item;
}

SpecialReportsListResponse SpecialReportsListResponse::fromJson(const Json& json, const QDateTime& now)
{
    return {rj::records<SpecialReportItem>(json, "rows", [&now](const Json& row) { return SpecialReportItem::fromJson(row, now); })};
}

SpecialReportsListResponse SpecialReportsListResponse::fromReply(const Json& body, const QDateTime& now)
{
    if (rj::jx::listIf(body, "rows")) return fromJson(body, now);
    if (const Json* data = rj::jx::objectIf(body, "data")) return fromJson(*data, now);
    return {};
}
