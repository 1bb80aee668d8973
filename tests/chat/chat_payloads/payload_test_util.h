#pragma once

#include "support/json_literal.h"

#include <QString>

// The payload tables' name for a JSON literal.
inline Json doc(const char* text) { return J(text); }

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
