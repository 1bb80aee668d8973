#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QString>

#include <functional>

// A small persistent cache of JSON results in the preference store. Each entry is two values:
// "<key>_data" (the JSON text) and "<key>_data_time" (whole seconds since the epoch). A hit is
// served at once and refreshed in the background; a miss waits for the fetch.
class DataCache {
public:
    using Fetch = std::function<QCoro::Task<Json>()>;

    // A miss (forced, missing half, or at least maxAgeSeconds old) runs the fetch, stores and
    // gives its result; its failure reaches the caller and leaves the entry as it was.
    static QCoro::Task<Json> getOrFetch(QString key, qint64 maxAgeSeconds, Fetch fetch, bool forceRefresh = false);

    static void clear(const QString& key);
    static void clearByPrefix(const QString& prefix);
    // Every entry; the preference "user_data" is not one.
    static void clearAll();
};
