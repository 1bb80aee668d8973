#include "services/reports_service.h"

#include "services/record_fetch.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<ReportDetail> ReportsService::getReport(QString id)
{
    const QDateTime now = m_clock->now();
    try {
        const QString path = record_fetch::path("/reports/", id);
        const Json body = co_await record_fetch::get(*m_http, path);
        if (const Json* bodyId = json::findExact(body, "id"); bodyId && bodyId->is_string()) co_return ReportDetail::fromJson(body, now);
        if (const Json* data = json::findExact(body, "data"); data && data->is_object()) co_return ReportDetail::fromJson(*data, now);
        throw ReportFormatError("Unexpected /reports/:id response shape");
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ReportsService] getReport(") + id + QStringLiteral(") failed: ")
                                         + record_fetch::describe(e);
        throw;
    }
}

QCoro::Task<ReportsListResponse> ReportsService::list()
{
    try {
        const Json body = co_await record_fetch::get(*m_http, QStringLiteral("/reports"));
        co_return ReportsListResponse::fromReply(body);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ReportsService] list failed: ") + record_fetch::describe(e);
        throw;
    }
}

QCoro::Task<SpecialReportsListResponse> ReportsService::listSpecial(std::optional<QString> capability)
{
    const QDateTime now = m_clock->now();
    try {
        QList<QPair<QString, QString>> query;
        if (capability) query.append({QStringLiteral("capability"), *capability});
        const Json body = co_await record_fetch::get(*m_http, QStringLiteral("/reports/special"), std::move(query));
        co_return SpecialReportsListResponse::fromReply(body, now);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ReportsService] listSpecial failed: ") + record_fetch::describe(e);
        throw;
    }
}

QCoro::Task<std::optional<QString>> ReportsService::getLatestReportIdForSubject(QString subjectId)
{
    try {
        const ReportsListResponse reports = co_await list();
        for (const ReportGroup& group : reports.groups()) {
            if (group.subjectId != subjectId) continue;
            if (group.reports.isEmpty()) co_return std::nullopt;
            for (const ReportListItem& report : group.reports)
                if (report.period == ReportPeriod::weekly) co_return report.id;
            co_return group.reports.first().id;
        }
        co_return std::nullopt;
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ReportsService] getLatestReportIdForSubject failed: ") + record_fetch::describe(e);
        co_return std::nullopt;
    }
}
