#include "utils/json.h"

#include <cmath>
#include <limits>

namespace json {

std::optional<Json> parse(std::string_view text)
{
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<Json> parse(const QByteArray& text)
{
    return parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

std::string snakeCase(std::string_view camel)
{
    std::string out;
    out.reserve(camel.size() + 4);
    for (char c : camel) {
        if (c >= 'A' && c <= 'Z') {
            if (!out.empty()) out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string camelCase(std::string_view snake)
{
    std::string out;
    out.reserve(snake.size());
    bool upper = false;
    for (char c : snake) {
        if (c == '_' && !out.empty()) {
            upper = true;
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        upper = false;
        out.push_back(c);
    }
    return out;
}

const Json* findExact(const Json& obj, std::string_view key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(std::string(key));
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

const Json* find(const Json& obj, std::string_view key)
{
    if (const Json* v = findExact(obj, key)) return v;
    const std::string snake = snakeCase(key);
    if (snake != key) {
        if (const Json* v = findExact(obj, snake)) return v;
    }
    const std::string camel = camelCase(key);
    if (camel != key) {
        if (const Json* v = findExact(obj, camel)) return v;
    }
    return nullptr;
}

bool has(const Json& obj, std::string_view key) { return find(obj, key) != nullptr; }

std::optional<qint64> toInteger(const Json& value)
{
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<qint64>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

std::optional<double> toNumber(const Json& value)
{
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
    }
    return std::nullopt;
}

QString toText(const Json& value)
{
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return {};
    return dumpQ(value);
}

QString string(const Json& obj, std::string_view key, const QString& fallback)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_string()) return fallback;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optString(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

int integer(const Json& obj, std::string_view key, int fallback)
{
    const auto n = optInteger(obj, key);
    if (!n || *n > std::numeric_limits<int>::max() || *n < std::numeric_limits<int>::min()) return fallback;
    return static_cast<int>(*n);
}

std::optional<qint64> optInteger(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return std::nullopt;
    return toInteger(*v);
}

double number(const Json& obj, std::string_view key, double fallback)
{
    return optNumber(obj, key).value_or(fallback);
}

std::optional<double> optNumber(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return std::nullopt;
    return toNumber(*v);
}

bool boolean(const Json& obj, std::string_view key, bool fallback)
{
    return optBoolean(obj, key).value_or(fallback);
}

std::optional<bool> optBoolean(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

QStringList stringList(const Json& obj, std::string_view key)
{
    QStringList out;
    const Json* v = find(obj, key);
    if (!v || !v->is_array()) return out;
    for (const Json& item : *v) {
        if (item.is_string()) out.append(QString::fromStdString(item.get<std::string>()));
    }
    return out;
}

QDateTime dateTime(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v) return {};
    if (v->is_number_integer()) return QDateTime::fromMSecsSinceEpoch(v->get<qint64>(), Qt::UTC);
    if (!v->is_string()) return {};
    return parseIsoTime(QString::fromStdString(v->get<std::string>())).value_or(QDateTime());
}

std::optional<QDateTime> parseIsoTime(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

Json object(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_object()) return Json::object();
    return *v;
}

Json array(const Json& obj, std::string_view key)
{
    const Json* v = find(obj, key);
    if (!v || !v->is_array()) return Json::array();
    return *v;
}

Json fromStringList(const QStringList& list)
{
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

QString isoString(const QDateTime& dt)
{
    if (!dt.isValid()) return {};
    return dt.toString(Qt::ISODateWithMs);
}

} // namespace json
