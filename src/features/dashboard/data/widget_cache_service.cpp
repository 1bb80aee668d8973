/*
 * Keeps module data and card dismissals as JSON text in two boxes of a BoxStore, each split into
 * partitions derived from the caller's scope. Saving wraps the data in a CacheEntry with its save
 * time and lifetime; reading turns the text back and treats a broken or expired entry as absent.
 * Each operation calls ensureInitialized() first, so the store is prepared on first use. The
 * coroutines contain no co_await: their store work runs on the calling thread without suspending.
 */
#include "features/dashboard/data/widget_cache_service.h"

#include "features/dashboard/data/dashboard_log.h"
#include "storage/box_store.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QStringList>

namespace {

QString localIsoText(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// With the ids "a,b" and "c" against "a" and "b,c", a plain comma join would give a,b,c for both;
// as lists they stay apart.
QString partitionText(const QStringList& parts)
{
    // A JSON list: no id can make two different scopes read alike.
    Json list = Json::array();
    for (const QString& part : parts) list.push_back(part.toStdString());
    return json::dumpQ(list);
}

std::optional<QDateTime> cacheTimeAt(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return json::parseIsoTime(QString::fromStdString(it->get<std::string>()));
}

} // namespace

// Empty ids keep their place in the list, so a user with only a team and a user with only a
// subject get different partitions. Changing the order or number of ids makes entries already
// stored unreachable.
QString DashboardScope::modulePartition() const { return partitionText({userId, teamId, subjectId}); }
QString DashboardScope::dismissalPartition() const { return partitionText({userId, teamId}); }

bool CacheEntry::isExpired(const QDateTime& now) const
{
    // The last instant still counts as valid: cached at 10:00:00.000 with 5 minutes, an entry
    // expires from 10:05:00.001 on. The cast comes before the multiplication so that a large
    // stored lifetime can't overflow an int.
    return now > cachedAt.addSecs(static_cast<qint64>(ttlMinutes) * 60);
}

Json CacheEntry::toJson() const
{
    Json out = Json::object();
    // Missing data is written as an empty object because fromText rejects an entry whose data is
    // no object.
    out["data"] = data ? *data : Json::object();
    out["cachedAt"] = localIsoText(cachedAt).toStdString();
    out["hash"] = hash.toStdString();
    out["computedAt"] = json::isoString(computedAt).toStdString();
    out["ttlMinutes"] = ttlMinutes;
    return out;
}

QString CacheEntry::toText() const
{
    // The same text as toJson, written without copying the data into a second document.
    Json rest = Json::object();
    rest["cachedAt"] = localIsoText(cachedAt).toStdString();
    rest["hash"] = hash.toStdString();
    rest["computedAt"] = json::isoString(computedAt).toStdString();
    rest["ttlMinutes"] = ttlMinutes;
    std::string text = "{\"data\":" + (data ? json::dump(*data) : std::string("{}")) + ',';
    // Dropping the opening brace of the second text lets its fields continue the object begun by
    // hand: {"data":{}, is followed by the remaining keys and the closing brace. A field added
    // here belongs in toJson and fromText as well.
    text += json::dump(rest).substr(1);
    return QString::fromStdString(text);
}

// "data", "cachedAt" and "ttlMinutes" are required; "hash" and "computedAt" may be missing or
// null. One bad field rejects the whole entry, which callers then treat like an expired one.
std::optional<CacheEntry> CacheEntry::fromText(const QString& text)
{
    std::optional<Json> parsed = json::parse(text.toUtf8());
    if (!parsed || !parsed->is_object()) return std::nullopt;
    Json& obj = *parsed;
    CacheEntry entry;
    const auto data = obj.find("data");
    if (data == obj.end() || !data->is_object()) return std::nullopt;
    const std::optional<QDateTime> cachedAt = cacheTimeAt(obj, "cachedAt");
    if (!cachedAt) return std::nullopt;
    entry.cachedAt = *cachedAt;
    const auto hash = obj.find("hash");
    if (hash != obj.end() && !hash->is_null()) {
        if (!hash->is_string()) return std::nullopt;
        entry.hash = QString::fromStdString(hash->get<std::string>());
    }
    const auto computed = obj.find("computedAt");
    if (computed == obj.end() || computed->is_null()) {
        // Without a computation time, the time of saving stands in for it.
        entry.computedAt = entry.cachedAt;
    } else {
        const std::optional<QDateTime> at = cacheTimeAt(obj, "computedAt");
        if (!at) return std::nullopt;
        entry.computedAt = *at;
    }
    const auto ttl = obj.find("ttlMinutes");
    // Only an integer passes: 5 is accepted, a floating 5.0 is not.
    if (ttl == obj.end() || !ttl->is_number_integer()) return std::nullopt;
    entry.ttlMinutes = ttl->get<int>();
    // Moved out instead of copied, as module data can be large; this empties the parsed document's
    // "data", so it comes last.
    entry.data = std::make_shared<const Json>(std::move(*data));
    return entry;
}

WidgetCacheService::WidgetCacheService(const Clock& clock, std::shared_ptr<BoxStore> store)
    : m_clock(clock)
    , m_store(store ? std::move(store) : std::make_shared<BoxStore>(BoxStore::defaultPath()))
{
}

WidgetCacheService::~WidgetCacheService() = default;

int WidgetCacheService::ttlMinutesFor(const QString& moduleId)
{
    // The lifetime is stored in each entry when it is saved, so a change to this table reaches
    // existing entries only when they are saved again.
    static const QHash<QString, int> minutes{
        {QStringLiteral("tasks"), 5},     {QStringLiteral("supporters"), 5}, {QStringLiteral("conversations"), 5},
        {QStringLiteral("team"), 10},     {QStringLiteral("calendar"), 10},  {QStringLiteral("documents"), 10},
        {QStringLiteral("analytics"), 15}, {QStringLiteral("digest"), 30},
    };
    return minutes.value(moduleId, 10);
}

void WidgetCacheService::ensureInitialized()
{
    if (m_initialized) return;
    m_store->prepare();
    const int entries = m_store->countEverywhere(QString::fromLatin1(moduleBoxName));
    // Set only after the store calls have returned: if one throws, the next operation tries again.
    m_initialized = true;
    qCDebug(lcDashboard).noquote() << "[WidgetCacheService] ✅ Initialized with" << entries << "cached modules";
}

QCoro::Task<void> WidgetCacheService::initialize()
{
    // Calling this is optional, since the other operations prepare the store themselves; it merely
    // does so earlier.
    ensureInitialized();
    co_return;
}

QCoro::Task<void> WidgetCacheService::saveModuleData(DashboardScope scope, QString moduleId,
                                                     std::shared_ptr<const Json> data, QDateTime computedAt,
                                                     QString hash)
{
    ensureInitialized();
    CacheEntry entry;
    entry.data = std::move(data);
    // The lifetime runs from the save, not from computedAt: "tasks" data computed at 9:00 and
    // saved at 9:30 stays valid until 9:35.
    entry.cachedAt = m_clock.now();
    entry.hash = hash;
    entry.computedAt = computedAt;
    entry.ttlMinutes = ttlMinutesFor(moduleId);
    m_store->box(QString::fromLatin1(moduleBoxName), scope.modulePartition()).put(moduleId, entry.toText());
    qCDebug(lcDashboard).noquote() << "[WidgetCacheService] 💾 Saved " + moduleId + " (TTL: "
            + QString::number(entry.ttlMinutes) + "min, hash: " + hash + ")";
    co_return;
}

QCoro::Task<QList<QPair<QString, std::shared_ptr<const Json>>>> WidgetCacheService::getAllValidModules(DashboardScope scope)
{
    ensureInitialized();
    Box box = m_store->box(QString::fromLatin1(moduleBoxName), scope.modulePartition());
    // Read once, so that all entries are judged against the same instant.
    const QDateTime now = m_clock.now();
    QList<QPair<QString, std::shared_ptr<const Json>>> out;
    QStringList stale;
    for (const auto& [key, text] : box.entries()) {
        std::optional<CacheEntry> entry = CacheEntry::fromText(text);
        if (!entry || entry->isExpired(now)) {
            // Keys are only collected here, so the box isn't changed while its entries are walked.
            stale.append(key);
            continue;
        }
        out.append({key, entry->data});
    }
    box.removeAll(stale);
    qCDebug(lcDashboard).noquote() << "[WidgetCacheService] 📦 Loaded" << out.size() << "valid modules from cache";
    co_return out;
}

QCoro::Task<std::optional<QString>> WidgetCacheService::getModuleHash(DashboardScope scope, QString moduleId)
{
    ensureInitialized();
    const std::optional<QString> text = m_store->box(QString::fromLatin1(moduleBoxName), scope.modulePartition()).get(moduleId);
    if (!text) co_return std::nullopt;
    const std::optional<CacheEntry> entry = CacheEntry::fromText(*text);
    // Unlike getAllValidModules, this leaves a broken or expired entry in the box.
    if (!entry || entry->isExpired(m_clock.now())) co_return std::nullopt;
    co_return entry->hash;
}

QCoro::Task<QHash<QString, QString>> WidgetCacheService::getDismissedWidgetsWithHashes(DashboardScope scope)
{
    ensureInitialized();
    QHash<QString, QString> out;
    for (const auto& [key, text] : m_store->box(QString::fromLatin1(dismissedBoxName), scope.dismissalPartition()).entries()) {
        // A dismissal whose text can't be read still counts, with an empty hash, so the card stays
        // in the result. No age limit applies to dismissals.
        QString hash;
        const std::optional<Json> parsed = json::parse(text.toUtf8());
        if (parsed && parsed->is_object()) {
            const auto it = parsed->find("contentHash");
            if (it != parsed->end() && it->is_string()) hash = QString::fromStdString(it->get<std::string>());
        }
        out.insert(key, hash);
    }
    co_return out;
}

QCoro::Task<void> WidgetCacheService::addDismissedWidget(DashboardScope scope, QString widgetId, std::optional<QString> hash)
{
    ensureInitialized();
    Json value = Json::object();
    value["dismissedAt"] = localIsoText(m_clock.now()).toStdString();
    // No hash and an empty hash are stored alike, as empty text; only the log line tells them
    // apart.
    value["contentHash"] = hash.value_or(QString()).toStdString();
    m_store->box(QString::fromLatin1(dismissedBoxName), scope.dismissalPartition()).put(widgetId, json::dumpQ(value));
    qCDebug(lcDashboard).noquote() << "[WidgetCacheService] ✖️ Added " + widgetId + " to dismissed list (hash: "
            + hash.value_or(QStringLiteral("null")) + ")";
    co_return;
}

QCoro::Task<void> WidgetCacheService::removeDismissedWidget(DashboardScope scope, QString widgetId)
{
    ensureInitialized();
    m_store->box(QString::fromLatin1(dismissedBoxName), scope.dismissalPartition()).remove(widgetId);
    qCDebug(lcDashboard).noquote() << "[WidgetCacheService] ♻️ Removed " + widgetId + " from dismissed list";
    co_return;
}

QCoro::Task<void> WidgetCacheService::clearAll()
{
    ensureInitialized();
    // Works by box name across all partitions, so it needs no scope; the dismissals have a box of
    // their own and aren't touched.
    m_store->clearEverywhere(QString::fromLatin1(moduleBoxName));
    qCDebug(lcDashboard).noquote() << "[WidgetCacheService] 🧹 Cleared all cached modules";
    co_return;
}
