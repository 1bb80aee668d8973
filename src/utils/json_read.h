#pragma once

// Exact-key readers, for records whose contract is exact: a key is read only as written (no
// snake_case/camelCase fallback) and a null value counts as absent.
//
// The strict readers (opt..., text, requiredText) fail with json::TypeError on a present value of
// the wrong JSON kind. The lenient ones (...If, optAsText, the item lists) take such a value as
// absent, for the places where a contract tolerates it.
//
// The error names the key, what was expected and the kind that came, never the value: records
// carry people's own text, and read failures end up in the log.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <string_view>

namespace json::exact {

// The value under exactly this key; nullptr when absent, null, or when obj is not an object.
inline const Json* at(const Json& obj, std::string_view key) { return findExact(obj, key); }

// Throws TypeError: type error: "<key>" should be <expected>, got <kind>.
[[noreturn]] void fail(std::string_view key, const char* expected, const Json& got);

// --- Strict ---

// Text or absent; any other kind fails.
std::optional<QString> optText(const Json& obj, std::string_view key);
inline QString text(const Json& obj, std::string_view key, const QString& fallback = {})
{
    return optText(obj, key).value_or(fallback);
}
// Text that must be there: absent, null or another kind fails.
QString requiredText(const Json& obj, std::string_view key);

// An integer that must arrive as a JSON integer: 3.5 and 3.0 fail, as does one beyond 64 bits.
std::optional<qint64> optInteger(const Json& obj, std::string_view key);
// The same, within int.
std::optional<int> optInt(const Json& obj, std::string_view key);

// Any JSON number, its fraction cut towards zero (2.9 -> 2, -2.9 -> -2). A non-number, or a
// number beyond 64 bits (beyond int for optTruncatedInt), fails.
std::optional<qint64> optTruncated(const Json& obj, std::string_view key);
std::optional<int> optTruncatedInt(const Json& obj, std::string_view key);

// A JSON boolean or absent.
std::optional<bool> optBool(const Json& obj, std::string_view key);

// A map or absent (nullptr); another kind fails.
const Json* optObject(const Json& obj, std::string_view key);
// A list or absent (nullptr); another kind fails.
const Json* optList(const Json& obj, std::string_view key);

// ISO-8601 text or absent; other kinds fail, and so does text that is no ISO-8601 time.
std::optional<QDateTime> optIsoTime(const Json& obj, std::string_view key);
// ISO-8601 text or absent; other kinds fail, text that does not parse gives absent.
std::optional<QDateTime> isoTimeIfValid(const Json& obj, std::string_view key);

// A list of maps, each read by reader (a function of const Json& giving T), or absent. A value
// that is not a list, or an element that is not a map, fails.
template<typename T, typename Reader>
std::optional<QList<T>> optMapList(const Json& obj, std::string_view key, Reader reader)
{
    const Json* items = optList(obj, key);
    if (!items) return std::nullopt;
    QList<T> out;
    for (const Json& item : *items) {
        if (!item.is_object()) fail(key, "a list of maps", *items);
        out.append(reader(item));
    }
    return out;
}

// Any JSON number, integer or fraction, or absent; another kind fails.
std::optional<double> optNumber(const Json& obj, std::string_view key);

// A list whose every element is text; absent gives an empty list. Another kind, or an element
// that is not text, fails.
QStringList strictTextList(const Json& obj, std::string_view key);

// A list of records: each map element read by reader (a function of const Json& giving T), in
// order, every other element skipped. Absent gives an empty list; a value that is not a list
// fails, and so does whatever reader throws for an element.
template<typename T, typename Reader>
QList<T> recordList(const Json& obj, std::string_view key, Reader reader)
{
    QList<T> out;
    const Json* items = optList(obj, key);
    if (!items) return out;
    for (const Json& item : *items) {
        if (item.is_object()) out.append(reader(item));
    }
    return out;
}

// --- Lenient: a value of another kind counts as absent ---

std::optional<QString> textIf(const Json& obj, std::string_view key);
std::optional<bool> boolIf(const Json& obj, std::string_view key);
// A JSON integer within 64 bits.
std::optional<qint64> integerIf(const Json& obj, std::string_view key);
const Json* objectIf(const Json& obj, std::string_view key);
const Json* listIf(const Json& obj, std::string_view key);

// Any value as text: strings as they are, other values in their JSON form.
std::optional<QString> optAsText(const Json& obj, std::string_view key);

// The map items of a list value, in order (other items dropped); empty when it is not a list.
Json mapItems(const Json* list);
// The list reached from obj through maps by the keys of path, in order: {"data"} is a reply
// envelope's "data", {"data", "items"} the items of a paged one. nullptr when a step is missing,
// null or of another kind.
const Json* listAt(const Json& obj, std::initializer_list<std::string_view> path);
// Its map items, in order (other items dropped); empty when there is none. How the lists of a
// reply are read.
inline Json mapItemsAt(const Json& obj, std::initializer_list<std::string_view> path)
{
    return mapItems(listAt(obj, path));
}
// The text items of a list value, in order (other items dropped); empty when it is not a list.
QStringList textItems(const Json* list);

// Reads every map item of the list under key with reader (which gives std::optional<T>),
// keeping the ones that give a record, in order. Not a list gives an empty list.
template<typename T, typename Reader>
QList<T> readItems(const Json& obj, std::string_view key, Reader reader)
{
    QList<T> out;
    const Json* items = listIf(obj, key);
    if (!items) return out;
    for (const Json& item : *items) {
        if (!item.is_object()) continue;
        if (std::optional<T> value = reader(item)) out.append(std::move(*value));
    }
    return out;
}

} // namespace json::exact
