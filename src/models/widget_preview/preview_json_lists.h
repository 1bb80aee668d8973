#pragma once

// List helpers the preview records and the card accessors share.

#include "utils/json.h"
#include "utils/json_read.h"

#include <QList>

#include <string_view>

namespace widget_preview_lists {

// Every map entry of the list under key read by reader, in order (other entries skipped);
// empty when the value is no list.
template<typename T, typename Reader>
QList<T> mapList(const Json& obj, std::string_view key, Reader reader)
{
    QList<T> out;
    const Json* list = json::exact::listIf(obj, key);
    if (!list) return out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& entry : *list) {
        if (entry.is_object()) out.append(reader(entry));
    }
    return out;
}

// Each record's toJson, in order.
template<typename T>
Json listJson(const QList<T>& list)
{
    Json out = Json::array();
    for (const T& entry : list) out.push_back(entry.toJson());
    return out;
}

} // namespace widget_preview_lists
