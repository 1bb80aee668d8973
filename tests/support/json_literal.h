#pragma once

// The JSON helpers of the tests: documents written in the test's own text, the compact text
// of a value, and the JSON body of a request the loopback server recorded.

#include "support/loopback_server.h"

#include "utils/json.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

// A JSON document written in a test; a typo in the test's text fails the test loudly (the
// exception names the text) instead of reading as an empty document.
inline Json J(const char* text)
{
    auto parsed = json::parse(std::string_view(text));
    if (!parsed) throw std::invalid_argument(std::string("test JSON does not parse: ") + text);
    return *parsed;
}

// A numbered id or label of a test's records: "r" and 7 give "r7". Built by appending: at
// -O2, GCC 12 wrongly warns of an overflow in `"r" + std::to_string(7)`.
inline std::string numbered(std::string_view prefix, long long n)
{
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

inline QString dumped(const Json& value) { return json::dumpQ(value); }

// The JSON body of a recorded request; null when the body is not JSON.
inline Json requestJson(const loopback::Request& request) { return json::parse(request.body).value_or(Json()); }
