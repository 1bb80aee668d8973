/*
 * Answers two POST routes with canned results, or with one shared 500 while the backend's failure
 * flag is set. The flag and a send counter live together in a state object fetched from the
 * backend's store on each call. A process-wide atomic supplies only the flag's starting value,
 * read when that object is constructed, so failFromStart leaves an existing state as it is, while
 * setFailing changes it directly.
 */
#include "push_checks.h"

#include "backend_area.h"

#include <atomic>

namespace {

using Json = BackendArea::Json;

std::atomic<bool> g_pushChecksFailFromStart{false};

struct PushCheckState {
    explicit PushCheckState(LocalBackend&)
        : failing(g_pushChecksFailFromStart.load())
    {
    }
    bool failing = false;
    int sent = 0;
};

loopback::Reply pushChecksRefused()
{
    return BackendArea::error(500, QStringLiteral("Push credentials are not configured on this server"));
}

void buildPushChecks(BackendArea& area)
{
    area.post(QStringLiteral("/push-notification/send-test"), [](const BackendArea::Call& call) {
        PushCheckState& state = call.backend.store<PushCheckState>();
        // Refusing before the increment keeps failed sends out of the numbering: the first
        // accepted send is "local-test-1", however many were refused before it.
        if (state.failing) return pushChecksRefused();
        const Json body = call.body();
        ++state.sent;
        Json data = Json::object();
        data["messageId"] = "local-test-" + std::to_string(state.sent);
        // A body that is no object, or has no "platform", gives JSON null here.
        data["platform"] = body.is_object() && body.contains("platform") ? body["platform"] : Json();
        data["delivered"] = false;
        data["note"] = "The local backend sends no pushes";
        return BackendArea::ok(data);
    });
    area.post(QStringLiteral("/push-notification/verify-credentials"), [](const BackendArea::Call& call) {
        PushCheckState& state = call.backend.store<PushCheckState>();
        if (state.failing) return pushChecksRefused();
        const Json body = call.body();
        Json data = Json::object();
        data["credentialsValid"] = true;
        data["projectId"] = "morvane-local";
        data["clientPlatform"] = body.is_object() && body.contains("platform") ? body["platform"] : Json();
        return BackendArea::ok(data);
    });
}

} // namespace

namespace local_push_checks {
void failFromStart(bool fail) { g_pushChecksFailFromStart = fail; }
void setFailing(LocalBackend& backend, bool fail) { backend.store<PushCheckState>().failing = fail; }
} // namespace local_push_checks

LOCAL_BACKEND_AREA(push_checks, 45, buildPushChecks)
