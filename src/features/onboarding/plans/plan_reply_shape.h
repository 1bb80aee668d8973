#pragma once

// What the plan clients say in the debug log about a reply of an unexpected shape: the kind of
// its body and its size ("list, 12 bytes"), never its text, which carries the user's own words.

#include "utils/json_fwd.h"

#include <QString>

struct HttpResponse;

namespace plan_reply {
QString describeShape(const HttpResponse& response);
// What a plan reply that may come in the envelope or bare carries: its "data" when that is a
// map, else the body itself.
const Json& dataOrBody(const Json& body);
} // namespace plan_reply

#include <exception>

namespace plan_reply {
// What the debug log says of a failed read: its kind and status ("receiveTimeout, status none",
// "badResponse, status 502"), or the kind of exception, never a body.
QString describeFailure(const std::exception& error);
} // namespace plan_reply
