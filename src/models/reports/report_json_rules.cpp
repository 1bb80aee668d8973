/*
 * Holds the longer reading rules for numbers and times, which answer a value they cannot use with
 * none or the caller's fallback. asIntValue is the core for whole numbers: numberPart narrows what
 * reaches it, and each number it returns has passed through clampedInt.
 */
#include "models/reports/report_json_rules.h"

#include <cmath>
#include <limits>

namespace {

int clampedInt(double value)
{
    // The bounds are checked before the cast because casting a double outside int's range is
    // undefined: 3000000000 gives 2147483647. NaN fails both tests, so callers must rule it out
    // first.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

std::optional<int> report_json::asIntValue(const Json* value)
{
    if (!value) return std::nullopt;
    if (value->is_number_integer()) {
        // Read as unsigned because a value above the signed 64-bit maximum does not fit qint64.
        if (value->is_number_unsigned()) return clampedInt(static_cast<double>(value->get<quint64>()));
        return clampedInt(static_cast<double>(value->get<qint64>()));
    }
    if (value->is_number_float()) {
        const double d = value->get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return clampedInt(std::trunc(d));
    }
    if (value->is_string()) {
        bool ok = false;
        const qlonglong parsed = json::toText(*value).trimmed().toLongLong(&ok);
        // Text too large for 64 bits gives none, while "3000000000" parses and is clamped.
        if (!ok) return std::nullopt;
        return clampedInt(static_cast<double>(parsed));
    }
    return std::nullopt;
}

int report_json::numberPart(const Json& obj, std::string_view key, int fallback)
{
    const Json* value = jx::at(obj, key);
    // Text is turned away here because asIntValue would accept it: "4" gives the fallback, 4.7
    // gives 4.
    if (!value || !value->is_number()) return fallback;
    return asIntValue(value).value_or(fallback);
}

std::optional<double> report_json::asDouble(const Json& obj, std::string_view key)
{
    const Json* value = jx::at(obj, key);
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return std::nullopt;
    bool ok = false;
    const double parsed = json::toText(*value).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

std::optional<QDateTime> report_json::parseDate(const Json& obj, std::string_view key)
{
    const std::optional<QString> text = jx::textIf(obj, key);
    if (!text || text->isEmpty()) return std::nullopt;
    const std::optional<QDateTime> parsed = json::parseIsoTime(*text);
    if (!parsed || !parsed->isValid()) return std::nullopt;
    // A time written as 10:00+02:00 comes back as 08:00 UTC.
    return parsed->timeSpec() == Qt::LocalTime ? *parsed : parsed->toUTC();
}
