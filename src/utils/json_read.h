#pragma once

// Strict readers of exact keys, for records whose contract is exact: a key is read only as
// written (no snake_case/camelCase fallback), a null value counts as absent, and a present
// value of the wrong JSON kind fails the read with json::TypeError. Where a contract is lenient
// (a list that is not a list, elements that are not maps) the reader says so.
//
// The error names the key, what was expected and the kind that came, never the value: these
// records carry people's own text, and read failures end up in the log.

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace json::exact {

// The value under exactly this key; nullptr when absent, null, or when obj is not an object.
inline const Json* at(const Json& obj, std::string_view key) { return findExact(obj, key); }

// Throws TypeError: type error: "<key>" should be <expected>, got <kind>.
[[noreturn]] void fail(std::string_view key, const char* expected, const Json& got);

// Text or absent; any other kind fails.
std::optional<QString> optText(const Json& obj, std::string_view key);
inline QString text(const Json& obj, std::string_view key, const QString& fallback = {})
{
    return optText(obj, key).value_or(fallback);
}

// An integer that must arrive as a JSON integer: 3.5 and 3.0 fail, as does one beyond 64 bits.
std::optional<qint64> optInteger(const Json& obj, std::string_view key);
// The same, within int.
std::optional<int> optInt(const Json& obj, std::string_view key);

// Any JSON number, its fraction cut towards zero (2.9 -> 2, -2.9 -> -2). A non-number, or a
// number beyond 64 bits, fails.
std::optional<qint64> optTruncated(const Json& obj, std::string_view key);

// The list under the key, or nullptr when absent or not a list (lists are lenient).
const Json* list(const Json& obj, std::string_view key);
// The map items of a list value, in order (other items dropped); empty when it is not a list.
Json mapItems(const Json* list);

} // namespace json::exact
