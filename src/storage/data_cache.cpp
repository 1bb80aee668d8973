#include "storage/data_cache.h"

#include "storage/preference_store.h"
#include "utils/async.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

namespace {

// Raised by every clear: a background refresh that began before it must not write its result
// back into an entry that was meant to be gone.
quint64 g_generation = 0;

QString dataKey(const QString& key) { return key + QStringLiteral("_data"); }
QString timeKey(const QString& key) { return key + QStringLiteral("_data_time"); }

// Whether the entry is fetched rather than read: asked to, never stored (or stored without its
// time), or stored maxAgeSeconds ago or longer.
bool mustFetch(const PreferenceStore& prefs, qint64 nowSeconds, const QString& key, bool stored, int maxAgeSeconds, bool forceRefresh)
{
    if (forceRefresh || !stored) return true;
    const auto time = prefs.getInt(timeKey(key));
    return !time || nowSeconds - *time >= maxAgeSeconds;
}

void store(PreferenceStore& prefs, qint64 nowSeconds, const QString& key, const Json& value)
{
    prefs.setString(dataKey(key), json::dumpQ(value));
    prefs.setInt(timeKey(key), nowSeconds);
}

// Plain values compare by value; maps and lists always count as changed.
bool sameScalar(const Json& a, const Json& b)
{
    if (a.is_structured() || b.is_structured()) return false;
    return a == b;
}

bool jsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The bounds of a list's items in its text, strings and nesting followed and nothing else
// read; none when the text is not plainly one list (the caller then parses it whole).
std::optional<std::vector<std::string_view>> listItemBounds(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && jsonSpace(*p)) ++p;
    if (p == end || *p != '[') return std::nullopt;
    ++p;
    std::vector<std::string_view> items;
    const char* start = p;
    int depth = 0;
    for (;; ++p) {
        if (p == end) return std::nullopt;
        const char c = *p;
        if (c == '"') {
            for (++p; p != end && *p != '"'; ++p) {
                if (*p == '\\' && ++p == end) break;
            }
            if (p == end) return std::nullopt;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (c != ']') return std::nullopt;
            items.emplace_back(start, std::size_t(p - start));
            ++p;
            break;
        } else if (c == ',' && depth == 0) {
            items.emplace_back(start, std::size_t(p - start));
            start = p + 1;
        }
    }
    while (p != end && jsonSpace(*p)) ++p;
    if (p != end) return std::nullopt;
    // "[]" holds no item; any other empty slot is a fault the item's parse reports.
    if (items.size() == 1 && std::all_of(items[0].begin(), items[0].end(), jsonSpace)) items.clear();
    return items;
}

} // namespace

QCoro::Task<bool> DataCache::getOrFetchEach(std::shared_ptr<PreferenceStore> prefs, QDateTime now, QString key, int maxAgeSeconds, Fetch fetch,
                                            std::function<void(Json&)> item, bool forceRefresh)
{
    const qint64 nowSeconds = now.toMSecsSinceEpoch() / 1000;
    std::optional<QByteArray> data = prefs->getUtf8(dataKey(key));
    if (mustFetch(*prefs, nowSeconds, key, data.has_value(), maxAgeSeconds, forceRefresh)) {
        const quint64 generation = g_generation;
        Json fresh = co_await fetch();
        if (generation == g_generation) store(*prefs, nowSeconds, key, fresh);
        if (!fresh.is_array()) co_return false;
        for (Json& value : fresh) item(value);
        co_return true;
    }
    const auto invalid = [&key] { return json::TypeError("cached value of \"" + key.toStdString() + "\" is not valid JSON"); };
    const std::optional<std::vector<std::string_view>> bounds = listItemBounds(std::string_view(data->constData(), std::size_t(data->size())));
    if (!bounds) {
        // Not plainly a list: read whole, as getOrFetch reads it.
        std::optional<Json> cached = json::parse(*data);
        data.reset();
        if (!cached) throw invalid();
        std::optional<Json> scalar;
        if (!cached->is_structured()) scalar = *cached;
        detach(refreshInBackground(prefs, nowSeconds, key, fetch, std::move(scalar), g_generation), QStringLiteral("[DataCache]"));
        if (!cached->is_array()) co_return false;
        for (Json& value : *cached) item(value);
        co_return true;
    }
    // The text is valid only when every item parses: what an item's reader throws is passed on
    // after that, and the refresh starts only for a valid text, as for a whole read.
    std::exception_ptr failed;
    for (std::string_view text : *bounds) {
        std::optional<Json> value = json::parse(text);
        if (!value) throw invalid();
        if (failed) continue;
        try {
            item(*value);
        } catch (...) {
            failed = std::current_exception();
        }
    }
    detach(refreshInBackground(prefs, nowSeconds, key, fetch, std::nullopt, g_generation), QStringLiteral("[DataCache]"));
    if (failed) std::rethrow_exception(failed);
    co_return true;
}

QCoro::Task<Json> DataCache::getOrFetch(std::shared_ptr<PreferenceStore> prefs, QDateTime now, QString key, int maxAgeSeconds, Fetch fetch,
                                       bool forceRefresh)
{
    const qint64 nowSeconds = now.toMSecsSinceEpoch() / 1000;
    const auto data = prefs->getString(dataKey(key));
    if (mustFetch(*prefs, nowSeconds, key, data.has_value(), maxAgeSeconds, forceRefresh)) {
        // A clear while the fetch runs (a team switch) means the answer belongs to what was
        // cleared: the caller still gets it, the cache does not keep it.
        const quint64 generation = g_generation;
        Json fresh = co_await fetch();
        if (generation == g_generation) store(*prefs, nowSeconds, key, fresh);
        co_return fresh;
    }
    auto cached = json::parse(data->toStdString());
    if (!cached) throw json::TypeError("cached value of \"" + key.toStdString() + "\" is not valid JSON");
    // Only a plain value is compared with the fresh one (a map or list always counts as
    // changed), so a large stored list is not copied for the refresh.
    std::optional<Json> scalar;
    if (!cached->is_structured()) scalar = *cached;
    detach(refreshInBackground(prefs, nowSeconds, key, fetch, std::move(scalar), g_generation), QStringLiteral("[DataCache]"));
    co_return std::move(*cached);
}

QCoro::Task<void> DataCache::refreshInBackground(std::shared_ptr<PreferenceStore> prefs, qint64 nowSeconds, QString key, Fetch fetch,
                                                 std::optional<Json> cachedScalar, quint64 generation)
{
    try {
        Json fresh = co_await fetch();
        if (generation != g_generation) co_return; // cleared meanwhile
        if (cachedScalar && sameScalar(fresh, *cachedScalar)) co_return;
        store(*prefs, nowSeconds, key, fresh);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[DataCache] Background fetch failed: " + QString::fromUtf8(e.what());
    }
}

void DataCache::clear(PreferenceStore& prefs, const QString& key)
{
    ++g_generation;
    prefs.remove(dataKey(key));
    prefs.remove(timeKey(key));
}

void DataCache::clearByPrefix(PreferenceStore& prefs, const QString& prefix)
{
    ++g_generation;
    QSet<QString> keys;
    for (const QString& stored : prefs.keys()) {
        if (!stored.endsWith(QLatin1String("_data"))) continue;
        const QString key = stored.chopped(5);
        if (key.startsWith(prefix)) keys.insert(key);
    }
    for (const QString& key : keys) {
        prefs.remove(dataKey(key));
        prefs.remove(timeKey(key));
    }
    if (!keys.isEmpty()) {
        qDebug().noquote() << "[DataCache] Cleared " + QString::number(keys.size()) + " entries with prefix \"" + prefix + "\"";
    }
}

void DataCache::clearAll(PreferenceStore& prefs)
{
    ++g_generation;
    int removed = 0;
    for (const QString& stored : prefs.keys()) {
        if (stored == QLatin1String("user_data")) continue;
        if (stored.endsWith(QLatin1String("_data")) || stored.endsWith(QLatin1String("_data_time"))) {
            prefs.remove(stored);
            ++removed;
        }
    }
    qDebug().noquote() << "[DataCache] Cleared " + QString::number(removed) + " cache entries";
}
