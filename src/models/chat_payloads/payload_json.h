#pragma once

// Readers shared by the interrupt payload records.
//
// The payload contract is exact: keys are read only as the assistant writes them (camelCase),
// a null value counts as absent, and a value of the wrong JSON kind is a malformed payload that
// fails with json::TypeError instead of being taken as absent (the exact-key readers of
// utils/json_read.h). The few places where the contract is lenient (lists that are not lists,
// elements that are not objects) are handled by the records themselves.

#include "utils/json_read.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace payload_json {

// The value under exactly this key; nullptr when absent, null, or when obj is not an object.
inline const Json* field(const Json& obj, const char* key) { return json::exact::at(obj, key); }

using json::exact::fail;

// Text: absent gives nothing (or the fallback), a non-text value fails.
inline std::optional<QString> optText(const Json& obj, const char* key) { return json::exact::optText(obj, key); }
inline QString text(const Json& obj, const char* key, const QString& fallback = {})
{
    return json::exact::text(obj, key, fallback);
}

// An integer that must arrive as a JSON integer: 3.5 and 3.0 fail, as do values outside int.
inline std::optional<int> optInteger(const Json& obj, const char* key) { return json::exact::optInt(obj, key); }

// Any JSON number, its fraction cut towards zero (2.9 -> 2, -2.9 -> -2). A non-number, or a
// number outside int, fails.
std::optional<int> optTruncated(const Json& obj, const char* key);

// A truth value that must arrive as a JSON boolean.
std::optional<bool> optTruth(const Json& obj, const char* key);

// A nested object: absent gives nullptr, a present non-object fails.
const Json* optObject(const Json& obj, const char* key);

// The list under the key, or nullptr when absent or not a list (lists are lenient).
inline const Json* list(const Json& obj, const char* key) { return json::exact::list(obj, key); }

// The text elements of a list, in order; other elements are skipped. Empty when not a list.
QStringList textElements(const Json& obj, const char* key);

// Reads every object element of a list with reader (which returns std::optional<T>), keeping
// the ones that give a record, in order. Not a list gives an empty list.
template<typename T, typename Reader>
QList<T> objectElements(const Json& obj, const char* key, Reader reader)
{
    QList<T> out;
    const Json* items = list(obj, key);
    if (!items) return out;
    for (const Json& item : *items) {
        if (!item.is_object()) continue;
        if (std::optional<T> value = reader(item)) out.append(std::move(*value));
    }
    return out;
}

// Writers.
inline void put(Json& obj, const char* key, const QString& value) { obj[key] = value.toStdString(); }
using json::putIf;
inline void putIf(Json& obj, const char* key, const std::optional<int>& value)
{
    if (value) obj[key] = *value;
}
inline Json textArray(const QStringList& values) { return json::fromStringList(values); }

} // namespace payload_json
