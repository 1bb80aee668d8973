// The contact form's lead endpoint: a lead needs a kind and a payload with an e-mail address.
// Leads are counted, not kept.

#include "local_backend.h"

#include <QTextStream>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

loopback::Reply reply(int status, const Json& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api") || request.method != QLatin1String("POST")
        || request.path != QLatin1String("/lead/submit")) {
        return std::nullopt;
    }
    static int received = 0;
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object() || !body.contains("kind") || !body["kind"].is_string()) {
        return reply(422, Json{{"message", "A lead needs a kind."}});
    }
    const auto payload = body.find("payload");
    if (payload == body.end() || !payload->is_object() || !payload->contains("email") || !(*payload)["email"].is_string()
        || (*payload)["email"].get<std::string>().find('@') == std::string::npos) {
        return reply(422, Json{{"message", "Please enter a valid email"}});
    }
    ++received;
    QTextStream(stdout) << "[local_backend] lead " << received << " received: " << QString::fromStdString(body["kind"].get<std::string>())
                        << " with " << payload->size() << " fields\n";
    return reply(200, Json{{"status", "success"}, {"data", Json{{"id", "lead-" + std::to_string(received)}}}});
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(lead, handle)
