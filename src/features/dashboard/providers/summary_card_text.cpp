#include "features/dashboard/providers/summary_card_text.h"

#include "utils/json_read.h"

namespace summary_card {

QString counted(qint64 n, const QString& singular, const QString& plural)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

qint64 integer(const Json& obj, std::string_view key) { return json::exact::optInteger(obj, key).value_or(0); }

qint64 number(const Json& obj, std::string_view key) { return json::exact::optTruncated(obj, key).value_or(0); }

double fraction(const Json& obj, std::string_view key)
{
    const Json* v = json::exact::at(obj, key);
    if (!v) return 0.0;
    if (!v->is_number()) json::exact::fail(key, "a number", *v);
    return v->get<double>();
}

QList<const Json*> firstMaps(const Json* list, std::string_view key, qsizetype limit)
{
    QList<const Json*> out;
    if (!list) return out;
    for (const Json& item : *list) {
        if (out.size() >= limit) break;
        if (!item.is_object()) json::exact::fail(key, "a list of maps", item);
        out.append(&item);
    }
    return out;
}

QString oneDecimal(double n) { return QString::number(n, 'f', 1); }

QString capitalizeFirst(const QString& text)
{
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace summary_card
