#pragma once

// Readers shared by the chat records. These records take camel-case keys only (no snake_case
// fallback), a missing or null key takes its default, and a present value of the wrong kind
// fails the whole read with json::TypeError (the exact-key readers of utils/json_read.h).

#include "utils/json_read.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

namespace recjson {

using json::exact::at;
using json::exact::fail;
using json::exact::mapItems;

// Text or absent; anything else present fails.
inline std::optional<QString> text(const Json& obj, std::string_view key) { return json::exact::optText(obj, key); }
inline QString text(const Json& obj, std::string_view key, const QString& fallback)
{
    return json::exact::text(obj, key, fallback);
}
// Text when the value is text, else absent (for keys that tolerate other kinds).
std::optional<QString> textIfString(const Json& obj, std::string_view key);
// An integer JSON number or absent; a float or any other kind fails.
inline std::optional<qint64> integer(const Json& obj, std::string_view key) { return json::exact::optInteger(obj, key); }
// ISO-8601 text or absent; other kinds fail, and so does text that is no ISO-8601 time.
std::optional<QDateTime> isoDate(const Json& obj, std::string_view key);
// ISO-8601 text or absent; other kinds fail, text that does not parse gives absent.
std::optional<QDateTime> isoDateOrNull(const Json& obj, std::string_view key);
// As isoDate, with the current time (of the app's clock) when absent.
QDateTime isoDateOrNow(const Json& obj, std::string_view key);

// ISO-8601 text of a time, with milliseconds; "Z" for UTC times, the offset for others.
QString isoText(const QDateTime& dt);
std::optional<QDateTime> parseIso(const QString& text);

bool isBlank(const QString& s);

} // namespace recjson
