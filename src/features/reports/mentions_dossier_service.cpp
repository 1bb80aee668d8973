#include "features/reports/mentions_dossier_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

namespace jx = json::exact;


// The reply's "message" as text when the body is an object and the value is not null.
QString dossierReplyMessage(const Json& body, const QString& fallback)
{
    if (!body.is_object()) return fallback;
    return jx::optAsText(body, "message").value_or(fallback);
}

QCoro::Task<Json> dossierGet(DioClient& http, QString path)
{
    HttpResponse response = co_await http.send(RequestOptions::get(DioClient::url(path)));
    co_return std::move(response.data);
}

QCoro::Task<Json> dossierPost(DioClient& http, QString path, Json body)
{
    HttpResponse response = co_await http.send(RequestOptions::postJson(DioClient::url(path), std::move(body)));
    co_return std::move(response.data);
}

Json dossierTextList(const QStringList& list)
{
    Json out = Json::array();
    for (const QString& item : list) out.push_back(json::toStd(item));
    return out;
}

} // namespace

MentionsDossierError::MentionsDossierError(const QString& message)
    : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString())
    , m_message(message)
{
}

Json AdHocDossierRequest::toJson() const
{
    Json body = Json::object();
    json::put(body, "subjectName", subjectName);
    json::put(body, "recipientEmail", recipientEmail);
    if (!aliases.isEmpty()) body["aliases"] = dossierTextList(aliases);
    Json handles = Json::object();
    if (twitterHandle && !twitterHandle->isEmpty()) json::put(handles, "twitter", *twitterHandle);
    if (linkedinHandle && !linkedinHandle->isEmpty()) json::put(handles, "linkedin", *linkedinHandle);
    if (!handles.empty()) body["socialHandles"] = std::move(handles);
    if (!regions.isEmpty()) body["regions"] = dossierTextList(regions);
    if (!languages.isEmpty()) body["languages"] = dossierTextList(languages);
    json::putIfNotEmpty(body, "period", period);
    return body;
}

QCoro::Task<void> MentionsDossierService::requestDossier(AdHocDossierRequest request)
{
    const Json body = co_await dossierPost(m_http, QStringLiteral("/dossier/mentions"), request.toJson());
    if (!body.is_object() || isSuccessEnvelope(body)) co_return;
    const QString message = dossierReplyMessage(body, QStringLiteral("Unknown error"));
    qCDebug(lcNet).noquote() << QStringLiteral("[MentionsDossierService] Backend rejected: ") + message;
    throw MentionsDossierError(message);
}

QCoro::Task<SelfDossierResult> MentionsDossierService::requestSelfDossier(QString period)
{
    Json payload = Json::object();
    json::put(payload, "period", period);
    const Json body = co_await dossierPost(m_http, QStringLiteral("/dossier/mentions/self"), std::move(payload));
    if (!isSuccessEnvelope(body)) {
        const QString message = dossierReplyMessage(body, QStringLiteral("I couldn't start your dossier just now. Please try again."));
        qCDebug(lcNet).noquote() << QStringLiteral("[MentionsDossierService] Self-dossier rejected: ") + message;
        throw MentionsDossierError(message);
    }
    const Json* data = jx::objectIf(body, "data");
    const Json empty = Json::object();
    const Json& inner = data ? *data : empty;
    SelfDossierResult result;
    result.message = jx::optAsText(body, "message").value_or(QStringLiteral("I'm on it."));
    result.reportId = jx::optAsText(inner, "reportId").value_or(QString());
    result.dispatched = jx::boolIf(inner, "dispatched").value_or(false);
    co_return result;
}

QCoro::Task<Json> MentionsDossierService::getCurrentMentions()
{
    const Json body = co_await dossierGet(m_http, QStringLiteral("/dossier/mentions/current"));
    if (record_fetch::reportsSuccess(body))
        if (const Json* data = jx::objectIf(body, "data")) co_return *data;
    throw MentionsDossierError(dossierReplyMessage(body, QStringLiteral("Unknown error")));
}

QCoro::Task<Json> MentionsDossierService::getReport(QString reportId)
{
    Json body = co_await dossierGet(m_http, record_fetch::path("/dossier/mentions/reports/", reportId));
    if (isSuccessEnvelope(body))
        if (jx::objectIf(body, "data")) co_return std::move(body["data"]); // a dossier is large: moved, not copied
    throw MentionsDossierError(dossierReplyMessage(body, QStringLiteral("Unknown error")));
}

QCoro::Task<std::optional<QString>> MentionsDossierService::getReportPdfUrl(QString reportId)
{
    const Json body = co_await dossierGet(m_http, record_fetch::path("/dossier/mentions/reports/", reportId) + QStringLiteral("/pdf"));
    if (!isSuccessEnvelope(body)) co_return std::nullopt;
    const Json* data = jx::objectIf(body, "data");
    if (!data) co_return std::nullopt;
    co_return jx::textIf(*data, "signedUrl");
}
