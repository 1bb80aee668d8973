// What the command centre reads: one active social account (Twitter) beside a disconnected one,
// and the onboarding restart (the latest audit comes from the audits' own endpoints).

#include "local_backend.h"

#include <QTextStream>

#include <nlohmann/json.hpp>

namespace command_centre_backend {

using Json = nlohmann::ordered_json;

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    const bool get = request.method == QLatin1String("GET");
    if (get && request.path == QLatin1String("/user/social-media-accounts")) {
        Json accounts = Json::array();
        accounts.push_back(Json{{"platform", "TWITTER"}, {"accountStatus", "ACTIVE"}, {"platformUserId", "tw-1"},
                                {"displayName", "@demo_leader"}});
        accounts.push_back(Json{{"platform", "INSTAGRAM"}, {"accountStatus", "DISCONNECTED"}, {"platformUserId", "ig-1"},
                                {"displayName", "demo.leader"}});
        return reply(200, Json{{"status", "success"}, {"data", Json{{"accounts", accounts}}}});
    }
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/onboarding/reset")) {
        QTextStream(stdout) << "[local_backend] onboarding restarted\n";
        return reply(200, Json{{"status", "success"}, {"data", Json{{"completed", false}, {"currentStep", "introduction"}}}});
    }
    return std::nullopt;
}

} // namespace command_centre_backend

LOCAL_BACKEND_ENDPOINTS(command_centre, command_centre_backend::handle)
