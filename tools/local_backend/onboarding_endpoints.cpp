#include "local_backend.h"

namespace {
// The local demo user's workspace is onboarded: the walk has no current substep left.
std::optional<loopback::Reply> onboarding(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/onboarding/state")) {
        return loopback::Reply::json(
            200, R"({"progress":{"completed":12,"total":12},"researchStatuses":{},"researchOutcome":"ok","personaSet":true})");
    }
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(onboarding, onboarding)
