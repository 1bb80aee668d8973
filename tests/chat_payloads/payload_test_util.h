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

#include <exception>
#include <optional>

// What a reader made of a document: "nothing", "TypeError", or the record as show() renders it.
// Any other exception is reported as such, so a table row fails with a readable message.
template<typename Read, typename Show>
QString outcome(Read read, Show show)
{
    try {
        const auto value = read();
        if (!value) return QStringLiteral("nothing");
        return show(*value);
    } catch (const json::TypeError&) {
        return QStringLiteral("TypeError");
    } catch (const std::exception& e) {
        return QStringLiteral("unexpected exception: ") + QString::fromUtf8(e.what());
    }
}

// Optional text for compact descriptions: "-" when absent.
inline QString opt(const std::optional<QString>& text) { return text ? *text : QStringLiteral("-"); }
inline QString opt(const std::optional<int>& n) { return n ? QString::number(*n) : QStringLiteral("-"); }
inline QString opt(const std::optional<bool>& b) { return b ? (*b ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("-"); }
