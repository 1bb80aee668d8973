/*
 * Reads typed values out of JSON records by exact key, with the key looked up through at() before
 * its kind is checked. A missing or null value gives an empty result in the strict and lenient
 * readers alike. They part on a value of the wrong kind: strict readers go through fail(), which
 * throws, while lenient ones return the same empty result as for a missing key. Narrower readers
 * build on wider ones, so optInt starts from optInteger and optIsoTime from optText. The functions
 * keep no state between calls.
 */
#include "utils/json_read.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace json::exact {

namespace {

// Narrows the result of optTruncated. The lookup is repeated on failure only to name the kind that
// came; it cannot give null there, because n was read from that same key.
std::optional<int> withinInt(std::optional<qint64> n, std::string_view key, const Json& obj)
{
    if (!n) return std::nullopt;
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        fail(key, "a number within range", *at(obj, key));
    return static_cast<int>(*n);
}

} // namespace

// For key "count" holding a list, the text reads: type error: "count" should be a number, got
// array. Only type_name() of the value is used, so its content stays out of the message.
void fail(std::string_view key, const char* expected, const Json& got)
{
    throw TypeError("type error: \"" + std::string(key) + "\" should be " + expected + ", got " + got.type_name());
}

std::optional<QString> optText(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "a string", *v);
    return QString::fromStdString(v->get_ref<const std::string&>());
}

QString requiredText(const Json& obj, std::string_view key)
{
    if (const auto v = optText(obj, key)) return *v;
    // Reached only for an absent or null key, since optText has already thrown for another kind.
    // The empty Json is a null value, so both cases report "got null".
    fail(key, "a string", Json());
}

std::optional<qint64> optInteger(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    // nlohmann keeps unsigned integers as a separate 64-bit kind. The bound is checked before the
    // cast because a value such as 2^63 would otherwise turn negative.
    if (v->is_number_unsigned()) {
        const auto n = v->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) fail(key, "an integer within range", *v);
        return static_cast<qint64>(n);
    }
    if (!v->is_number_integer()) fail(key, "an integer", *v);
    return v->get<qint64>();
}

std::optional<int> optInt(const Json& obj, std::string_view key)
{
    const auto n = optInteger(obj, key);
    if (!n) return std::nullopt;
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        fail(key, "an integer within range", *at(obj, key));
    return static_cast<int>(*n);
}

std::optional<qint64> optTruncated(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    // Integers skip the double path, which is exact only up to 2^53: 9007199254740993 would come
    // back as 9007199254740992. is_number_integer() is true for unsigned values too.
    if (v->is_number_integer()) return optInteger(obj, key);
    if (!v->is_number_float()) fail(key, "a number", *v);
    const double d = std::trunc(v->get<double>());
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        fail(key, "a number within range", *v);
    return static_cast<qint64>(d);
}

std::optional<int> optTruncatedInt(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    // An integer takes optInt, so it is never converted to a double; absent values and fractions
    // fall through to optTruncated and then the int check.
    if (v && v->is_number_integer()) return optInt(obj, key);
    return withinInt(optTruncated(obj, key), key, obj);
}

std::optional<bool> optBool(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) fail(key, "a boolean", *v);
    return v->get<bool>();
}

const Json* optObject(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (v && !v->is_object()) fail(key, "a map", *v);
    return v;
}

const Json* optList(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (v && !v->is_array()) fail(key, "a list", *v);
    return v;
}

std::optional<double> optNumber(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) fail(key, "a number", *v);
    return v->get<double>();
}

QStringList strictTextList(const Json& obj, std::string_view key)
{
    QStringList out;
    const Json* items = optList(obj, key);
    if (!items) return out;
    for (const Json& item : *items) {
        // The offending element is passed to fail(), not the list, so the message names the kind
        // of that element.
        if (!item.is_string()) fail(key, "a list of strings", item);
        out.append(QString::fromStdString(item.get_ref<const std::string&>()));
    }
    return out;
}

std::optional<QDateTime> optIsoTime(const Json& obj, std::string_view key)
{
    const auto s = optText(obj, key);
    if (!s) return std::nullopt;
    auto dt = parseIsoTime(*s);
    // Text that does not parse is also a type error here, and its message ends "got string".
    if (!dt) fail(key, "an ISO-8601 time", *at(obj, key));
    return dt;
}

std::optional<QDateTime> isoTimeIfValid(const Json& obj, std::string_view key)
{
    const auto s = optText(obj, key);
    if (!s) return std::nullopt;
    return parseIsoTime(*s);
}

std::optional<QString> textIf(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get_ref<const std::string&>());
}

std::optional<bool> boolIf(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<qint64> integerIf(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    // A value above the signed maximum counts as absent instead of wrapping to a negative number.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return v->get<qint64>();
}

const Json* objectIf(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    return v && v->is_object() ? v : nullptr;
}

const Json* listIf(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    return v && v->is_array() ? v : nullptr;
}

std::optional<QString> optAsText(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    return toText(*v);
}

// Copies the map items into a new array, so the result does not depend on the lifetime of the
// source list. A null pointer is accepted, which lets listAt's result be passed straight in.
Json mapItems(const Json* list)
{
    Json out = Json::array();
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (item.is_object()) out.push_back(item);
    }
    return out;
}

const Json* listAt(const Json& obj, std::initializer_list<std::string_view> path)
{
    const Json* at = &obj;
    for (const std::string_view key : path) {
        if (!at->is_object()) return nullptr;
        // The local variable hides the at() function, so findExact is called directly. An empty
        // path skips the loop and tests obj itself for being a list.
        at = findExact(*at, key);
        if (!at) return nullptr;
    }
    return at->is_array() ? at : nullptr;
}

QStringList textItems(const Json* list)
{
    QStringList out;
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (item.is_string()) out.append(QString::fromStdString(item.get_ref<const std::string&>()));
    }
    return out;
}

} // namespace json::exact
