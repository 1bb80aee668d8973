#pragma once

// The paged-list envelope the backend answers list requests with, in all its shapes: a bare
// list inside "data", a map with "items" and "pagination", or "items" with flat paging fields,
// with or without the {"status", "data"} wrapper.

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

struct PaginationParams {
    int page = 1;
    int limit = 20;

    QMap<QString, QString> toQueryParams() const;
    QString toString() const;
    bool operator==(const PaginationParams&) const = default;
};

struct PaginationMeta {
    int page = 1;
    int limit = 0;
    int total = 0;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;

    // Throws json::TypeError for a value of the wrong kind under the integer or flag keys.
    static PaginationMeta fromJson(const Json& json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const PaginationMeta&) const = default;
};

size_t qHash(const PaginationParams& p, size_t seed = 0);
size_t qHash(const PaginationMeta& m, size_t seed = 0);

template<typename T>
struct PaginatedResponse {
    QList<T> items;
    PaginationMeta pagination;
    std::optional<Json> metadata;

    bool isEmpty() const { return items.isEmpty(); }
    bool isNotEmpty() const { return !items.isEmpty(); }

    // Reads a map made by extractData (or any map of that shape). A failing item decoder fails
    // the whole page; "items" that is not a list or "pagination" that is not a map throws
    // json::TypeError.
    static PaginatedResponse fromJson(const Json& json, const std::function<T(const Json&)>& decode);

    QString toString(const QString& typeName) const
    {
        return QStringLiteral("PaginatedResponse<") + typeName + QStringLiteral(">(items: ")
            + QString::number(items.size()) + QStringLiteral(", pagination: ") + pagination.toString() + QLatin1Char(')');
    }
};

namespace pagination {
// Unwraps "data" and builds the pagination of flat replies. A body that is not a map gives
// {"items": [], "pagination": {}}. Throws json::TypeError for a flat "limit" or "total" that is
// not an integer.
Json extractData(const Json& body);
// The checks shared by every item type.
Json itemsOf(const Json& json);
Json paginationOf(const Json& json, std::size_t itemCount);
} // namespace pagination

template<typename T>
PaginatedResponse<T> PaginatedResponse<T>::fromJson(const Json& json, const std::function<T(const Json&)>& decode)
{
    PaginatedResponse<T> page;
    const Json items = pagination::itemsOf(json);
    const Json meta = pagination::paginationOf(json, items.size());
    page.items.reserve(static_cast<qsizetype>(items.size()));
    for (const Json& item : items) page.items.append(decode(item));
    page.pagination = PaginationMeta::fromJson(meta);
    if (json.is_object()) {
        const auto it = json.find("metadata");
        if (it != json.end() && it->is_object()) page.metadata = *it;
    }
    return page;
}
