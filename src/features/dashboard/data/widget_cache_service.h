#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class BoxStore;
class Clock;

// Whose dashboard data an operation reads or writes. Module data is kept apart per user, team
// and subject, dismissals per user and team, so that one person's, team's or subject's cards
// never show under another.
struct DashboardScope {
    QString userId;
    QString teamId;    // the leader acted for; empty in the user's own workspace
    QString subjectId; // empty when no subject is chosen

    QString modulePartition() const;
    QString dismissalPartition() const;
    bool operator==(const DashboardScope& other) const = default;
};

// One module's cached data as stored in the "widget_cache" box.
struct CacheEntry {
    std::shared_ptr<const Json> data;
    QDateTime cachedAt;   // local time
    QString hash;         // empty when the server sent none
    QDateTime computedAt;
    int ttlMinutes = 10;

    bool isExpired(const QDateTime& now) const;
    // "data", "cachedAt", "hash", "computedAt", "ttlMinutes", in this order.
    Json toJson() const;
    QString toText() const; // toJson's text
    // Nothing when the text is no JSON object or a field has the wrong type.
    static std::optional<CacheEntry> fromText(const QString& text);
};

// Keeps the last data of each dashboard module and the dismissed cards on disk, in the boxes
// "widget_cache" (module id -> entry) and "dismissed_widgets" (card id -> {"dismissedAt",
// "contentHash"}). Time comes from the clock its maker hands in. Failures of the store itself
// reach the caller.
class WidgetCacheService {
public:
    static constexpr const char* moduleBoxName = "widget_cache";
    static constexpr const char* dismissedBoxName = "dismissed_widgets";

    // Without a store, one in the application's data folder. The clock outlives the service.
    explicit WidgetCacheService(const Clock& clock, std::shared_ptr<BoxStore> store = nullptr);
    ~WidgetCacheService();

    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    QCoro::Task<void> saveModuleData(DashboardScope scope, QString moduleId, std::shared_ptr<const Json> data,
                                     QDateTime computedAt, QString hash);
    // The data of every valid entry of the scope, in key order; broken and expired entries
    // are deleted after the scan.
    QCoro::Task<QList<QPair<QString, std::shared_ptr<const Json>>>> getAllValidModules(DashboardScope scope);
    // Nothing when there is no valid entry; the empty text for an entry without hash.
    QCoro::Task<std::optional<QString>> getModuleHash(DashboardScope scope, QString moduleId);
    QCoro::Task<QHash<QString, QString>> getDismissedWidgetsWithHashes(DashboardScope scope);
    QCoro::Task<void> addDismissedWidget(DashboardScope scope, QString widgetId, std::optional<QString> hash);
    QCoro::Task<void> removeDismissedWidget(DashboardScope scope, QString widgetId);
    // Deletes the module entries of every scope; dismissals stay.
    QCoro::Task<void> clearAll();

    // The lifetime of a module's entry: 5, 10, 15 or 30 minutes, 10 for a module not listed.
    static int ttlMinutesFor(const QString& moduleId);

    BoxStore& store() { return *m_store; }

private:
    void ensureInitialized();

    const Clock& m_clock;
    std::shared_ptr<BoxStore> m_store;
    bool m_initialized = false;
};
