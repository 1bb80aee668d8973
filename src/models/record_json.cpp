#include "models/record_json.h"

namespace recjson {

void fail(std::string_view key, const char* expected, const Json& got)
{
    throw json::TypeError("type error: \"" + std::string(key) + "\" should be " + expected + ", got "
                          + got.type_name() + " " + json::dump(got));
}

std::optional<QString> text(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "a string", *v);
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> textIfString(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<qint64> integer(const Json& obj, std::string_view key)
{
    const Json* v = at(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) fail(key, "an integer", *v);
    return v->get<qint64>();
}

std::optional<QDateTime> parseIso(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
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

QString isoText(const QDateTime& dt) { return json::isoString(dt); }

Json mapItems(const Json* list)
{
    Json out = Json::array();
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (item.is_object()) out.push_back(item);
    }
    return out;
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace recjson
