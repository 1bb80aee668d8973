#pragma once

#include "utils/json.h"

#include <QString>

#include <stdexcept>

// A JSON document written in a test; a typo in the test text fails loudly.
inline Json doc(const char* text)
{
    auto parsed = json::parse(std::string_view(text));
    if (!parsed) throw std::invalid_argument(std::string("test JSON does not parse: ") + text);
    return *parsed;
}

inline QString dumped(const Json& value) { return json::dumpQ(value); }
