// The calendar's tracked events: the fixture's events for GET /events with status ACTIVE, none
// for any other status. The fixture's dates move with the demo's day (Independence Day, a fact,
// keeps its date).

#include "demo_dates.h"
#include "local_backend.h"

namespace {
std::optional<loopback::Reply> handleEvents(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api") || request.method != QLatin1String("GET") || request.path != QLatin1String("/events")) {
        return std::nullopt;
    }
    if (request.queryValue(QStringLiteral("status")) != QLatin1String("ACTIVE")) {
        return loopback::Reply::json(
            200, R"({"status":"success","data":{"items":[],"pagination":{"page":1,"limit":0,"total":0,"totalPages":0,"hasNext":false,"hasPrevious":false}}})");
    }
    return loopback::Reply::json(200, demo_dates::shiftAll(LocalBackend::fixture(QStringLiteral("events.json"))));
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(events, handleEvents)
