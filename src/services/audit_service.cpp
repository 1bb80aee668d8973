/*
 * Turns each audit call into one HTTP request and reads the reply's envelope inside a try block,
 * so that a thrown failure ends as a logged line and a neutral result. The requests share
 * auditSend, and the reads build theirs with auditGet. The detail read alone tells a missing
 * report from a failed read; getReportDetail wraps it and drops that distinction.
 */
#include "services/audit_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

const QString kAuditFailedToStart = QStringLiteral("Failed to start audit");

void logAuditFailure(const char* what, const QString& error)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[AuditService] ") + QLatin1String(what) + error;
}

// Takes the request by value, so the coroutine frame owns it while the send is pending. The client
// is only referenced and must outlive the task. The reply's status code is dropped here; callers
// judge the body alone.
QCoro::Task<Json> auditSend(DioClient& http, RequestOptions request)
{
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

RequestOptions auditGet(const QString& path)
{
    return RequestOptions::get(DioClient::url(path, MicroserviceHost::api));
}

// Shared by the detail read and the PDF read, which appends its own suffix to the result.
QString auditReportPath(const QString& reportId)
{
    return record_fetch::path("/sm-audit/reports/", reportId);
}

} // namespace

QCoro::Task<std::optional<AuditReport>> AuditService::getLatestReport(QDateTime now)
{
    try {
        auto request = auditSend(m_http, auditGet(QStringLiteral("/sm-audit/latest")));
        const Json body = co_await std::move(request);
        if (!isSuccessEnvelope(body)) co_return std::nullopt;
        const Json* data = json::findExact(body, "data");
        if (!data) co_return std::nullopt;
        co_return AuditReport::fromJson(*data, now);
    } catch (const std::exception& e) {
        logAuditFailure("Failed to fetch latest report: ", record_fetch::describe(e));
        co_return std::nullopt;
    }
}

QCoro::Task<QList<AuditReport>> AuditService::getReports(QDateTime now)
{
    try {
        RequestOptions request = auditGet(QStringLiteral("/sm-audit/reports"));
        request.withQuery(QStringLiteral("page"), QStringLiteral("1")).withQuery(QStringLiteral("limit"), QStringLiteral("10"));
        auto reply = auditSend(m_http, std::move(request));
        const Json body = co_await std::move(reply);
        QList<AuditReport> out;
        if (!isSuccessEnvelope(body)) co_return out;
        const Json* data = json::findExact(body, "data");
        if (!data) co_return out;
        // Iterating a JSON object would walk its values as if they were reports, so the type is
        // checked before the loop.
        if (!data->is_array()) json::exact::fail("data", "a list", *data);
        // An element that cannot be read throws out of the loop and the reports gathered so far
        // are lost with it: if the third of ten is malformed, the result is empty, not two reports
        // long.
        for (const Json& item : *data) out.append(AuditReport::fromJson(item, now));
        co_return out;
    } catch (const std::exception& e) {
        logAuditFailure("Failed to fetch reports: ", record_fetch::describe(e));
        co_return QList<AuditReport>();
    }
}

QCoro::Task<AuditService::DetailRead> AuditService::readReportDetail(QString reportId, QDateTime now)
{
    DetailRead read;
    try {
        auto reply = auditSend(m_http, auditGet(auditReportPath(reportId)));
        const Json body = co_await std::move(reply);
        if (!body.is_object()) {
            // No JSON envelope at all (a cut-off or foreign body): the read failed, the report
            // may well exist.
            logAuditFailure("Failed to fetch report detail: ", QStringLiteral("the reply is no JSON object"));
            read.outcome = DetailOutcome::failed;
            co_return read;
        }
        // A JSON object whose status is not a success is treated like one without "data": the
        // server answered, so the outcome is notFound and not failed.
        const Json* data = isSuccessEnvelope(body) ? json::findExact(body, "data") : nullptr;
        if (!data || !data->is_object()) {
            logAuditFailure("Failed to fetch report detail: ", QStringLiteral("no report in the reply"));
            read.outcome = DetailOutcome::notFound;
            co_return read;
        }
        // The outcome becomes found only after parsing has returned, so found comes with a set
        // report and a throw here leaves the report unset.
        read.report = AuditReport::fromJson(*data, now);
        read.outcome = DetailOutcome::found;
    } catch (const HttpFailure& e) {
        logAuditFailure("Failed to fetch report detail: ", e.message());
        // Only a 404 says that the report does not exist. A 500, or a failure with no status, says
        // nothing about the report and stays failed.
        read.outcome = e.statusCode() == 404 ? DetailOutcome::notFound : DetailOutcome::failed;
    } catch (const json::TypeError& e) {
        logAuditFailure("Failed to fetch report detail: ", QString::fromUtf8(e.what()));
        // The reply arrived but holds no readable report, which counts as notFound. This handler
        // has to stand before the general one, which would otherwise take the error and report
        // failed.
        read.outcome = DetailOutcome::notFound;
    } catch (const std::exception& e) {
        logAuditFailure("Failed to fetch report detail: ", QString::fromUtf8(e.what()));
        read.outcome = DetailOutcome::failed;
    }
    co_return read;
}

QCoro::Task<std::optional<AuditReport>> AuditService::getReportDetail(QString reportId, QDateTime now)
{
    // The outcome is not passed on: notFound and failed both reach the caller as an empty
    // optional.
    auto task = readReportDetail(std::move(reportId), now);
    DetailRead read = co_await std::move(task);
    co_return std::move(read.report);
}

Json AuditService::triggerBody(const QStringList& userIds, const QString& startDate, const QString& endDate,
                               bool includeCompetitors, const std::optional<QStringList>& competitorUserIds)
{
    Json body = Json::object();
    body["userIds"] = json::fromStringList(userIds);
    json::put(body, "startDate", startDate);
    json::put(body, "endDate", endDate);
    body["includeCompetitors"] = includeCompetitors;
    // None leaves the key out altogether, whereas an empty list is sent, so the server can tell
    // "not given" from "no competitors".
    if (competitorUserIds) body["competitorUserIds"] = json::fromStringList(*competitorUserIds);
    return body;
}

QCoro::Task<AuditTriggerResult> AuditService::triggerAudit(QStringList userIds, QString startDate, QString endDate,
                                                           bool includeCompetitors,
                                                           std::optional<QStringList> competitorUserIds)
{
    AuditTriggerResult result;
    try {
        RequestOptions request = RequestOptions::postJson(
            DioClient::url(QStringLiteral("/sm-audit"), MicroserviceHost::api),
            triggerBody(userIds, startDate, endDate, includeCompetitors, competitorUserIds));
        auto reply = auditSend(m_http, std::move(request));
        const Json body = co_await std::move(reply);
        // A reply that arrives without a success envelope sets no message here; the texts below
        // belong to thrown failures.
        result.success = isSuccessEnvelope(body);
    } catch (const HttpFailure& e) {
        logAuditFailure("Failed to trigger audit: ", e.message());
        // The body is read only when the server really answered with an error. For the other
        // failure kinds the null value fails the object test below and the fixed text is used.
        const Json body = e.kind() == FailureKind::badResponse ? e.body() : Json();
        const Json* message = body.is_object() ? json::findExact(body, "message") : nullptr;
        // With {"message": "Too many users"} the result carries that text; with {"message": 42} or
        // no such key it carries the fixed one.
        result.message = message && message->is_string() ? json::toText(*message) : kAuditFailedToStart;
    } catch (const std::exception& e) {
        logAuditFailure("Failed to trigger audit: ", QString::fromUtf8(e.what()));
        result.message = kAuditFailedToStart;
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> AuditService::getPdfUrl(QString reportId)
{
    try {
        auto reply = auditSend(m_http, auditGet(auditReportPath(reportId) + QStringLiteral("/pdf")));
        const Json body = co_await std::move(reply);
        if (!isSuccessEnvelope(body)) co_return std::nullopt;
        const Json* data = json::findExact(body, "data");
        // The link is looked up by key, so "data" must be an object; a bare text or a list gives
        // none without raising an error.
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return json::exact::optText(*data, "signedUrl");
    } catch (const std::exception& e) {
        logAuditFailure("Failed to get PDF URL: ", record_fetch::describe(e));
        co_return std::nullopt;
    }
}
