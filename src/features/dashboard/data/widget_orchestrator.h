#pragma once

#include "models/home_widget.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/data/widget_cache_service.h"
#include "utils/frame_scheduler.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DashboardSseClient;
class HttpEngine;
class AppLifecycle;
class AuthService;
class Clock;
class DioClient;
class MenuCountsBus;
class NotificationService;
class TeamContextAccess;
class WidgetProvider;

// What an orchestrator is built over; each part left empty takes the application's own (the
// engine and the stream those of `http`, one of the two given).
struct WidgetOrchestratorParts {
    std::shared_ptr<HttpEngine> engine;            // the engine of http
    std::shared_ptr<DashboardSseClient> sseClient; // over http, else over the engine
    std::shared_ptr<WidgetCacheService> cache;     // on the default box store
    std::function<DashboardScope()> scope;         // the signed-in user and team
    AppLifecycle* lifecycle = nullptr;             // none: a return to the foreground is not watched
    // The scheduler of the moment (the root's frameSource()): the listeners are told after its
    // frame; none: at once.
    FrameSchedulerSource frames;
    MenuCountsBus* menuCounts = nullptr;           // zeroed at sign-out; none: no counts to zero
    NotificationService* notifications = nullptr; // its pushes refresh modules; none: no pushes
    AuthService* auth = nullptr;                   // the signed-in user of the default scope, whose
                                                   // sign-out resets; none: no user, no reset
    // The team context whose current team scopes the default scope, asked at each read; none:
    // the user's own workspace.
    std::function<const TeamContextAccess*()> team{};
    // The root's HTTP client, whose engine it reads through and whose token a stream checks.
    DioClient* http = nullptr;
};

// Owns the dashboard's data while the application runs: the registered providers, each
// module's data in memory and in the cache, the dismissed cards, the listeners and the
// freshness watch. Fills from the cache, follows the server's module stream and hands the
// providers' cards to the home pages. Module data and dismissals belong to one user, team and
// subject at a time; a change of any of them starts afresh from that scope's own entries.
class WidgetOrchestrator : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY isFetchingChanged)
public:
    // Who is signed in and for which team (the subject comes from setScope).
    using ScopeReader = std::function<DashboardScope()>;

    using Parts = WidgetOrchestratorParts;

    // The clock (the freshness watch's waits, the default cache's times) outlives the orchestrator.
    explicit WidgetOrchestrator(Clock& clock, Parts parts = {}, QObject* parent = nullptr);
    ~WidgetOrchestrator() override;

    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }

    // A second provider of a module already registered is not taken; a provider taken reads its
    // module data from this orchestrator.
    void registerProvider(std::shared_ptr<WidgetProvider> provider);
    QSet<QString> registeredProviderModuleIds() const;
    QStringList providerOrder() const; // module ids, in the order providers are asked

    QCoro::Task<QList<HomeWidget>> getAllWidgets(bool forceRefresh = false, bool fullRefresh = false,
                                                 bool skipBackgroundFetch = false);
    // The scope's valid cache entries read into memory, when it holds no module data yet: the
    // next getAllWidgets then collects its cards without reading the cache. Starts no stream.
    QCoro::Task<void> loadFromCache();
    std::shared_ptr<const Json> getModuleData(const QString& moduleId) const;
    std::optional<QString> getShapeIdForModule(const QString& key) const;

    // Never throws.
    QCoro::Task<void> refreshModule(QString moduleId);
    QCoro::Task<void> dismissWidget(QString widgetId);
    QCoro::Task<void> handleWidgetTap(QString widgetId);
    int dismissedCount() const { return m_dismissed.size(); }

    // A listener is called at most once per frame however many changes came before it.
    // Adding a key already present does nothing.
    void addUpdateListener(const void* key, std::function<void()> listener);
    void removeUpdateListener(const void* key);

    QCoro::Task<void> setScope(std::optional<QString> subjectId);
    // What the scope context calls: an empty text is no subject. Does not wait.
    Q_INVOKABLE void setScope(const QString& subjectId);
    std::optional<QString> scopeId() const { return m_scopeId; }
    QCoro::Task<void> resetForTeamSwitch();
    // As a team reset; the module entries on disk go too (dismissals stay, kept per user).
    QCoro::Task<void> resetForSignOut();
    void clearModuleDataInMemory();

    void startFreshnessWatch();
    void stopFreshnessWatch();
    int freshnessWatchers() const { return m_freshnessWatchers; }
    bool isCheckingFreshness() const { return m_freshnessChecking; }
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    // "*" alone when the all-modules number rose; else the modules whose number is new or
    // rose, in the new beacon's order.
    static QStringList computeDirtyModules(const FreshnessBeacon& previous, const FreshnessBeacon& next);

    bool isFetching() const { return m_isFetching; }
    int generation() const { return m_generation; }

Q_SIGNALS:
    void isFetchingChanged();
    // Once per frame with changes, right after the listeners.
    void widgetsUpdated();

private:
    QCoro::Task<void> fetchInBackground(bool force);
    QCoro::Task<QList<HomeWidget>> collectWidgetsFromProviders();
    QCoro::Task<void> checkFreshness();
    QCoro::Task<void> runFreshnessTimer(int watch);
    std::shared_ptr<WidgetProvider> findProviderForWidget(const QString& widgetId) const;
    void notifyListeners();
    void runListeners();
    void setFetching(bool value);
    DashboardScope currentScope() const;
    // Starts afresh when the signed-in user or team is not the one the data in memory is for.
    void followAccount();
    // The scope is the signed-in user's and nobody is signed in: there is nothing of the cache to read.
    bool nobodySignedIn() const;
    void clearAccountState();

    std::vector<std::shared_ptr<WidgetProvider>> m_providers;
    std::shared_ptr<DashboardSseClient> m_sse;
    std::unique_ptr<DashboardService> m_dashboardService;
    Clock& m_clock;
    std::shared_ptr<WidgetCacheService> m_cache;
    ScopeReader m_scopeReader;
    AppLifecycle* m_lifecycle;

    bool m_initialized = false;
    bool m_isFetching = false;
    int m_generation = 0;
    std::optional<QString> m_scopeId;
    std::optional<DashboardScope> m_accountScope; // the user and team the memory holds
    bool m_userScoped = false; // the scope is the signed-in user's: no user, nothing of the cache
    QHash<QString, std::shared_ptr<const Json>> m_moduleData;
    QHash<QString, QString> m_shapeIds;
    QHash<QString, QString> m_cardModules; // card id -> the module whose provider made it
    QHash<QString, QString> m_dismissed;
    std::vector<std::pair<const void*, std::function<void()>>> m_listeners;
    bool m_notifyScheduled = false;
    FrameSchedulerSource m_frames;
    QSet<QString> m_fetchedModules;

    int m_freshnessWatchers = 0;
    int m_freshnessWatch = 0; // raised on every start and stop of the watch
    QMetaObject::Connection m_lifecycleObserver;
    bool m_freshnessChecking = false;
    bool m_freshnessBaselined = false;
    FreshnessBeacon m_lastFreshness;
};
