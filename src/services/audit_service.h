#pragma once

#include "models/audit_report.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

class DioClient;

// The social-media audits of the main API ("/sm-audit"). Holds no state: each page makes its
// own. No call throws: every failure writes one "[AuditService] ..." console line and gives the
// neutral result each names. A reply succeeds when it is an envelope whose "status" is
// "success" or "ok". Reads take the time that stands in for a missing date.
class AuditService {
public:
    // Sends through http, which must outlive the service.
    explicit AuditService(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/sm-audit/latest": the report under "data", none when "data" is null or on failure.
    QCoro::Task<std::optional<AuditReport>> getLatestReport(QDateTime now);
    // GET "/sm-audit/reports?page=1&limit=10": "data" as a list in the server's order (null is
    // empty); one malformed element, another status or any failure gives the empty list.
    QCoro::Task<QList<AuditReport>> getReports(QDateTime now);
    // GET "/sm-audit/reports/<id>": the report under "data" (which must be a map), else none.
    QCoro::Task<std::optional<AuditReport>> getReportDetail(QString reportId, QDateTime now);

    // The same read, telling a missing report from a failed read: a 404, or an
    // envelope without a readable report, is notFound; a failure of the network or the server,
    // or a body that is no JSON object, is failed.
    enum class DetailOutcome { found, notFound, failed };
    struct DetailRead {
        DetailOutcome outcome = DetailOutcome::failed;
        std::optional<AuditReport> report; // set for found
    };
    QCoro::Task<DetailRead> readReportDetail(QString reportId, QDateTime now);

    // POST "/sm-audit" with {"userIds", "startDate", "endDate" ("yyyy-MM-dd"),
    // "includeCompetitors"} and "competitorUserIds" only when given (an empty list as []).
    // Success is a success envelope; an empty body is not. On an HTTP error the message is the
    // error body's text "message", else (and on any other failure) "Failed to start audit".
    QCoro::Task<AuditTriggerResult> triggerAudit(QStringList userIds, QString startDate, QString endDate,
                                                 bool includeCompetitors,
                                                 std::optional<QStringList> competitorUserIds = std::nullopt);
    // GET "/sm-audit/reports/<id>/pdf": "data"."signedUrl", none when absent or on failure.
    QCoro::Task<std::optional<QString>> getPdfUrl(QString reportId);

    // The trigger's request body, in its fixed key order.
    static Json triggerBody(const QStringList& userIds, const QString& startDate, const QString& endDate,
                            bool includeCompetitors, const std::optional<QStringList>& competitorUserIds);

private:
    DioClient& m_http;
};
