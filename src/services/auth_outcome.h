#pragma once

#include "net/http_types.h"
#include "utils/json.h"

#include <QString>

#include <optional>

// The result of the e-mail-code and password-reset calls.
struct AuthOutcome {
    bool success = false;
    std::optional<Json> data;        // what the server returned on success
    std::optional<int> statusCode;
    std::optional<QString> message;  // the server's explanation of a failure
    bool isNetworkError = false;     // no reply at all

    static AuthOutcome unreachable();
    static AuthOutcome fromDioException(const HttpFailure& failure);
    // "message", else "error", trimmed, when the body is a map and the value a non-empty text.
    static std::optional<QString> extractMessage(const Json& body);
};
