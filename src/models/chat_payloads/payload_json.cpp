#include "models/chat_payloads/payload_json.h"

#include <cmath>
#include <limits>
#include <string>

namespace payload_json {

const Json* field(const Json& obj, const char* key) { return json::findExact(obj, key); }

void fail(const char* key, const char* expected, const Json& got)
{
    // The value itself is left out: payloads carry the person's own text.
    throw json::TypeError(std::string("type error: \"") + key + "\" should be " + expected + ", got "
                          + got.type_name());
}

std::optional<QString> optText(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "a text", *v);
    return QString::fromStdString(v->get_ref<const std::string&>());
}

QString text(const Json& obj, const char* key, const QString& fallback)
{
    return optText(obj, key).value_or(fallback);
}

namespace {
bool fitsInt(double d)
{
    return std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<int>::min())
        && d <= static_cast<double>(std::numeric_limits<int>::max());
}
} // namespace

std::optional<int> optInteger(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (v->is_number_unsigned()) {
        const auto n = v->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) fail(key, "an integer within range", *v);
        return static_cast<int>(n);
    }
    if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            fail(key, "an integer within range", *v);
        return static_cast<int>(n);
    }
    fail(key, "an integer", *v);
}

std::optional<int> optTruncated(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return optInteger(obj, key);
    if (!v->is_number_float()) fail(key, "a number", *v);
    const double d = std::trunc(v->get<double>());
    if (!fitsInt(d)) fail(key, "a number within range", *v);
    return static_cast<int>(d);
}

std::optional<bool> optTruth(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) fail(key, "a truth value", *v);
    return v->get<bool>();
}

const Json* optObject(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    if (!v) return nullptr;
    if (!v->is_object()) fail(key, "an object", *v);
    return v;
}

const Json* list(const Json& obj, const char* key)
{
    const Json* v = field(obj, key);
    return v && v->is_array() ? v : nullptr;
}

QStringList textElements(const Json& obj, const char* key)
{
    QStringList out;
    if (const Json* items = list(obj, key)) {
        for (const Json& item : *items) {
            if (item.is_string()) out.append(QString::fromStdString(item.get_ref<const std::string&>()));
        }
    }
    return out;
}

void putIf(Json& obj, const char* key, const std::optional<QString>& value)
{
    if (value) obj[key] = value->toStdString();
}

void putIf(Json& obj, const char* key, const std::optional<int>& value)
{
    if (value) obj[key] = *value;
}

Json textArray(const QStringList& values)
{
    Json out = Json::array();
    for (const QString& v : values) out.push_back(v.toStdString());
    return out;
}

} // namespace payload_json
