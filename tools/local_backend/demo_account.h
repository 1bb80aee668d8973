#pragma once

#include "support/loopback_server.h"

#include <QString>

#include <nlohmann/json.hpp>

// The demo session of the sign-in endpoints, for the other endpoint files that sign a user in.
namespace local_auth {
// A fresh access and refresh token pair, valid for an hour, in the sign-in replies' shape.
nlohmann::ordered_json issueTokens();
// The demo account's user record.
nlohmann::ordered_json demoUser();
// Whether an access token was issued here and has not expired (for endpoints that take the
// token outside the Authorization header, such as websockets).
bool accessTokenValid(const QString& token);

// A request's JSON object body; an empty object when it has none.
inline nlohmann::ordered_json jsonBody(const loopback::Request& request)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(request.body.toStdString(), nullptr, false);
    return body.is_object() ? body : nlohmann::ordered_json::object();
}
// A text member of a body; empty when absent or not a text.
inline QString textField(const nlohmann::ordered_json& body, const char* key)
{
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
} // namespace local_auth
