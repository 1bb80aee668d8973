#include "features/connections/connection_settings_service.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

bool streamIsNotFound(const std::exception& error)
{
    const auto* failure = dynamic_cast<const HttpFailure*>(&error);
    return failure && failure->statusCode() == 404;
}

QString streamErrorText(const std::exception& error)
{
    const auto* failure = dynamic_cast<const HttpFailure*>(&error);
    return failure ? failure->message() : QString::fromUtf8(error.what());
}

// One of the two stream reads: a map gives the settings; a 404 none; other failures logged and
// thrown on.
QCoro::Task<std::optional<ConnectionStreamSettings>> readStreamSettings(DioClient& http, RequestOptions request, QString operation)
{
    request.flags.suppressErrorToast = true;
    try {
        auto sent = http.send(std::move(request));
        const HttpResponse response = co_await std::move(sent);
        if (!response.data.is_object()) co_return std::nullopt;
        co_return ConnectionStreamSettings::fromJson(response.data);
    } catch (const std::exception& error) {
        if (streamIsNotFound(error)) co_return std::nullopt;
        qCDebug(lcNet).noquote() << QStringLiteral("[ConnectionSettingsService] ") + operation + QStringLiteral(" error: ")
                                        + streamErrorText(error);
        throw;
    }
}

} // namespace

QCoro::Task<std::optional<ConnectionStreamSettings>> ConnectionSettingsService::fetchByConnectionId(DioClient& http, QString connectionId)
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/bios/input-streams/by-connection")));
    request.withQuery(QStringLiteral("connectionId"), connectionId);
    return readStreamSettings(http, std::move(request), QStringLiteral("fetchByConnectionId"));
}

QCoro::Task<std::optional<ConnectionStreamSettings>> ConnectionSettingsService::fetchByProduct(DioClient& http, QString product, QString provider)
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/bios/input-streams/by-product")));
    request.withQuery(QStringLiteral("provider"), provider);
    if (!product.isEmpty()) request.withQuery(QStringLiteral("product"), product);
    return readStreamSettings(http, std::move(request), QStringLiteral("fetchByProduct"));
}

QCoro::Task<QList<ConnectionHealthIssue>> ConnectionSettingsService::fetchHealthIssues(DioClient& http)
{
    QList<ConnectionHealthIssue> issues;
    try {
        auto sent = http.send(RequestOptions::get(DioClient::url(QStringLiteral("/bios/connections/health-issues"))));
        const HttpResponse response = co_await std::move(sent);
        const Json* list = response.data.is_object() ? json::exact::listIf(response.data, "issues") : nullptr;
        if (list) {
            for (const Json& item : *list)
                if (item.is_object()) issues << ConnectionHealthIssue::fromJson(item);
        }
    } catch (const std::exception& error) {
        qCDebug(lcNet).noquote() << QStringLiteral("[ConnectionSettingsService] fetchHealthIssues error: ") + streamErrorText(error);
        issues.clear();
    }
    co_return issues;
}

Json ConnectionSettingsService::patchBody(const QString& webhookMode, int aggregationWindowMinutes, int cadenceMinutes,
                                          const QString& status, const QStringList& watchedSurfaces)
{
    Json surfaces = Json::array();
    for (const QString& id : watchedSurfaces) surfaces.push_back(id.toStdString());
    Json body = Json::object();
    body["webhookMode"] = webhookMode.toStdString();
    body["aggregationWindowMinutes"] = aggregationWindowMinutes;
    body["cadenceMinutes"] = cadenceMinutes;
    body["status"] = status.toStdString();
    body["watchedSurfaces"] = std::move(surfaces);
    return body;
}

QCoro::Task<ConnectionSettingsService::PatchResult> ConnectionSettingsService::patch(DioClient& http, QString streamId, QString webhookMode,
                                                                                   int aggregationWindowMinutes,
                                                                                   int cadenceMinutes, QString status,
                                                                                   QStringList watchedSurfaces)
{
    RequestOptions request = RequestOptions::patch(DioClient::url(QStringLiteral("/bios/input-streams/") + pathSegment(streamId)));
    request.withJson(patchBody(webhookMode, aggregationWindowMinutes, cadenceMinutes, status, watchedSurfaces));
    auto sent = http.send(std::move(request));
    const HttpResponse response = co_await std::move(sent);
    if (!response.data.is_object()) throw ConnectionSettingsShapeError("Unexpected PATCH response shape");
    PatchResult result;
    result.settings = ConnectionStreamSettings::fromJson(response.data);
    if (const Json* adjustment = json::exact::objectIf(response.data, "cadenceAdjustment"))
        result.adjustment = CadenceAdjustment::fromJson(*adjustment);
    co_return result;
}

QCoro::Task<AttachedWidget> ConnectionSettingsService::attachWidget(DioClient& http, QString streamId, QString subjectName)
{
    Json body = Json::object();
    body["subjectName"] = subjectName.toStdString();
    auto sent = http.send(RequestOptions::postJson(
        DioClient::url(QStringLiteral("/bios/input-streams/") + pathSegment(streamId) + QStringLiteral("/attach-widget")),
        std::move(body)));
    const HttpResponse response = co_await std::move(sent);
    if (!response.data.is_object()) throw ConnectionSettingsShapeError("Unexpected attach-widget response shape");
    co_return AttachedWidget::fromJson(response.data);
}

QCoro::Task<void> ConnectionSettingsService::syncNow(DioClient& http, QString connectionId)
{
    auto sent = http.send(
        RequestOptions::post(DioClient::url(QStringLiteral("/connections/") + pathSegment(connectionId) + QStringLiteral("/sync-now"))));
    co_await std::move(sent);
}
