#pragma once

// A small persistent cache of JSON results in the preference store: a hit is served at once
// and refreshed in the background; a miss waits for the fetch. Each entry is two preferences:
// "<key>_data" (the JSON text) and "<key>_data_time" (whole seconds since the epoch). A read
// holds its store until its background refresh is done, so a refresh that ends after the store's
// owner writes into the store it read from, not into freed memory. `now` is the caller's clock's
// time of the read: it ages the stored entry, and an entry fetched is stamped with it.

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

class PreferenceStore;

class DataCache {
public:
    using Fetch = std::function<QCoro::Task<Json>()>;

    // Throws what a blocking fetch throws; a stored value that does not parse fails the call
    // with json::TypeError.
    static QCoro::Task<Json> getOrFetch(std::shared_ptr<PreferenceStore> store, QDateTime now, QString key, int maxAgeSeconds, Fetch fetch,
                                        bool forceRefresh = false);

    // A list handed on item by item: a fresh one as it came, a stored one read an item at a time
    // from its text, so a long cached list never stands whole as one tree beside the records
    // made of it. False, with nothing handed on, when the value is not a list. Throws what
    // getOrFetch throws, and what `item` throws.
    static QCoro::Task<bool> getOrFetchEach(std::shared_ptr<PreferenceStore> store, QDateTime now, QString key, int maxAgeSeconds, Fetch fetch,
                                            std::function<void(Json&)> item, bool forceRefresh = false);

    // For record types with fromJson/toJson: the cached JSON decoded as T (a stored value of
    // another shape fails the call).
    template<typename T>
    static QCoro::Task<T> getOrFetchAs(std::shared_ptr<PreferenceStore> store, QDateTime now, QString key, int maxAgeSeconds,
                                       std::function<QCoro::Task<T>()> fetch, bool forceRefresh = false)
    {
        Json value = co_await getOrFetch(
            std::move(store), std::move(now), key, maxAgeSeconds,
            [fetch]() -> QCoro::Task<Json> {
                T fresh = co_await fetch();
                co_return fresh.toJson();
            },
            forceRefresh);
        co_return T::fromJson(value);
    }

    static void clear(PreferenceStore& store, const QString& key);
    static void clearByPrefix(PreferenceStore& store, const QString& prefix);
    static void clearAll(PreferenceStore& store);

private:
    // cachedScalar: the stored value when it is a plain value (a map or list always counts as changed).
    static QCoro::Task<void> refreshInBackground(std::shared_ptr<PreferenceStore> store, qint64 nowSeconds, QString key, Fetch fetch,
                                                 std::optional<Json> cachedScalar, quint64 generation);
};
