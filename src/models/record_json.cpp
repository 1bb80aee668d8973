/*
 * Reads optional text and times out of a JSON object for the chat records; isoDate, isoDateOrNull
 * and isoDateOrNow share parseIso and differ in how they answer absent or unreadable text.
 */
#include "models/record_json.h"

#include "utils/clock.h"

namespace recjson {

std::optional<QString> textIfString(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QDateTime> parseIso(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    // Text that suits neither format yields none, so callers never receive an invalid QDateTime.
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

std::optional<QDateTime> isoDate(const Json& obj, std::string_view key)
{
    const auto s = text(obj, key);
    if (!s) return std::nullopt;
    auto dt = parseIso(*s);
    if (!dt) fail(key, "an ISO-8601 time", *at(obj, key));
    return dt;
}

std::optional<QDateTime> isoDateOrNull(const Json& obj, std::string_view key)
{
    const auto s = text(obj, key);
    if (!s) return std::nullopt;
    return parseIso(*s);
}

QDateTime isoDateOrNow(const Json& obj, std::string_view key)
{
    // Only an absent or null key reaches the clock; unreadable text such as "soon" has already
    // failed inside isoDate.
    if (auto dt = isoDate(obj, key)) return *dt;
    return Clock::instance().now();
}

QString isoText(const QDateTime& dt) { return json::isoString(dt); }

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace recjson
