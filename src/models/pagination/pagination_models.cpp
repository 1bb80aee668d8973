#include "models/pagination/pagination_models.h"

#include <QHash>

#include <cmath>

namespace {

const Json* exact(const Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void wrongKind(const char* key, const char* expected, const Json& got)
{
    throw json::TypeError(std::string("type error: \"") + key + "\" should be " + expected + ", got " + got.type_name());
}

int strictInt(const Json& obj, const char* key, int fallback)
{
    const Json* v = exact(obj, key);
    if (!v) return fallback;
    if (!v->is_number_integer()) wrongKind(key, "an integer", *v);
    return v->get<int>();
}

std::optional<bool> strictFlag(const Json& obj, const char* key)
{
    const Json* v = exact(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) wrongKind(key, "a boolean", *v);
    return v->get<bool>();
}

} // namespace

QMap<QString, QString> PaginationParams::toQueryParams() const
{
    return {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
}

QString PaginationParams::toString() const
{
    return QStringLiteral("PaginationParams(page: %1, limit: %2)").arg(page).arg(limit);
}

PaginationMeta PaginationMeta::fromJson(const Json& json)
{
    PaginationMeta m;
    // The limit alone is read leniently: some services send it as text.
    if (const Json* limit = exact(json, "limit")) {
        if (limit->is_number_integer()) {
            m.limit = limit->get<int>();
        } else {
            m.limit = static_cast<int>(json::toInteger(Json(json::toText(*limit).toStdString())).value_or(0));
        }
    }
    m.page = strictInt(json, "page", 1);
    m.total = strictInt(json, "total", 0);
    m.totalPages = strictInt(json, "totalPages", 0);
    const auto hasMore = strictFlag(json, "hasMore");
    const auto hasNext = strictFlag(json, "hasNext");
    m.hasNext = hasMore ? *hasMore : hasNext.value_or(false);
    const auto hasPrevious = strictFlag(json, "hasPrevious");
    m.hasPrevious = hasPrevious ? *hasPrevious : m.page > 1;
    return m;
}

Json PaginationMeta::toJson() const
{
    return Json{{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", totalPages}, {"hasNext", hasNext},
                {"hasPrevious", hasPrevious}};
}

QString PaginationMeta::toString() const
{
    return QStringLiteral("PaginationMeta(page: %1/%2, items: %3, hasNext: %4)")
        .arg(page)
        .arg(totalPages)
        .arg(total)
        .arg(hasNext ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const PaginationParams& p, size_t seed) { return qHashMulti(seed, p.page, p.limit); }

size_t qHash(const PaginationMeta& m, size_t seed)
{
    return qHashMulti(seed, m.page, m.limit, m.total, m.totalPages, m.hasNext, m.hasPrevious);
}

namespace pagination {

Json itemsOf(const Json& json)
{
    const Json* items = exact(json, "items");
    if (!items) return Json::array();
    if (!items->is_array()) wrongKind("items", "a list", *items);
    return *items;
}

Json paginationOf(const Json& json, std::size_t itemCount)
{
    const Json* meta = exact(json, "pagination");
    if (!meta) {
        return Json{{"page", 1}, {"limit", 20}, {"total", static_cast<int>(itemCount)}, {"totalPages", 1}};
    }
    if (!meta->is_object()) wrongKind("pagination", "a map", *meta);
    return *meta;
}

Json extractData(const Json& body)
{
    if (!body.is_object()) return Json{{"items", Json::array()}, {"pagination", Json::object()}};
    const Json* data = exact(body, "data");
    const Json& map = (data && data->is_object()) ? *data : body;

    const Json* items = exact(map, "items");
    const Json* meta = exact(map, "pagination");
    if (!items || !items->is_array() || (meta && meta->is_object())) return map;

    const int count = static_cast<int>(items->size());
    const Json* page = exact(map, "page");
    const int limit = strictInt(map, "limit", 20);
    const int total = strictInt(map, "total", count);
    const int pageNumber = (page && page->is_number_integer()) ? page->get<int>() : 1;

    Json built = Json::object();
    built["page"] = page ? *page : Json(1);
    built["limit"] = limit;
    built["total"] = total;
    if (const Json* totalPages = exact(map, "totalPages")) {
        built["totalPages"] = *totalPages;
    } else {
        built["totalPages"] = limit < 1 ? 0 : static_cast<int>(std::ceil(static_cast<double>(total) / limit));
    }
    if (const Json* hasMore = exact(map, "hasMore")) {
        built["hasMore"] = *hasMore;
    } else if (const Json* hasNext = exact(map, "hasNext")) {
        built["hasMore"] = *hasNext;
    } else {
        built["hasMore"] = static_cast<qint64>(limit) * pageNumber < total;
    }
    return Json{{"items", *items}, {"pagination", built}};
}

} // namespace pagination
