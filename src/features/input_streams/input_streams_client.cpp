#include "features/input_streams/input_streams_client.h"

#include "net/dio_client.h"
#include "net/resource_call.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"

namespace {

void logStreamsLine(const QString& line) { qCDebug(lcNet).noquote() << QStringLiteral("[InputStreamRepository] ") + line; }

QCoro::Task<bool> patchWithStatus(const InputStreamsClient* client, QString id, InputStreamRowStatus status)
{
    auto patching = client->patchStream(std::move(id), std::nullopt, status);
    co_return co_await patching;
}

} // namespace

InputStreamsClient::InputStreamsClient(DioClient& http)
    : m_http(http)
{
}

InputStreamListResult InputStreamsClient::readList(const Json& body)
{
    namespace ex = json::exact;
    InputStreamListResult result;
    if (!body.is_object()) return result;
    const std::optional<QString> status = ex::textIf(body, "status");
    // The server says "ok" on this resource and "success" on most others; both are a success.
    if (!status || (*status != QLatin1String("ok") && *status != QLatin1String("success"))) return result;
    const Json* data = ex::objectIf(body, "data");
    if (!data) return result;
    result.items = ex::recordList<InputStreamRow>(*data, "items", &InputStreamRow::fromJson);
    result.total = ex::optTruncatedInt(*data, "total").value_or(int(result.items.size()));
    return result;
}

QCoro::Task<ClientReply<InputStreamListResult>> InputStreamsClient::listStreams(std::optional<QString> provider, QString statuses) const
{
    RequestOptions options = RequestOptions::get(DioClient::url(QStringLiteral("/bios/input-streams")));
    options.withQuery(QStringLiteral("status"), statuses);
    options.withQuery(QStringLiteral("limit"), QStringLiteral("100"));
    options.withQuery(QStringLiteral("offset"), QStringLiteral("0"));
    if (provider && !provider->isEmpty()) options.withQuery(QStringLiteral("provider"), *provider);
    auto sending = resource::send(m_http, std::move(options));
    const ClientReply<Json> reply = co_await sending;
    ClientReply<InputStreamListResult> read = resource::read<InputStreamListResult>(
        reply, [](const Json& body) { return std::optional<InputStreamListResult>(readList(body)); });
    if (!read.ok()) logStreamsLine(QStringLiteral("list failed: ") + read.error);
    co_return read;
}

QCoro::Task<bool> InputStreamsClient::patchStream(QString id, std::optional<int> cadenceMinutes,
                                                  std::optional<InputStreamRowStatus> status) const
{
    Json body = Json::object();
    if (status) json::put(body, "status", status->wire());
    if (cadenceMinutes) body["cadenceMinutes"] = *cadenceMinutes;
    if (body.empty()) co_return true;
    RequestOptions options = RequestOptions::patch(DioClient::url(QStringLiteral("/bios/input-streams/") + pathSegment(id)));
    options.withJson(std::move(body));
    auto sending = resource::send(m_http, std::move(options));
    const ClientReply<Json> reply = co_await sending;
    if (!reply.ok()) logStreamsLine(QStringLiteral("patch ") + id + QStringLiteral(" failed: ") + reply.error);
    co_return reply.ok();
}

QCoro::Task<bool> InputStreamsClient::pauseStream(QString id) const { return patchWithStatus(this, std::move(id), InputStreamRowStatus::paused); }
QCoro::Task<bool> InputStreamsClient::resumeStream(QString id) const { return patchWithStatus(this, std::move(id), InputStreamRowStatus::active); }
QCoro::Task<bool> InputStreamsClient::archiveStream(QString id) const
{
    return patchWithStatus(this, std::move(id), InputStreamRowStatus::archived);
}
