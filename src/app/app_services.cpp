#include "app/app_services.h"

#include "app/app_lifecycle.h"
#include "app/app_root_values.h"
#include "app/auth_state.h"
#include "app/connectivity_service.h"
#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "net/dio_client.h"
#include "repositories/pending_action_repository.h"
#include "services/auth_service.h"
#include "services/lead_service.h"
#include "core/chat/interrupt_decisions.h"
#include "services/notification_service.h"
#include "services/update_service.h"
#include "services/team_context_access.h"
#include "state/active_screen_context.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "state/page_chrome_registry.h"
#include "state/shell_chrome_state.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "storage/preference_store.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"
#include "utils/url_opener.h"
#include "utils/async.h"
#include "utils/log_categories.h"

#include <QCoroSignal>
#include <QVariant>

#include <vector>

namespace {
constexpr const char* kEngineProperty = "_morvane_app_services";

// Puts `next` (the root's own when null) in the slot; what a test put there before stays alive
// with the root, since code may still hold it by reference.
template <class T>
void replaceRootSeam(std::shared_ptr<T>& slot, std::shared_ptr<T> next, const std::shared_ptr<T>& own,
                     std::vector<std::shared_ptr<void>>& replaced)
{
    if (!next) next = own;
    if (slot == next) return;
    if (slot && slot != own) replaced.push_back(slot);
    slot = std::move(next);
}

// A root's store as the objects it owns find it at each use (the settings file is opened only
// when first asked).
PreferenceStoreSource preferencesOf(const AppServices* root)
{
    return [root]() -> PreferenceStore& { return root->preferences(); };
}
// Moves what still waits on `from` to `to`, so work asked for before the window existed still
// runs after its first frame.
void moveFrameCallbacks(FrameScheduler* from, FrameScheduler* to)
{
    if (!from || !to || from == to) return;
    for (auto& callback : from->takePending()) to->addPostFrameCallback(std::move(callback));
}
} // namespace

// The app-wide objects a root owns, in the order they are made (and the reverse of the order they
// go in). Each starts with nothing and goes with the root.
struct AppServices::Owned {
    // The outside world: what the root was built over, else the app's own, and what a test put
    // in its place (the slots; the root's own again when a test puts null).
    std::shared_ptr<CredentialStore> ownCredentials;
    std::shared_ptr<CredentialStore> credentials;
    // The settings file when none was given, opened at its first use.
    std::shared_ptr<PreferenceStore> ownPreferences;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<Clock> ownClock;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<WebAuthSession> ownWebAuth;
    std::shared_ptr<WebAuthSession> webAuth;
    std::shared_ptr<FrameScheduler> ownFrames;
    std::shared_ptr<FrameScheduler> frames;
    std::vector<std::shared_ptr<void>> replaced;
    // The file log, in the root's folder and on its own clock.
    std::shared_ptr<FileLogger> fileLog;
    // The HTTP client, made with the root (over the network, unless a transport was given,
    // which opens nothing before the first request).
    std::unique_ptr<DioClient> http;
    std::unique_ptr<AuthState> authState;
    // The team context of the application root, held, not owned.
    TeamContextAccess* teamContext = nullptr;
    // The sign-in, notification and connectivity services and the pending-action resource, each
    // made at its first use. The sign-in service uses the notification service, so it goes first.
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<AuthService> auth;
    std::unique_ptr<ConnectivityService> connectivity;
    std::unique_ptr<PendingActionRepository> pendingActions;
    // The dashboard's orchestrator the module set-up handed in (not owned), and what tells the
    // waiters for it that it came, or that the root went (at the next turn of the event loop,
    // so the waiters keep it).
    QPointer<QObject> orchestrator;
    std::shared_ptr<Completion> orchestratorSet = std::make_shared<Completion>();
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::unique_ptr<NavigationHistory> history;
    std::unique_ptr<EntityRefreshBus> entityRefresh;
    std::unique_ptr<AppLifecycle> lifecycle;
};

AppServices::AppServices(Seams seams)
    : m_seams(std::move(seams))
    , m_owned(std::make_unique<Owned>())
{
    Owned& own = *m_owned;
    own.ownCredentials = m_seams.credentials ? m_seams.credentials : std::make_shared<MemoryCredentialStore>();
    own.credentials = own.ownCredentials;
    own.ownPreferences = m_seams.preferences;
    own.preferences = own.ownPreferences;
    own.ownClock = m_seams.clock ? m_seams.clock : std::make_shared<SystemClock>();
    own.clock = own.ownClock;
    own.ownWebAuth = m_seams.webAuth;
    own.webAuth = own.ownWebAuth;
    if (!m_seams.urls) m_seams.urls = std::make_shared<UrlOpener>();
    own.ownFrames = m_seams.frames ? m_seams.frames : std::make_shared<TimerFrameScheduler>();
    own.frames = own.ownFrames;
    own.fileLog = std::make_shared<FileLogger>(m_seams.logFolder.isEmpty() ? FileLogger::documentsFolder() : m_seams.logFolder, own.clock);
    own.http = std::make_unique<DioClient>(m_seams.transport, own.credentials, preferencesOf(this), own.clock, own.fileLog);
    own.authState = std::make_unique<AuthState>();
    // Made before the sign-in service, which keeps them per user and clears them at sign-out.
    m_interruptDecisions = std::make_unique<InterruptDecisions>(*own.clock, preferencesOf(this));
    own.history.reset(new NavigationHistory);
    own.entityRefresh = std::make_unique<EntityRefreshBus>();
    own.lifecycle = std::make_unique<AppLifecycle>(*own.credentials, own.fileLog);
    m_toasts.reset(new ToastQueue(*own.clock, frameSource()));
    m_modalPresence.reset(new ModalPresence);
    m_shellChrome.reset(new ShellChromeState);
    m_pageChrome.reset(new PageChromeRegistry);
    m_rootValues = std::make_shared<AppRootValues>();
}

AppServices::~AppServices()
{
    // What the views kept in this root goes first, the newest first, while the objects below it
    // that they may still reach are there.
    while (!m_made.empty()) {
        std::shared_ptr<void> last = std::move(m_made.back().object);
        m_made.pop_back();
        last.reset();
    }
    m_held.clear();
    Owned& own = *m_owned;
    // Work asked for after a frame of this root does not run in another one's.
    if (own.frames) own.frames->takePending();
    // Then the services, the newest first. Work still running for them finds them gone and ends
    // quietly; none of them is reachable from another root.
    *own.alive = false;
    *m_rootValues = AppRootValues();
    own.orchestratorSet->complete();
    own.pendingActions.reset();
    own.connectivity.reset();
    own.auth.reset();
    own.notifications.reset();
    own.teamContext = nullptr;
    own.history.reset();
    own.authState.reset();
    own.http.reset();
}

UrlOpener& AppServices::urls() const { return *m_seams.urls; }

AppServices* AppServices::of(const QObject* engine)
{
    return engine ? engine->property(kEngineProperty).value<QPointer<AppServices>>().data() : nullptr;
}

// Held weakly: an engine that outlives its root finds none rather than the memory it had.
void AppServices::attachTo(QObject* engine) { engine->setProperty(kEngineProperty, QVariant::fromValue(QPointer<AppServices>(this))); }

CredentialStore& AppServices::credentials() const { return *m_owned->credentials; }

PreferenceStore& AppServices::preferences() const
{
    Owned& own = *m_owned;
    if (!own.preferences) {
        own.ownPreferences = std::make_shared<PreferenceStore>();
        own.preferences = own.ownPreferences;
    }
    return *own.preferences;
}

std::shared_ptr<PreferenceStore> AppServices::sharedPreferences() const
{
    preferences();
    return m_owned->preferences;
}

Clock& AppServices::clock() const { return *m_owned->clock; }
WebAuthSession* AppServices::webAuth() const { return m_owned->webAuth.get(); }
void AppServices::setWebAuth(std::shared_ptr<WebAuthSession> session)
{
    replaceRootSeam(m_owned->webAuth, std::move(session), m_owned->ownWebAuth, m_owned->replaced);
}
std::shared_ptr<FrameScheduler> AppServices::frames() const { return m_owned->frames; }

FrameSchedulerSource AppServices::frameSource() const
{
    return [root = QPointer<const AppServices>(this)]() -> std::shared_ptr<FrameScheduler> { return root ? root->frames() : nullptr; };
}

void AppServices::setFrames(std::shared_ptr<FrameScheduler> frames)
{
    Owned& own = *m_owned;
    std::shared_ptr<FrameScheduler> next = frames ? std::move(frames) : own.ownFrames;
    std::shared_ptr<FrameScheduler> previous = std::exchange(own.frames, next);
    moveFrameCallbacks(previous.get(), next.get());
}

std::shared_ptr<FileLogger> AppServices::fileLog() const { return m_owned->fileLog; }
DioClient& AppServices::http() const { return *m_owned->http; }

AuthService& AppServices::auth() const
{
    Owned& own = *m_owned;
    if (!own.auth) {
        own.auth.reset(new AuthService(*own.credentials, preferencesOf(this), [this] { return webAuth(); }, own.authState.get(),
                                       notifications(), *m_interruptDecisions, own.clock, *own.http));
    }
    return *own.auth;
}

NotificationService& AppServices::notifications() const
{
    Owned& own = *m_owned;
    if (!own.notifications) {
        own.notifications.reset(
            new NotificationService(preferencesOf(this), *own.http, [&own] { return own.auth && own.auth->isSignedIn(); }));
    }
    return *own.notifications;
}

ConnectivityService& AppServices::connectivity() const
{
    Owned& own = *m_owned;
    if (!own.connectivity) own.connectivity = std::make_unique<ConnectivityService>();
    return *own.connectivity;
}

PendingActionRepository& AppServices::pendingActions() const
{
    Owned& own = *m_owned;
    if (!own.pendingActions) own.pendingActions = std::make_unique<PendingActionRepository>(*own.http);
    return *own.pendingActions;
}

void AppServices::setMessaging(std::shared_ptr<LiteralSender> sender, std::shared_ptr<ReplyDraftApi> drafter)
{
    m_literalSender = std::move(sender);
    m_replyDrafter = std::move(drafter);
}

namespace {
struct RootOwnUpdater {
    std::unique_ptr<UpdateService> service;
};
} // namespace

UpdateService& AppServices::updates() const
{
    if (UpdateService* handed = held<UpdateService>()) return *handed;
    RootOwnUpdater& own = const_cast<AppServices*>(this)->made<RootOwnUpdater>();
    if (!own.service) own.service = UpdateService::makeForApp(preferences(), clock());
    return *own.service;
}

AuthState& AppServices::authState() const { return *m_owned->authState; }
ToastQueue& AppServices::toasts() const { return *m_toasts; }
NavigationHistory& AppServices::history() const { return *m_owned->history; }
FloatingComposerSession& AppServices::composerSession() const
{
    auto* self = const_cast<AppServices*>(this);
    if (void* found = self->findMade(typeid(FloatingComposerSession))) return *static_cast<FloatingComposerSession*>(found);
    return *static_cast<FloatingComposerSession*>(
        self->addMade(typeid(FloatingComposerSession), std::make_shared<FloatingComposerSession>(frameSource())));
}

AppNavigator* AppServices::navigator() const { return m_rootValues->router(); }
void AppServices::setNavigator(AppNavigator* navigator) { m_rootValues->setRouter(navigator); }
TeamContextAccess* AppServices::teamContext() const { return m_owned->teamContext; }
void AppServices::setTeamContext(TeamContextAccess* context) { m_owned->teamContext = context; }
QObject* AppServices::applicationContext() const { return m_rootValues->applicationContext(); }
void AppServices::setApplicationContext(QObject* context) { m_rootValues->setApplicationContext(context); }
DialogHost* AppServices::rootNavigator() const { return m_rootValues->rootNavigator(); }
void AppServices::setRootNavigator(DialogHost* host) { m_rootValues->setRootNavigator(host); }
std::shared_ptr<const AppRootValues> AppServices::rootValues() const { return m_rootValues; }

QObject* AppServices::dashboardOrchestrator() const { return m_owned->orchestrator.data(); }

void AppServices::setDashboardOrchestrator(QObject* orchestrator)
{
    Owned& own = *m_owned;
    own.orchestrator = orchestrator;
    if (orchestrator) own.orchestratorSet->complete();
}

QCoro::Task<QObject*> AppServices::dashboardOrchestratorReady() const
{
    const QPointer<const AppServices> self(this);
    while (self && !m_owned->orchestrator) {
        Owned& own = *m_owned;
        // A completion of an orchestrator handed in and dropped again says nothing any more.
        if (own.orchestratorSet->isDone()) own.orchestratorSet = std::make_shared<Completion>();
        const std::shared_ptr<Completion> set = own.orchestratorSet;
        const std::shared_ptr<bool> alive = own.alive;
        co_await qCoro(set.get(), &Completion::completed);
        if (!*alive) co_return nullptr;
    }
    co_return self ? m_owned->orchestrator.data() : nullptr;
}

LeadService& AppServices::leads() const
{
    auto* self = const_cast<AppServices*>(this);
    if (void* found = self->findMade(typeid(LeadService))) return *static_cast<LeadService*>(found);
    return *static_cast<LeadService*>(self->addMade(typeid(LeadService), std::make_shared<LeadService>(http(), auth())));
}
// The root's own, the one the chat state and the floating composer read too.
ActiveScreenContext& AppServices::activeScreen() const
{
    auto* self = const_cast<AppServices*>(this);
    if (void* found = self->findMade(typeid(ActiveScreenContext))) return *static_cast<ActiveScreenContext*>(found);
    return *static_cast<ActiveScreenContext*>(
        self->addMade(typeid(ActiveScreenContext), std::make_shared<ActiveScreenContext>(frameSource(), clock())));
}
ModalPresence& AppServices::modalPresence() const { return *m_modalPresence; }
EntityRefreshBus& AppServices::entityRefresh() const { return *m_owned->entityRefresh; }
AppLifecycle& AppServices::lifecycle() const { return *m_owned->lifecycle; }
FloatingComposerMetrics& AppServices::composerMetrics() const { return const_cast<AppServices*>(this)->made<FloatingComposerMetrics>(); }

void* AppServices::findMade(std::type_index type) const
{
    for (const Made& entry : m_made) {
        if (entry.type == type) return entry.object.get();
    }
    return nullptr;
}

void* AppServices::addMade(std::type_index type, std::shared_ptr<void> object)
{
    void* raw = object.get();
    m_made.push_back({type, std::move(object)});
    return raw;
}

QObject* AppServices::findHeld(std::type_index type) const
{
    for (const Held& entry : m_held) {
        if (entry.type == type) return entry.object.data();
    }
    return nullptr;
}

void AppServices::setHeld(std::type_index type, QObject* object)
{
    for (Held& entry : m_held) {
        if (entry.type == type) {
            if (entry.object == object) return;
            entry.object = object;
            Q_EMIT heldChanged();
            return;
        }
    }
    if (!object) return;
    m_held.push_back({type, object});
    Q_EMIT heldChanged();
}

PageChromeRegistry& AppServices::pageChrome() const { return *m_pageChrome; }
ShellChromeState& AppServices::shellChrome() const { return *m_shellChrome; }
InterruptDecisions& AppServices::interruptDecisions() const { return *m_interruptDecisions; }
