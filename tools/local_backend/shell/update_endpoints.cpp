#include "local_backend.h"

namespace {
// The self-updater's manifest. Version 0.0.0 is never newer than the running client, so a
// local run checks for updates without ever offering one.
std::optional<loopback::Reply> update(const QString& service, const loopback::Request& request)
{
    if (service == QLatin1String("api") && request.method == QLatin1String("GET")
        && request.path == QLatin1String("/ostrel/latest.json")) {
        return loopback::Reply::json(200, R"({"version":"0.0.0","notes":"Local backend"})");
    }
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(update, update)
