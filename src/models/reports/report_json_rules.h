#pragma once

// The reading rules the report, dossier and mention records share, one function each. They
// differ on purpose from record to record (a list's "olderCount" takes only numbers, a report's
// whole numbers also take text), so each record names the rule it applies; every rule reads
// exactly the key as written and counts null as absent.

#include "utils/json_read.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace report_json {

namespace jx = json::exact;

// "as text": the value converted to text (numbers and others in their JSON form); the fallback
// when absent or null.
inline QString asText(const Json& obj, std::string_view key, const QString& fallback = {})
{
    return jx::optAsText(obj, key).value_or(fallback);
}
// "text or null": text, or none when absent or null; any other kind throws json::TypeError.
inline std::optional<QString> textOrNull(const Json& obj, std::string_view key) { return jx::optText(obj, key); }
// "yes-no or null": a JSON boolean or none; any other kind throws json::TypeError.
inline std::optional<bool> yesNoOrNull(const Json& obj, std::string_view key) { return jx::optBool(obj, key); }
// "true flag": true only for the JSON boolean true.
inline bool trueFlag(const Json& obj, std::string_view key) { return jx::boolIf(obj, key).value_or(false); }

// A whole number: an integer unchanged, any other number cut toward zero, text holding an
// integer literal ("4", "-2") parsed; anything else ("2.5" as text, a list) none. Values beyond
// int are held at its bounds.
std::optional<int> asIntValue(const Json* value);
inline std::optional<int> asInt(const Json& obj, std::string_view key) { return asIntValue(jx::at(obj, key)); }
// The integer part of a number; the fallback for anything else, text included.
int numberPart(const Json& obj, std::string_view key, int fallback = 0);
// A decimal: any number, or text holding a decimal number (blanks around it allowed); else none.
std::optional<double> asDouble(const Json& obj, std::string_view key);
// Non-empty ISO-8601 text as a time: local when it names no zone, the instant in UTC when it
// does; none for anything else.
std::optional<QDateTime> parseDate(const Json& obj, std::string_view key);

// A section: the record of an object value, none for anything else.
template<typename T, typename Reader>
std::optional<T> section(const Json& obj, std::string_view key, Reader reader)
{
    const Json* value = jx::at(obj, key);
    if (!value || !value->is_object()) return std::nullopt;
    return reader(*value);
}
// A list of records: each object element read in order, others skipped; a value that is not a
// list gives an empty list.
template<typename T, typename Reader>
QList<T> records(const Json& obj, std::string_view key, Reader reader)
{
    return jx::readItems<T>(obj, key, [&reader](const Json& item) { return std::optional<T>(reader(item)); });
}
// A list of texts: the text elements in order, others skipped; not a list gives an empty list.
inline QStringList texts(const Json& obj, std::string_view key) { return jx::textItems(jx::at(obj, key)); }

} // namespace report_json
