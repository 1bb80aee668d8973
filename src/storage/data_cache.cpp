#include "storage/data_cache.h"

#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QDebug>
#include <QSet>

namespace {

const QString kDataSuffix = QStringLiteral("_data");
const QString kTimeSuffix = QStringLiteral("_data_time");

// Raised by every clear: a background refresh that started before a sign-out or team switch
// must not write the old user's data back.
quint64& generation()
{
    static quint64 value = 0;
    return value;
}

qint64 nowSeconds() { return Clock::instance().nowMs() / 1000; }

void store(const QString& key, const Json& value)
{
    auto& prefs = PreferenceStore::instance();
    prefs.setString(key + kDataSuffix, json::dumpQ(value));
    prefs.setInt(key + kTimeSuffix, nowSeconds());
}

bool sameScalar(const Json& a, const Json& b)
{
    if (a.is_structured() || b.is_structured()) return false;
    return a == b;
}

QCoro::Task<void> refreshInBackground(QString key, Json cached, DataCache::Fetch fetch)
{
    const quint64 started = generation();
    Json fresh;
    try {
        fresh = co_await fetch();
    } catch (const std::exception& e) {
        qDebug().noquote() << "[DataCache] Background fetch failed: " + QString::fromUtf8(e.what());
        co_return;
    }
    if (started != generation() || sameScalar(fresh, cached)) co_return;
    store(key, fresh);
}

} // namespace

QCoro::Task<Json> DataCache::getOrFetch(QString key, qint64 maxAgeSeconds, Fetch fetch, bool forceRefresh)
{
    auto& prefs = PreferenceStore::instance();
    const std::optional<QString> data = prefs.getString(key + kDataSuffix);
    const std::optional<qint64> time = prefs.getInt(key + kTimeSuffix);
    const bool miss = forceRefresh || !data || !time || nowSeconds() - *time >= maxAgeSeconds;
    if (!miss) {
        if (std::optional<Json> cached = json::parse(data->toUtf8())) {
            detach(refreshInBackground(key, *cached, fetch), QStringLiteral("[DataCache] refresh ") + key);
            co_return *cached;
        }
        throw json::TypeError("cached value of \"" + key.toStdString() + "\" does not decode");
    }
    const quint64 started = generation();
    Json fresh = co_await fetch();
    if (started == generation()) store(key, fresh);
    co_return fresh;
}

void DataCache::clear(const QString& key)
{
    auto& prefs = PreferenceStore::instance();
    prefs.remove(key + kDataSuffix);
    prefs.remove(key + kTimeSuffix);
    ++generation();
}

void DataCache::clearByPrefix(const QString& prefix)
{
    auto& prefs = PreferenceStore::instance();
    QSet<QString> keys;
    for (const QString& name : prefs.keys()) {
        if (!name.endsWith(kDataSuffix)) continue;
        const QString key = name.left(name.size() - kDataSuffix.size());
        if (key.startsWith(prefix)) keys.insert(key);
    }
    for (const QString& key : keys) {
        prefs.remove(key + kDataSuffix);
        prefs.remove(key + kTimeSuffix);
    }
    ++generation();
    if (!keys.isEmpty()) {
        qDebug().noquote() << "[DataCache] Cleared " + QString::number(keys.size()) + " entries with prefix \"" + prefix + "\"";
    }
}

void DataCache::clearAll()
{
    auto& prefs = PreferenceStore::instance();
    int removed = 0;
    for (const QString& name : prefs.keys()) {
        if (name == QLatin1String("user_data")) continue;
        if (!name.endsWith(kDataSuffix) && !name.endsWith(kTimeSuffix)) continue;
        prefs.remove(name);
        ++removed;
    }
    ++generation();
    qDebug().noquote() << "[DataCache] Cleared " + QString::number(removed) + " cache entries";
}
