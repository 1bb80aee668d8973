/*
 * Keeps the dashboard's module data in memory, fills it from a cache and a server stream, and
 * turns it into cards through registered providers. A request for cards answers from what is
 * already held and starts a detached fetch; what the stream brings is stored, saved and announced
 * to the listeners, who can then ask again. Each wait may outlast the account, the subject or the
 * object itself, so coroutines hold a QPointer and compare a generation number before touching
 * shared state. The freshness watch polls a small beacon of numbers and refreshes just the modules
 * whose number moved.
 */
#include "features/dashboard/data/widget_orchestrator.h"

#include "features/dashboard/providers/home_widget_provider.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "features/dashboard/data/dashboard_log.h"
#include "features/dashboard/data/dashboard_sse_client.h"
#include "app/app_lifecycle.h"
#include "services/team_context_access.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"
#include "storage/file_logger.h"

#include <QPointer>

#include <algorithm>

namespace {

// The wait before each timed check, the first included: starting the watch does not itself ask the
// server.
constexpr std::chrono::seconds kFreshnessInterval{75};

// Either pointer may be null. With no user or no current team the matching id keeps its default,
// so signing in or changing team yields a scope that compares unequal in followAccount().
DashboardScope signedInScope(const AuthService* auth, const TeamContextAccess* team)
{
    DashboardScope scope;
    if (auth) {
        if (const auto& user = auth->currentUser()) scope.userId = user->id;
    }
    if (team && team->hasCurrentTeam())
        scope.teamId = team->lastLeaderId().value_or(QString());
    return scope;
}

QString orNull(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }

} // namespace

WidgetOrchestrator::WidgetOrchestrator(Clock& clock, Parts parts, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_lifecycle(parts.lifecycle)
{
    // Checked first, because the lines below dereference parts.http whenever no engine was given.
    if (!parts.engine && !parts.http) throw std::invalid_argument("a widget orchestrator needs an HTTP client or an engine");
    // A given engine wins over the client's own, also when both are present.
    std::shared_ptr<HttpEngine> engine = parts.engine ? parts.engine : parts.http->sharedEngine();
    if (parts.sseClient) m_sse = parts.sseClient;
    else if (parts.http && !parts.engine) m_sse = std::make_shared<DashboardSseClient>(*parts.http);
    // Over an engine alone, the stream's steps go to the client's log when one is given, else nowhere.
    else m_sse = std::make_shared<DashboardSseClient>(engine, parts.http ? parts.http->fileLog() : std::make_shared<FileLogger>(QString(), nullptr));
    m_dashboardService = std::make_unique<DashboardService>(engine);
    m_cache = parts.cache ? parts.cache : std::make_shared<WidgetCacheService>(m_clock);
    // A scope function given by the caller leaves m_userScoped false, so nobodySignedIn() stays
    // false and the cache is read even for an empty user id.
    if (parts.scope) {
        m_scopeReader = parts.scope;
    } else {
        m_userScoped = parts.auth != nullptr;
        // The QPointer turns null when the auth service is destroyed; the reader then reports no
        // user instead of reading a dead object.
        m_scopeReader = [auth = QPointer<AuthService>(parts.auth), team = parts.team] {
            return signedInScope(auth.data(), team ? team() : nullptr);
        };
    }
    m_frames = std::move(parts.frames);
}

WidgetOrchestrator::~WidgetOrchestrator() = default;

// The full key for cache reads and writes: user and team from the reader, subject from setScope().
// A subject set by the reader is overwritten.
DashboardScope WidgetOrchestrator::currentScope() const
{
    DashboardScope scope = m_scopeReader();
    scope.subjectId = m_scopeId.value_or(QString());
    return scope;
}

// Empties what belongs to one user and team. Providers, listeners and the chosen subject stay; the
// two reset methods drop the subject themselves.
void WidgetOrchestrator::clearAccountState()
{
    // Coroutines that are waiting took the old number; on waking they see the difference and drop
    // their result.
    ++m_generation;
    // Makes the next loadFromCache() run initialize() again, which reads the new account's
    // dismissals.
    m_initialized = false;
    // An abandoned stream returns without touching the flag, so it is lowered here.
    setFetching(false);
    m_moduleData.clear();
    m_shapeIds.clear();
    m_cardModules.clear();
    m_fetchedModules.clear();
    m_lastFreshness.clear();
    // The next beacon becomes a new baseline instead of being compared with the old account's
    // numbers.
    m_freshnessBaselined = false;
    m_dismissed.clear();
}

// Relies on followAccount() having recorded the account; before that it answers false.
bool WidgetOrchestrator::nobodySignedIn() const { return m_userScoped && m_accountScope && m_accountScope->userId.isEmpty(); }

// The account is polled, not pushed: entry points call this before they use the data in memory.
// The first call merely records the account, and a later one clears the state only on a
// difference.
void WidgetOrchestrator::followAccount()
{
    DashboardScope account = m_scopeReader();
    // The subject is left out of the comparison, since setScope() handles its changes and an
    // account reset for them would also drop the dismissals.
    account.subjectId.clear();
    if (m_accountScope && *m_accountScope == account) return;
    if (m_accountScope) {
        qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Account or team changed: starting afresh";
        clearAccountState();
    }
    m_accountScope = account;
}

QCoro::Task<void> WidgetOrchestrator::initialize()
{
    followAccount();
    if (m_initialized) co_return;
    // While nobody is signed in (a start on the sign-in page) there are no cards and no
    // dismissals to read: the cache's database (SQLite and its driver, a megabyte and more of
    // the start's memory) is opened once a user's scope needs it. A sign-in changes the account,
    // which initialises again, with that user.
    if (nobodySignedIn()) {
        m_initialized = true;
        co_return;
    }
    const QPointer<WidgetOrchestrator> self(this);
    // The local shared_ptr keeps the cache alive through the waits, even if the orchestrator is
    // destroyed meanwhile.
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    const int generation = m_generation;
    co_await cache->initialize();
    const QHash<QString, QString> dismissed = co_await cache->getDismissedWidgetsWithHashes(currentScope());
    // Returning here leaves m_initialized false, so dismissals read for the account that was left
    // are not used and the next call reads again.
    if (!self || generation != m_generation) co_return;
    for (auto it = dismissed.begin(); it != dismissed.end(); ++it) m_dismissed.insert(it.key(), it.value());
    m_initialized = true;
}

// A null provider is ignored. The list is kept sorted by falling priority, and that order decides
// both the order of the cards and which provider findProviderForWidget() meets first.
void WidgetOrchestrator::registerProvider(std::shared_ptr<WidgetProvider> provider)
{
    if (!provider) return;
    const QString id = provider->moduleId();
    for (const auto& registered : m_providers) {
        if (registered->moduleId() == id) return;
    }
    // Runs before the provider joins the list, so it is attached to its data source by the time a
    // collection can ask it for cards.
    provider->registeredWith(*this);
    m_providers.push_back(std::move(provider));
    // Stable: providers of equal priority keep the order they were registered in.
    std::stable_sort(m_providers.begin(), m_providers.end(),
                     [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
}

QSet<QString> WidgetOrchestrator::registeredProviderModuleIds() const
{
    QSet<QString> ids;
    for (const auto& provider : m_providers) ids.insert(provider->moduleId());
    return ids;
}

QStringList WidgetOrchestrator::providerOrder() const
{
    QStringList ids;
    for (const auto& provider : m_providers) ids.append(provider->moduleId());
    return ids;
}

// The cards returned come from memory or the cache, not from the fetch started here. A caller that
// wants the new data listens for updates and asks again, with skipBackgroundFetch set if that must
// not start another stream.
QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::getAllWidgets(bool forceRefresh, bool fullRefresh,
                                                                 bool skipBackgroundFetch)
{
    const QPointer<WidgetOrchestrator> self(this);
    // A full refresh implies a forced one: (false, true) and (true, false) both fetch with force.
    const bool force = fullRefresh ? true : forceRefresh;
    co_await loadFromCache();
    if (!self) co_return {};
    QList<HomeWidget> widgets = co_await collectWidgetsFromProviders();
    if (!self) co_return widgets;
    if (!skipBackgroundFetch) detach(fetchInBackground(force), QStringLiteral("[WidgetOrchestrator] background fetch"));
    co_return widgets;
}

QCoro::Task<void> WidgetOrchestrator::loadFromCache()
{
    const QPointer<WidgetOrchestrator> self(this);
    followAccount();
    if (!m_initialized) co_await initialize();
    // Data already in memory may have come from the stream and be newer than the cache, so it is
    // not overwritten.
    if (!self || !m_moduleData.isEmpty() || nobodySignedIn()) co_return;
    const int generation = m_generation;
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    const auto cached = co_await cache->getAllValidModules(currentScope());
    if (!self) co_return;
    // A scope change meanwhile: these entries belong to the scope that was left.
    if (generation == m_generation && m_moduleData.isEmpty()) {
        for (const auto& [module, data] : cached) m_moduleData.insert(module, data);
    }
}

// Follows one stream from start to end. Each module goes to memory, then to the cache, then to the
// listeners, so cards can appear module by module before the stream is complete.
QCoro::Task<void> WidgetOrchestrator::fetchInBackground(bool force)
{
    const QPointer<WidgetOrchestrator> self(this);
    const int generation = m_generation;
    // Taken before the first wait, so the entries are saved under the scope they were asked for,
    // even if the current one changes during a save.
    const DashboardScope scope = currentScope();
    const std::shared_ptr<DashboardSseClient> sse = m_sse;
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    setFetching(true);
    notifyListeners();
    try {
        QCoro::AsyncGenerator<DashboardModuleUpdate> stream = sse->streamAllModules(force, m_scopeId);
        auto it = co_await stream.begin();
        while (it != stream.end()) {
            if (!self) co_return;
            if (generation != m_generation) {
                // Leaving the loop lets the generator go, which closes the stream.
                qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] SSE stream abandoned (team switch)";
                co_return;
            }
            DashboardModuleUpdate update = std::move(*it);
            m_moduleData.insert(update.module, update.data);
            if (update.shapeId) m_shapeIds.insert(update.module, *update.shapeId);
            co_await cache->saveModuleData(scope, update.module, update.data, update.computedAt, update.hash);
            if (!self) co_return;
            // The iterator is not advanced here: the loop condition still holds, so control
            // reaches the generation check without waiting for another module.
            if (generation != m_generation) continue; // the check at the top closes the stream
            // Marks the module as delivered by the stream; collectWidgetsFromProviders() flags its
            // cards fresh from this set.
            m_fetchedModules.insert(update.module);
            notifyListeners();
            co_await ++it;
        }
        if (!self || generation != m_generation) co_return;
        setFetching(false);
        qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] SSE complete:" << m_fetchedModules.size() << "modules";
        notifyListeners();
    } catch (...) {
        const QString error = describeException(std::current_exception());
        qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Background fetch failed: " + error;
        // A stale stream that fails must not lower the flag, which may now belong to a newer
        // fetch.
        if (self && generation == m_generation) {
            setFetching(false);
            notifyListeners();
        }
    }
}

// Asks the providers in priority order and filters out dismissed cards. A provider that throws is
// logged and skipped; cards it had already added stay, and the others are still asked.
QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::collectWidgetsFromProviders()
{
    const QPointer<WidgetOrchestrator> self(this);
    // Copies: a registration or a reset while a provider works must not move what is walked.
    const std::vector<std::shared_ptr<WidgetProvider>> providers = m_providers;
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    const DashboardScope scope = currentScope();
    const int generation = m_generation;
    QList<HomeWidget> out;
    for (const auto& provider : providers) {
        // The scope or account changed while a provider worked: these cards are not for it.
        if (!self || generation != m_generation) co_return {};
        // Read outside the try block so that the handler can name the module.
        const QString moduleId = provider->moduleId();
        try {
            if (!co_await provider->hasWidgets()) continue;
            const QList<HomeWidget> widgets = co_await provider->getWidgets();
            if (!self) co_return out;
            const bool fresh = m_fetchedModules.contains(moduleId);
            // The module's hash matters only for a dismissed card. Reading it means reading the
            // module's whole cache entry, so a collection of cards none of which is dismissed
            // reads nothing from the cache.
            std::optional<QString> hash;
            bool hashRead = false;
            for (const HomeWidget& widget : widgets) {
                // Recorded for hidden cards too; getShapeIdForModule() uses it to get from a card
                // to its module.
                m_cardModules.insert(widget.id, moduleId);
                if (!m_dismissed.contains(widget.id)) {
                    out.append(widget.withFresh(fresh));
                    continue;
                }
                if (!hashRead) {
                    // Read at most once per module, however many of its cards are dismissed.
                    hash = co_await cache->getModuleHash(scope, moduleId);
                    if (!self) co_return out;
                    hashRead = true;
                }
                // Looked up after the wait: the dismissals may have changed meanwhile.
                const auto dismissed = m_dismissed.constFind(widget.id);
                // The dismissal was withdrawn during the wait, so the card is shown like any
                // other.
                if (dismissed == m_dismissed.cend()) {
                    out.append(widget.withFresh(fresh));
                    continue;
                }
                // Dismissed at hash "a1": while the cache still says "a1" the card stays hidden,
                // and at "b2" it returns. A missing or empty current hash proves no change, so the
                // card stays hidden.
                if (!hash || hash->isEmpty() || *hash == dismissed.value()) continue;
                // The module's content changed since the dismissal: the card comes back.
                out.append(widget.withFresh(fresh));
                // After a scope change the dismissals may be another account's, so none is erased;
                // the final check discards the cards anyway.
                if (generation != m_generation) continue;
                // The iterator is still valid because nothing has been awaited since the lookup.
                // Memory is updated before the wait on the cache, so a collection running
                // meanwhile shows the card.
                m_dismissed.erase(dismissed);
                co_await cache->removeDismissedWidget(scope, widget.id);
                if (!self) co_return out;
            }
        } catch (...) {
            qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] " + moduleId + " error: "
                    + describeException(std::current_exception());
        }
    }
    // Covers a change during the last provider's work, which the check at the top of the loop
    // cannot see.
    if (!self || generation != m_generation) co_return {};
    QStringList ids;
    for (const HomeWidget& widget : out) ids.append(widget.id);
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Collected " + QString::number(out.size()) + " widgets: "
            + ids.join(QStringLiteral(", "));
    co_return out;
}

// Null when the module is not in memory. An update replaces the pointer and not the object behind
// it, so a caller may keep the result across updates.
std::shared_ptr<const Json> WidgetOrchestrator::getModuleData(const QString& moduleId) const
{
    return m_moduleData.value(moduleId);
}

std::optional<QString> WidgetOrchestrator::getShapeIdForModule(const QString& key) const
{
    // The id sent with an update comes first. Modules loaded from the cache have no entry in
    // m_shapeIds, so for them the "shapeId" text inside the data is used.
    const auto shapeOf = [this](const QString& module) -> std::optional<QString> {
        const auto shape = m_shapeIds.constFind(module);
        if (shape != m_shapeIds.cend()) return shape.value();
        const std::shared_ptr<const Json> data = m_moduleData.value(module);
        if (data && data->is_object()) {
            const auto it = data->find("shapeId");
            if (it != data->end() && it->is_string()) return QString::fromStdString(it->get<std::string>());
        }
        return std::nullopt;
    };
    if (const auto shape = shapeOf(key)) return shape;
    // A card's id is not always its module's ("tasks_overdue" of "tasks"): the module whose
    // provider made the card knows the shape.
    const auto module = m_cardModules.constFind(key);
    if (module != m_cardModules.cend() && module.value() != key) return shapeOf(module.value());
    return std::nullopt;
}

// Fetches one module outside the stream. The id is taken by value because the coroutine may
// outlive the caller's string. Failures are logged and leave the module's earlier data in place.
QCoro::Task<void> WidgetOrchestrator::refreshModule(QString moduleId)
{
    followAccount();
    const QPointer<WidgetOrchestrator> self(this);
    const int generation = m_generation;
    const DashboardScope scope = currentScope();
    const std::shared_ptr<DashboardSseClient> sse = m_sse;
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    try {
        std::optional<DashboardModuleUpdate> update = co_await sse->refreshModule(moduleId, m_scopeId);
        if (!self || !update) co_return;
        if (generation != m_generation) {
            // Asked for under a scope or team that has been left since.
            qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] refreshModule(" + moduleId + ") dropped: scope changed";
            co_return;
        }
        m_moduleData.insert(update->module, update->data);
        if (update->shapeId) m_shapeIds.insert(update->module, *update->shapeId);
        co_await cache->saveModuleData(scope, update->module, update->data, update->computedAt, update->hash);
        if (!self) co_return;
        notifyListeners();
    } catch (...) {
        qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] refreshModule(" + moduleId + ") failed: "
                + describeException(std::current_exception());
    }
}

// Matches by prefix: "tasks_overdue" finds the provider of "tasks". Where one module id begins
// with another, both match and the provider earlier in the list wins.
std::shared_ptr<WidgetProvider> WidgetOrchestrator::findProviderForWidget(const QString& widgetId) const
{
    for (const auto& provider : m_providers) {
        if (widgetId.startsWith(provider->moduleId())) return provider;
    }
    return nullptr;
}

QCoro::Task<void> WidgetOrchestrator::dismissWidget(QString widgetId)
{
    followAccount();
    const QPointer<WidgetOrchestrator> self(this);
    const std::shared_ptr<WidgetProvider> provider = findProviderForWidget(widgetId);
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    const DashboardScope scope = currentScope();
    std::optional<QString> hash;
    // The hash at the moment of dismissal is what a later collection compares with to decide
    // whether the card comes back.
    if (provider) hash = co_await cache->getModuleHash(scope, provider->moduleId());
    if (!self) co_return;
    // Without a known hash an empty text is stored, so the first non-empty hash seen later counts
    // as a change and brings the card back.
    m_dismissed.insert(widgetId, hash.value_or(QString()));
    co_await cache->addDismissedWidget(scope, widgetId, hash);
    if (provider) co_await provider->onWidgetDismissed(widgetId);
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Dismissed: " + widgetId;
}

// A card that no provider claims is ignored. The shared_ptr keeps the provider alive while its tap
// handler waits.
QCoro::Task<void> WidgetOrchestrator::handleWidgetTap(QString widgetId)
{
    const std::shared_ptr<WidgetProvider> provider = findProviderForWidget(widgetId);
    if (provider) co_await provider->onWidgetTapped(widgetId);
}

// The key is only compared, never dereferenced; it identifies the entry for removal. Listeners run
// in the order they were added.
void WidgetOrchestrator::addUpdateListener(const void* key, std::function<void()> listener)
{
    for (const auto& entry : m_listeners) {
        if (entry.first == key) return;
    }
    m_listeners.emplace_back(key, std::move(listener));
}

// An unknown key is ignored. Removal during a round takes effect from the next one, since
// runListeners() walks a copy.
void WidgetOrchestrator::removeUpdateListener(const void* key)
{
    const auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [key](const auto& e) { return e.first == key; });
    if (it != m_listeners.end()) m_listeners.erase(it);
}

// Merges changes into one round: five modules arriving before the frame ends cause one call of
// each listener. Without a scheduler each change runs the listeners at once.
void WidgetOrchestrator::notifyListeners()
{
    if (m_notifyScheduled) return;
    m_notifyScheduled = true;
    const std::shared_ptr<FrameScheduler> frames = m_frames ? m_frames() : nullptr;
    if (!frames) {
        runListeners();
        return;
    }
    const QPointer<WidgetOrchestrator> self(this);
    // The callback may fire after the orchestrator is gone, hence the guarded pointer.
    frames->addPostFrameCallback([self] {
        if (self) self->runListeners();
    });
}

void WidgetOrchestrator::runListeners()
{
    // Lowered before the listeners run, so a change made by one of them books a new round instead
    // of being lost.
    m_notifyScheduled = false;
    const QPointer<WidgetOrchestrator> self(this);
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_listeners;
    for (const auto& [key, listener] : listeners) {
        try {
            listener();
        } catch (...) {
            qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Listener error: "
                    + describeException(std::current_exception());
        }
        // A listener may destroy the orchestrator; the rest of the round and the signal would then
        // use a dead object.
        if (!self) return;
    }
    Q_EMIT widgetsUpdated();
}

void WidgetOrchestrator::setFetching(bool value)
{
    if (m_isFetching == value) return;
    m_isFetching = value;
    Q_EMIT isFetchingChanged();
}

QCoro::Task<void> WidgetOrchestrator::setScope(std::optional<QString> subjectId)
{
    if (subjectId == m_scopeId) co_return;
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Scope change: " + orNull(m_scopeId) + " → " + orNull(subjectId);
    // Set before the fetch below, which reads the subject as soon as it starts.
    m_scopeId = std::move(subjectId);
    ++m_generation;
    m_moduleData.clear();
    m_shapeIds.clear();
    m_cardModules.clear();
    m_fetchedModules.clear();
    // Tells the listeners that the old subject's data is gone, without waiting for the new stream.
    notifyListeners();
    detach(fetchInBackground(true), QStringLiteral("[WidgetOrchestrator] background fetch"));
}

void WidgetOrchestrator::setScope(const QString& subjectId)
{
    // The task runs eagerly and the coroutine awaits nothing, so the new subject is already in
    // place when this returns; only the fetch goes on.
    detach(setScope(subjectId.isEmpty() ? std::nullopt : std::optional<QString>(subjectId)),
           QStringLiteral("[WidgetOrchestrator] scope change"));
}

QCoro::Task<void> WidgetOrchestrator::resetForTeamSwitch()
{
    // Memory is emptied before the wait on the cache, so nobody reads the old team's data
    // meanwhile.
    clearAccountState();
    m_scopeId.reset();
    // With no account recorded, the next followAccount() just notes the current one and does not
    // clear a second time.
    m_accountScope.reset();
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    co_await cache->clearAll();
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Reset for team switch";
}

// Takes the same steps as resetForTeamSwitch(); only the log line differs.
QCoro::Task<void> WidgetOrchestrator::resetForSignOut()
{
    clearAccountState();
    m_scopeId.reset();
    m_accountScope.reset();
    const std::shared_ptr<WidgetCacheService> cache = m_cache;
    co_await cache->clearAll();
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Reset for sign-out";
}

// Leaves the generation, the dismissals and the cache alone: a running stream goes on filling
// memory, and the next loadFromCache() may read the entries back. Listeners are not told.
void WidgetOrchestrator::clearModuleDataInMemory()
{
    m_moduleData.clear();
    m_shapeIds.clear();
    m_cardModules.clear();
    m_fetchedModules.clear();
}

void WidgetOrchestrator::startFreshnessWatch()
{
    // Calls are counted, so several watchers share one timer and one lifecycle connection; each
    // start needs its own stop.
    if (++m_freshnessWatchers != 1) return;
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Freshness watch started";
    if (m_lifecycle)
        m_lifecycleObserver
            = connect(m_lifecycle, &AppLifecycle::stateChanged, this, &WidgetOrchestrator::didChangeAppLifecycleState);
    // The number identifies this timer. Start gives 1, stop makes it 2 and a quick restart 3:
    // timer 1 wakes, sees 3 and ends, so two timers never go on side by side.
    detach(runFreshnessTimer(++m_freshnessWatch), QStringLiteral("[WidgetOrchestrator] freshness timer"));
}

void WidgetOrchestrator::stopFreshnessWatch()
{
    // A stop without a start is ignored, which keeps the count from going below zero.
    if (m_freshnessWatchers <= 0) return;
    if (--m_freshnessWatchers != 0) return;
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Freshness watch stopped";
    ++m_freshnessWatch; // the running timer sees it and ends
    disconnect(m_lifecycleObserver);
}

QCoro::Task<void> WidgetOrchestrator::runFreshnessTimer(int watch)
{
    const QPointer<WidgetOrchestrator> self(this);
    for (;;) {
        co_await m_clock.delay(std::chrono::duration_cast<std::chrono::milliseconds>(kFreshnessInterval), this);
        // The object is tested first, since its members cannot be read once it is gone.
        if (!self || m_freshnessWatch != watch) co_return;
        // Detached so that a slow answer does not delay the next wait; checkFreshness() itself
        // turns away overlapping runs.
        detach(checkFreshness(), QStringLiteral("[WidgetOrchestrator] freshness check"));
    }
}

void WidgetOrchestrator::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    // Checks on return to the foreground instead of waiting out the rest of the interval.
    if (state == Qt::ApplicationActive && m_freshnessWatchers > 0)
        detach(checkFreshness(), QStringLiteral("[WidgetOrchestrator] freshness check"));
}

// From tasks 4, notes 7 to tasks 5, notes 7, mail 1 the result is tasks and mail. A number that
// fell, or a module missing from the new beacon, is not dirty.
QStringList WidgetOrchestrator::computeDirtyModules(const FreshnessBeacon& previous, const FreshnessBeacon& next)
{
    const auto find = [](const FreshnessBeacon& beacon, const QString& key) -> std::optional<qint64> {
        for (const auto& [k, v] : beacon) {
            if (k == key) return v;
        }
        return std::nullopt;
    };
    const QString all = QStringLiteral("*");
    const std::optional<qint64> nextAll = find(next, all);
    const std::optional<qint64> previousAll = find(previous, all);
    // An all-modules number seen for the first time counts as a rise.
    if (nextAll && (!previousAll || *previousAll < *nextAll)) return {all};
    QStringList dirty;
    for (const auto& [key, value] : next) {
        if (key == all) continue;
        const std::optional<qint64> before = find(previous, key);
        if (!before || value > *before) dirty.append(key);
    }
    return dirty;
}

QCoro::Task<void> WidgetOrchestrator::checkFreshness()
{
    // A check that comes while another runs is dropped, not queued; the timer brings the next one.
    if (m_freshnessChecking) co_return;
    m_freshnessChecking = true;
    const QPointer<WidgetOrchestrator> self(this);
    // Lowers the flag on each way out, early returns and exceptions included; otherwise one early
    // return would block later checks for good.
    struct ClearOnExit {
        QPointer<WidgetOrchestrator> self;
        ~ClearOnExit()
        {
            if (self) self->m_freshnessChecking = false;
        }
    } clearOnExit{self};
    try {
        const int generation = m_generation;
        const std::optional<FreshnessBeacon> beacon = co_await m_dashboardService->getFreshness();
        if (!self || !beacon) co_return;
        // A team reset meanwhile: this beacon belongs to the team that was left.
        if (generation != m_generation) co_return;
        // The first beacon has nothing to be compared with, so it is only remembered and refreshes
        // nothing.
        if (!m_freshnessBaselined) {
            m_lastFreshness = *beacon;
            m_freshnessBaselined = true;
            co_return;
        }
        const QStringList dirty = computeDirtyModules(m_lastFreshness, *beacon);
        // Stored before the refreshes start, so the next beacon is measured against this one
        // whatever becomes of them.
        m_lastFreshness = *beacon;
        if (dirty.isEmpty()) co_return;
        qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Freshness beacon: dirty=[" + dirty.join(QStringLiteral(", ")) + "]";
        // Up to six named modules are refreshed one by one; seven or more, or "*", go through a
        // single stream.
        if (!dirty.contains(QStringLiteral("*")) && dirty.size() <= 6) {
            // Works in pairs, so at most two of these refreshes run at a time: five modules go as
            // 0 and 1, 2 and 3, then 4 alone.
            for (qsizetype i = 0; i < dirty.size(); i += 2) {
                // Both start at once (tasks run eagerly); then both are awaited.
                QCoro::Task<void> first = refreshModule(dirty.at(i));
                if (i + 1 < dirty.size()) {
                    QCoro::Task<void> second = refreshModule(dirty.at(i + 1));
                    co_await first;
                    co_await second;
                } else {
                    co_await first;
                }
                if (!self) co_return;
            }
        } else {
            // The cards returned are not used; the call is made for its background fetch, whose
            // updates reach the listeners.
            co_await getAllWidgets(false, false, false);
        }
    } catch (...) {
        qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Freshness check failed: "
                + describeException(std::current_exception());
    }
}
