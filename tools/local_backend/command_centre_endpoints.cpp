// What the command centre reads: one active social account (Twitter) beside a disconnected one,
// the latest audit with its teaser, and the onboarding restart.

#include "local_backend.h"

#include <QDateTime>
#include <QTextStream>

#include <nlohmann/json.hpp>

namespace command_centre_backend {

using Json = nlohmann::ordered_json;

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

std::string daysAgo(int days) { return QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate).toStdString(); }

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
    if (get && request.path == QLatin1String("/sm-audit/latest")) {
        Json report{{"id", "audit-1"},
                    {"status", "COMPLETED"},
                    {"startDate", daysAgo(30)},
                    {"endDate", daysAgo(1)},
                    {"platforms", Json::array({"TWITTER", "INSTAGRAM", "YOUTUBE"})},
                    {"dashboardTeaser", "Your reach grew 18% while two rivals went quiet on the transit plan."},
                    {"executiveBriefing", "A steady month."},
                    {"createdAt", daysAgo(1)}};
        return reply(200, Json{{"status", "success"}, {"data", report}});
    }
    if (request.method == QLatin1String("POST") && request.path == QLatin1String("/onboarding/reset")) {
        QTextStream(stdout) << "[local_backend] onboarding restarted\n";
        return reply(200, Json{{"status", "success"}, {"data", Json{{"completed", false}, {"currentStep", "introduction"}}}});
    }
    return std::nullopt;
}

} // namespace command_centre_backend

LOCAL_BACKEND_ENDPOINTS(command_centre, command_centre_backend::handle)
