/*
 * Reduces a failed HTTP call to a status code and a displayable message. A failure without a
 * response has neither and becomes the network-error outcome.
 */
#include "services/auth_outcome.h"

AuthOutcome AuthOutcome::unreachable()
{
    AuthOutcome o;
    o.isNetworkError = true;
    return o;
}

AuthOutcome AuthOutcome::fromDioException(const HttpFailure& failure)
{
    if (!failure.response()) return unreachable();
    AuthOutcome o;
    o.statusCode = failure.response()->statusCode;
    o.message = extractMessage(failure.body());
    return o;
}

std::optional<QString> AuthOutcome::extractMessage(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const Json* value = json::findExact(body, "message");
    // Falls back only when the key is absent: {"message": null, "error": "x"} gives none, not "x".
    if (!body.contains("message")) value = json::findExact(body, "error");
    if (!value || !value->is_string()) return std::nullopt;
    const QString text = QString::fromStdString(value->get<std::string>()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}
