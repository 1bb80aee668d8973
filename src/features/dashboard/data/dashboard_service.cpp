/*
 * Fetches the freshness beacon with one GET and turns the "changedAt" object of the reply into a
 * list of key and number pairs. Transport failures, other exceptions and replies of another shape
 * are logged and come back as nothing, so a caller sees one kind of failure.
 */
#include "features/dashboard/data/dashboard_service.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/dashboard/data/dashboard_log.h"
#include "utils/async.h"
#include "utils/json.h"

#include <cmath>

namespace {

std::optional<qint64> beaconNumber(const Json& value)
{
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Casting a double outside the range of qint64 (about ±9.22e18) is undefined, so the bound
        // stays a little inside it.
        if (!std::isfinite(number) || std::abs(number) > 9.0e18) return std::nullopt;
        return static_cast<qint64>(std::trunc(number));
    }
    if (value.is_null()) return std::nullopt;
    bool ok = false;
    const qint64 parsed = json::toText(value).toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

} // namespace

DashboardService::DashboardService(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
}

QCoro::Task<std::optional<FreshnessBeacon>> DashboardService::getFreshness()
{
    // The coroutine keeps its own reference, so the engine outlives the wait even if this service
    // does not.
    const std::shared_ptr<HttpEngine> engine = m_engine;
    try {
        RequestOptions options = RequestOptions::get(DioClient::url(QStringLiteral("/dashboard/freshness")));
        options.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
        const HttpResponse response = co_await engine->fetch(std::move(options));
        const Json& body = response.data;
        if (isSuccessStatus(response.statusCode) && body.is_object()) {
            const auto data = body.find("data");
            if (data != body.end() && data->is_object()) {
                const auto changedAt = data->find("changedAt");
                if (changedAt != data->end() && changedAt->is_object()) {
                    FreshnessBeacon beacon;
                    for (auto it = changedAt->begin(); it != changedAt->end(); ++it) {
                        // An entry without a usable number is left out and the others still count;
                        // an empty "changedAt" gives an empty beacon, which differs from nothing.
                        if (const std::optional<qint64> number = beaconNumber(it.value()))
                            beacon.append({QString::fromStdString(it.key()), *number});
                    }
                    co_return beacon;
                }
            }
        }
        qCDebug(lcDashboard).noquote() << "[DashboardService] ⚠️ Freshness: unexpected response shape";
        co_return std::nullopt;
    } catch (const HttpFailure& failure) {
        qCDebug(lcDashboard).noquote() << "[DashboardService] ❌ Freshness network error: " + failure.message();
        co_return std::nullopt;
    } catch (...) {
        qCDebug(lcDashboard).noquote() << "[DashboardService] ❌ Freshness unexpected error: "
                + describeException(std::current_exception());
        co_return std::nullopt;
    }
}
