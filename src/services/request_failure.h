#pragma once

// What code above the services reads of a failed request, without the HTTP client's own types:
// how it failed on the way and what the server answered.

#include "utils/json.h"

#include <QString>

#include <exception>
#include <optional>

struct RequestFailure {
    // How the request went before any answer could be read.
    enum class Link {
        other,       // an answer (see status), a cancel, a bad certificate or reply, ...
        timedOut,    // the connect, send or receive time-out ran out
        unreachable, // no connection to the server
    };
    Link link = Link::other;
    std::optional<int> status;
    // The decoded reply body; null when there was none.
    Json body;
    // The client's words for the failure; empty when it has none.
    QString message;
    // The failure's what().
    QString what;
    // For the debug log: the reply's status and the size of its body, never the body.
    QString forLog;

    bool connectionLost() const { return link != Link::other; }
};

// The request failure an exception is; none when it is something else.
std::optional<RequestFailure> requestFailureOf(const std::exception& error);

// The text of a failure written for the user, as it stands (it may be empty); none when the
// failure is not one.
std::optional<QString> userFacingTextOf(const std::exception& error);

// Any failure as a short first-person explanation for a toast or banner; `whatFailed` names
// what was being done ("load that image").
QString friendlyFailureText(const std::exception_ptr& error, const QString& whatFailed = {});
