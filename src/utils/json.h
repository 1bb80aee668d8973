#pragma once

// The project's JSON type and the helpers every reader and writer builds on.
//
// Readers come in two kinds. The lenient ones here accept a key in snake_case or camelCase and
// take a value of the wrong kind as absent; the exact ones of utils/json_read.h read a key only
// as written and fail with TypeError on a value of the wrong kind. Enumerations map to their
// wire text through utils/json_enum.h.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace json {

// Thrown where a reader is strict and a value has the wrong kind. The message names the key
// and what was expected, so a bad reply is easy to spot in the log.
class TypeError : public std::runtime_error {
public:
    explicit TypeError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

inline std::string toStd(const QString& s) { return s.toStdString(); }
inline QString toQt(const std::string& s) { return QString::fromStdString(s); }

// Compact text with no spaces, keys in insertion order.
inline std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
inline QString dumpQ(const Json& value) { return toQt(dump(value)); }

// Parses text; a malformed document gives std::nullopt instead of throwing.
std::optional<Json> parse(std::string_view text);
std::optional<Json> parse(const QByteArray& text);

// "someKey" -> "some_key", "some_key" -> "someKey".
std::string snakeCase(std::string_view camel);
std::string camelCase(std::string_view snake);

// The value under a key, trying the key as given, then its snake_case and camelCase forms.
// Null values count as absent. Returns nullptr when nothing is found or obj is not an object.
const Json* find(const Json& obj, std::string_view key);
// Only the key exactly as given (for readers that must not accept the other form).
const Json* findExact(const Json& obj, std::string_view key);

bool has(const Json& obj, std::string_view key);

// Lenient readers: the key in either case form; missing, null or the wrong kind gives the fallback.
QString string(const Json& obj, std::string_view key, const QString& fallback = {});
std::optional<QString> optString(const Json& obj, std::string_view key);
// An integer, also from a whole-number text ("20") or a float with no fraction.
int integer(const Json& obj, std::string_view key, int fallback = 0);
std::optional<qint64> optInteger(const Json& obj, std::string_view key);
double number(const Json& obj, std::string_view key, double fallback = 0.0);
std::optional<double> optNumber(const Json& obj, std::string_view key);
bool boolean(const Json& obj, std::string_view key, bool fallback = false);
std::optional<bool> optBoolean(const Json& obj, std::string_view key);
QStringList stringList(const Json& obj, std::string_view key);
// ISO-8601 text or milliseconds since the epoch; invalid QDateTime when absent or unreadable.
QDateTime dateTime(const Json& obj, std::string_view key);
// A map or list under the key, or an empty one.
Json object(const Json& obj, std::string_view key);
Json array(const Json& obj, std::string_view key);

// Conversions of one value.
std::optional<qint64> toInteger(const Json& value); // integer, whole float, or integer text
std::optional<double> toNumber(const Json& value);  // any number, or number text
QString toText(const Json& value);                  // strings as is, scalars in their JSON form

// ISO-8601 text, with or without milliseconds; nothing when it does not parse.
std::optional<QDateTime> parseIsoTime(const QString& text);

// Writers.
inline void put(Json& obj, const char* key, const QString& value) { obj[key] = toStd(value); }
// Set a key only when the value is present.
inline void putIf(Json& obj, const char* key, const std::optional<QString>& value)
{
    if (value) obj[key] = toStd(*value);
}
inline void putIf(Json& obj, const char* key, const std::optional<int>& value)
{
    if (value) obj[key] = *value;
}
inline void putIfNotEmpty(Json& obj, const char* key, const QString& value)
{
    if (!value.isEmpty()) obj[key] = toStd(value);
}

// The text, or null when absent.
inline Json textOrNull(const std::optional<QString>& value) { return value ? Json(toStd(*value)) : Json(nullptr); }

Json fromStringList(const QStringList& list);
QString isoString(const QDateTime& dt); // ISO-8601 with milliseconds, UTC "Z" when in UTC

} // namespace json
