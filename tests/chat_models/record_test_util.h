#pragma once

#include "utils/json.h"

#include <QString>
#include <QTest>

// Parses a JSON literal written in a test; a typo in it fails loudly.
inline Json J(const char* text)
{
    auto parsed = json::parse(std::string_view(text));
    if (!parsed) qFatal("bad JSON in test: %s", text);
    return *parsed;
}

inline QString dumped(const Json& value) { return json::dumpQ(value); }
