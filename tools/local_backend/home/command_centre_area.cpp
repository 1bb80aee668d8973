// What the command centre reads here: the onboarding restart. Its social accounts come from the
// ads area ("/user/social-media-accounts"), its latest audit from the audits' own endpoints.
// The restart stays an area the route tables hand on to: the step-list onboarding's table answers
// "/onboarding/reset" during its walk and passes every other one here.

#include "local_backend.h"

#include <QTextStream>

#include <nlohmann/json.hpp>

namespace command_centre_backend {

using Json = nlohmann::ordered_json;

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/onboarding/reset")) {
        QTextStream(stdout) << "[local_backend] onboarding restarted\n";
        return reply(200, Json{{"status", "success"}, {"data", Json{{"completed", false}, {"currentStep", "introduction"}}}});
    }
    return std::nullopt;
}

} // namespace command_centre_backend

LOCAL_BACKEND_ENDPOINTS(command_centre, command_centre_backend::handle)
