#include "local_backend.h"

namespace {
std::optional<loopback::Reply> health(const QString&, const loopback::Request& request)
{
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/health")) {
        return loopback::Reply::json(200, R"({"status":"ok"})");
    }
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(health, health)
