/*
 * Sends the two health actions as HTTP requests and folds an unwanted status or an HttpFailure
 * into one TrackingHealthError. Both public methods only build a request; sendHealthRequest does
 * the waiting and judging.
 */
#include "features/home/tiles/tracking_health_api.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "utils/json.h"
#include "utils/path_segment.h"

namespace {

bool isTrackerActionDone(int status) { return status >= 200 && status < 300; }

// Sends on the engine it is given, which it holds until the answer is in; raises on anything
// but a 2xx reply.
QCoro::Task<void> sendHealthRequest(std::shared_ptr<HttpEngine> engine, RequestOptions request)
{
    // Either failure leaves its text here, so one throw below raises the one error type.
    // Exceptions other than HttpFailure pass through unchanged.
    QString failure;
    try {
        const HttpResponse response = co_await engine->fetch(std::move(request));
        if (isTrackerActionDone(response.statusCode)) co_return;
        failure = QStringLiteral("Unexpected response (") + QString::number(response.statusCode) + QLatin1Char(')');
    } catch (const HttpFailure& f) {
        failure = f.message();
    }
    throw TrackingHealthError(failure.toStdString());
}

QString inputStreamPath(const QString& id) { return QStringLiteral("/bios/input-streams/") + pathSegment(id); }

} // namespace

TrackingHealthApi::TrackingHealthApi(DioClient& client)
    : m_client(&client)
{
}

QCoro::Task<void> TrackingHealthApi::pause(QString id) const
{
    RequestOptions request = RequestOptions::patch(inputStreamPath(id));
    request.withJson(Json{{"status", "PAUSED"}});
    // Engine and request go by value into the coroutine's frame, so the returned task needs
    // neither this object nor the local request.
    return sendHealthRequest(m_client->sharedEngine(), std::move(request));
}

QCoro::Task<void> TrackingHealthApi::reportBroken(QString id) const
{
    return sendHealthRequest(m_client->sharedEngine(), RequestOptions::post(inputStreamPath(id) + QStringLiteral("/report-broken")));
}
