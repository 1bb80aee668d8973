/*
 * Brings list replies of several shapes into one map of "items" and "pagination" and reads the
 * paging values from it. extractData comes first: it unwraps the body and builds the paging map
 * for flat replies. PaginatedResponse::fromJson then takes that map apart with itemsOf and
 * paginationOf and hands the paging part to PaginationMeta::fromJson.
 */
#include "models/pagination/pagination_models.h"

#include "utils/json_read.h"

#include <QHash>

#include <cmath>

using namespace json::exact;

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
    // The limit alone is read leniently: some services send it as text. A float or any other
    // kind gives 0.
    if (const Json* limit = at(json, "limit"); limit && !limit->is_number_float()) m.limit = json::integer(json, "limit");
    m.page = optInt(json, "page").value_or(1);
    m.total = optInt(json, "total").value_or(0);
    m.totalPages = optInt(json, "totalPages").value_or(0);
    // Both flags are read before one is chosen, so a value of the wrong kind in either throws even
    // when the other decides. "hasMore" wins when both are present.
    const auto hasMore = optBool(json, "hasMore");
    const auto hasNext = optBool(json, "hasNext");
    m.hasNext = hasMore ? *hasMore : hasNext.value_or(false);
    const auto hasPrevious = optBool(json, "hasPrevious");
    // Without the flag the page number decides: page 1 has no previous page, page 3 has one.
    m.hasPrevious = hasPrevious ? *hasPrevious : m.page > 1;
    return m;
}

Json PaginationMeta::toJson() const
{
    // Writes "hasNext" and no "hasMore"; fromJson falls back to "hasNext", so the flag survives a
    // round trip.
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
    // Covers the same fields as the defaulted operator==. Equal values must hash equal, so a field
    // left out of the comparison must be left out here too.
    return qHashMulti(seed, m.page, m.limit, m.total, m.totalPages, m.hasNext, m.hasPrevious);
}

namespace pagination {

Json itemsOf(const Json& json)
{
    const Json* items = optList(json, "items");
    return items ? *items : Json::array();
}

Json paginationOf(const Json& json, std::size_t itemCount)
{
    const Json* meta = optObject(json, "pagination");
    if (!meta) {
        // Without a paging map the items count as the whole list: 7 items give page 1 of 1 with a
        // total of 7.
        return Json{{"page", 1}, {"limit", 20}, {"total", static_cast<int>(itemCount)}, {"totalPages", 1}};
    }
    return *meta;
}

Json extractData(const Json& body)
{
    if (!body.is_object()) return Json{{"items", Json::array()}, {"pagination", Json::object()}};
    const Json* data = at(body, "data");
    // A reply without a "data" map is read as if the body itself were the data.
    const Json& map = (data && data->is_object()) ? *data : body;

    const Json* items = at(map, "items");
    const Json* meta = at(map, "pagination");
    // Returned as it is when there is no item list to count or a paging map is already there. A
    // "pagination" of another kind does not stop the rebuild below.
    if (!items || !items->is_array() || (meta && meta->is_object())) return map;

    const int count = static_cast<int>(items->size());
    const Json* page = at(map, "page");
    const int limit = optInt(map, "limit").value_or(20);
    const int total = optInt(map, "total").value_or(count);
    // This number serves only the "hasMore" sum. The page is copied into the result as sent, so
    // its kind is judged later by PaginationMeta::fromJson.
    const int pageNumber = (page && page->is_number_integer()) ? page->get<int>() : 1;

    Json built = Json::object();
    built["page"] = page ? *page : Json(1);
    built["limit"] = limit;
    built["total"] = total;
    if (const Json* totalPages = at(map, "totalPages")) {
        built["totalPages"] = *totalPages;
    } else {
        // Rounds up so that a partly filled last page counts: 45 items at 20 a page give 3. A
        // limit below 1 gives 0 and avoids the division.
        built["totalPages"] = limit < 1 ? 0 : static_cast<int>(std::ceil(static_cast<double>(total) / limit));
    }
    if (const Json* hasMore = at(map, "hasMore")) {
        built["hasMore"] = *hasMore;
    } else if (const Json* hasNext = at(map, "hasNext")) {
        built["hasMore"] = *hasNext;
    } else {
        // The product is taken in 64 bits so that it cannot overflow an int. With 45 items at 20 a
        // page, page 2 covers 40 and has more, page 3 covers 60 and has none.
        built["hasMore"] = static_cast<qint64>(limit) * pageNumber < total;
    }
    return Json{{"items", *items}, {"pagination", built}};
}

} // namespace pagination
