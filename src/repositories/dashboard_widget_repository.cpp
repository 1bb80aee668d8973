/*
 * Sends the dashboard's widget and digest audio requests and turns their outcomes into plain reply
 * values. The patch and the resync build a request and hand it to one shared coroutine, which maps
 * the answer or the exception onto a DashboardWidgetReply. The audio path goes through
 * resource::send instead, and its reply is then checked step by step, each refusal with its own
 * error text. Ids enter the paths only through pathSegment.
 */
#include "repositories/dashboard_widget_repository.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "net/client_reply.h"
#include "net/resource_call.h"
#include "utils/path_segment.h"

#include <QUrl>

namespace {

bool isDashboardSavedStatus(int status) { return status == 200 || status == 201 || status == 204; }

// Gives nothing for a body that is no map, a missing key, a value that is no text or a text of
// spaces alone, so a caller needs only one check.
std::optional<QString> dashboardBodyText(const Json& body, const char* key)
{
    if (!body.is_object()) return std::nullopt;
    const Json* value = json::findExact(body, key);
    if (!value || !value->is_string()) return std::nullopt;
    const QString text = json::toQt(value->get<std::string>()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// Sends on the engine it is given, which it holds until the answer is in.
QCoro::Task<DashboardWidgetReply> sendDashboardWidgetRequest(std::shared_ptr<HttpEngine> engine, RequestOptions request)
{
    DashboardWidgetReply reply;
    try {
        HttpResponse response = co_await engine->fetch(std::move(request));
        reply.status = response.statusCode;
        reply.body = std::move(response.data);
        reply.ok = isDashboardSavedStatus(response.statusCode);
        if (!reply.ok) {
            // An answer did arrive here, so its body stays in the reply for serverMessage. A 202
            // ends here, not ok although the client raised no failure.
            reply.httpFailure = true;
            reply.error = QStringLiteral("Unexpected response (") + QString::number(response.statusCode) + QStringLiteral(")");
        }
    } catch (const HttpFailure& failure) {
        // This handler has to stand before the std::exception one: HttpFailure is itself a
        // std::exception and would lose its status and body there.
        reply.httpFailure = true;
        reply.status = failure.statusCode();
        reply.body = failure.body();
        reply.error = failure.message();
    } catch (const std::exception& e) {
        reply.error = QString::fromUtf8(e.what());
    } catch (...) {
        reply.error = QStringLiteral("unknown failure");
    }
    co_return reply;
}

} // namespace

std::optional<QString> DashboardWidgetReply::serverMessage() const
{
    if (ok) return std::nullopt;
    if (auto message = dashboardBodyText(body, "message")) return message;
    return dashboardBodyText(body, "error");
}

DashboardWidgetRepository::DashboardWidgetRepository(DioClient& client)
    : m_client(&client)
{
}

QCoro::Task<DashboardWidgetReply> DashboardWidgetRepository::patchWidgetInstance(QString instanceId, Json patch) const
{
    RequestOptions request = RequestOptions::patch(QStringLiteral("/dashboard/widget-instance/") + pathSegment(instanceId));
    request.withJson(std::move(patch));
    request.flags.suppressErrorToast = true;
    // Not a coroutine: the task returned belongs to the sender, which owns the engine pointer and
    // the request, so the repository is not read again once this returns.
    return sendDashboardWidgetRequest(m_client->sharedEngine(), std::move(request));
}

QCoro::Task<DashboardWidgetReply> DashboardWidgetRepository::resync(QString shapeId) const
{
    const QString path = QStringLiteral("/dashboard/widgets/") + pathSegment(shapeId) + QStringLiteral("/resync");
    return sendDashboardWidgetRequest(m_client->sharedEngine(), RequestOptions::post(path));
}

QCoro::Task<ClientReply<Json>> DashboardWidgetRepository::requestDigestAudio(DioClient& http, QString digestId)
{
    RequestOptions request = RequestOptions::post(QStringLiteral("/digest/") + pathSegment(digestId) + QStringLiteral("/audio"));
    request.receiveTimeout = digestAudioTimeout;
    const ClientReply<Json> reply = co_await resource::send(http, std::move(request));
    co_return reply;
}

QCoro::Task<DigestAudioUrl> DashboardWidgetRepository::digestAudioUrl(QString digestId) const
{
    const ClientReply<Json> reply = co_await requestDigestAudio(*m_client, digestId);
    DigestAudioUrl audio;
    if (!reply.ok()) {
        audio.error = reply.error.isEmpty() ? QStringLiteral("Audio request failed") : reply.error;
        co_return audio;
    }
    // A reply without a value becomes null here and ends at the missing audioUrl below, instead of
    // an empty optional being dereferenced.
    const Json body = reply.value ? *reply.value : Json();
    const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
    const std::optional<QString> url = data ? dashboardBodyText(*data, "audioUrl") : std::nullopt;
    if (!url) {
        audio.error = QStringLiteral("No audioUrl in response");
        co_return audio;
    }
    const QUrl address(*url, QUrl::StrictMode);
    if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))
        || address.host().isEmpty()) {
        audio.error = QStringLiteral("Audio URL refused: not an http or https address");
        co_return audio;
    }
    // The trimmed text is handed on as the reply gave it, not as QUrl would write it.
    audio.url = *url;
    co_return audio;
}

QString DashboardWidgetRepository::pitchDocumentUrl() { return DioClient::url(QStringLiteral("/demo/pitch-document?format=md")); }
