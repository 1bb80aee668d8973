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
    // The onboarding options menu marks onboarding complete; the demo workspace already is.
    if (request.method == QLatin1String("PUT") && request.path == QLatin1String("/onboarding/complete")) {
        return loopback::Reply::json(
            200, R"({"status":"success","data":{"progress":{"completed":12,"total":12},"onboardingComplete":true}})");
    }
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(onboarding, onboarding)
