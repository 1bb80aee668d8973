#pragma once

// Readers shared by the chat records. These records take camel-case keys only (no snake_case
// fallback), a missing or null key takes its default, and a present value of the wrong kind
// fails the whole read with json::TypeError.

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

namespace recjson {

[[noreturn]] void fail(std::string_view key, const char* expected, const Json& got);

inline const Json* at(const Json& obj, std::string_view key) { return json::findExact(obj, key); }

// Text or absent; anything else present fails.
std::optional<QString> text(const Json& obj, std::string_view key);
inline QString text(const Json& obj, std::string_view key, const QString& fallback)
{
    return text(obj, key).value_or(fallback);
}
// Text when the value is text, else absent (for keys that tolerate other kinds).
std::optional<QString> textIfString(const Json& obj, std::string_view key);
// An integer JSON number or absent; a float or any other kind fails.
std::optional<qint64> integer(const Json& obj, std::string_view key);
// ISO-8601 text or absent; other kinds fail, and so does text that is no ISO-8601 time.
std::optional<QDateTime> isoDate(const Json& obj, std::string_view key);
// ISO-8601 text or absent; other kinds fail, text that does not parse gives absent.
std::optional<QDateTime> isoDateOrNull(const Json& obj, std::string_view key);

// ISO-8601 text of a time, with milliseconds; "Z" for UTC times, the offset for others.
QString isoText(const QDateTime& dt);
std::optional<QDateTime> parseIso(const QString& text);

// The map items of a list value (non-maps dropped); empty when the value is not a list.
Json mapItems(const Json* list);

bool isBlank(const QString& s);

} // namespace recjson
