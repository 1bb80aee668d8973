#include "services/reports_service.h"

#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<ReportDetail> ReportsService::getReport(QString id)
{
    try {
        const QString path = record_fetch::path("/reports/", id);
        const Json body = co_await record_fetch::get(path);
        if (const Json* bodyId = json::findExact(body, "id"); bodyId && bodyId->is_string()) co_return ReportDetail::fromJson(body);
        if (const Json* data = json::findExact(body, "data"); data && data->is_object()) co_return ReportDetail::fromJson(*data);
        throw ReportFormatError("Unexpected /reports/:id response shape");
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ReportsService] getReport(") + id + QStringLiteral(") failed: ")
                                         + record_fetch::describe(e);
        throw;
    }
}
