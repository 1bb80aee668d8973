#include "app/app_services.h"

#include "app/app_lifecycle.h"
#include "app/app_root_values.h"
#include "app/auth_state.h"
#include "app/connectivity_service.h"
#include "app/navigation_history.h"
#include "app/toast_queue.h"
#include "app/web_auth_session.h"
#include "net/dio_client.h"
#include "providers/app_modules.h"
#include "services/auth_service.h"
#include "services/lead_service.h"
#include "services/chat/interrupt_decisions.h"
#include "services/dashboard/menu_counts_bus.h"
#include "services/dictation/transcription_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/notification_service.h"
#include "services/service_locator.h"
#include "services/speech/speech_service.h"
#include "services/session_access.h"
#include "services/session_context_cache.h"
#include "services/team_context_access.h"
#include "state/active_screen_context.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "state/page_chrome_registry.h"
#include "state/shell_chrome_state.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"

#include <QVariant>

#include <algorithm>
#include <vector>

namespace {
// The roots alive, oldest first. The newest is the one the process's objects belong to.
std::vector<AppServices*>& alive()
{
    static std::vector<AppServices*> roots;
    return roots;
}

constexpr const char* kEngineProperty = "_morvane_app_services";
} // namespace

AppServices::AppServices(Seams seams)
    : m_seams(std::move(seams))
{
    alive().push_back(this);
    renewShared();
    DioClient::renew(m_seams.transport);
    installSeams();
    m_toasts.reset(new ToastQueue);
    m_modalPresence.reset(new ModalPresence);
    m_shellChrome.reset(new ShellChromeState);
    m_pageChrome.reset(new PageChromeRegistry);
    m_interruptDecisions = std::make_unique<InterruptDecisions>();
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
    auto& roots = alive();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // Work asked for after a frame of this root does not run in the next one's.
    FrameScheduler::shared()->takePending();
    // Work still running for the objects of this root finds them gone and ends quietly;
    // nothing of them stays reachable for the next root.
    renewShared();
    DioClient::renew(nullptr);
    if (!roots.empty()) {
        roots.back()->installSeams();
        DioClient::renew(roots.back()->m_seams.transport);
        return;
    }
    FrameScheduler::setShared(nullptr);
    WebAuthSession::setInstance(nullptr);
    Clock::setInstance(nullptr);
    CredentialStore::setInstance(nullptr);
    PreferenceStore::setInstance(nullptr);
}

void AppServices::installSeams()
{
    CredentialStore::setInstance(m_seams.credentials);
    PreferenceStore::setInstance(m_seams.preferences);
    Clock::setInstance(m_seams.clock);
    WebAuthSession::setInstance(m_seams.webAuth);
    FrameScheduler::setShared(m_seams.frames);
}

void AppServices::renewShared()
{
    ServiceLocator::renew();
    AppModules::resetForTests();
    SessionAccess::install({});
    SessionContextCache::clear();
    AuthState::resetForTests();
    TeamContextAccess::setCurrent(nullptr);
    NavigationHistory::instance().resetForTests();
}

AppServices* AppServices::current() { return alive().empty() ? nullptr : alive().back(); }

AppServices* AppServices::of(const QObject* engine)
{
    if (engine) {
        if (auto* attached = engine->property(kEngineProperty).value<AppServices*>()) return attached;
    }
    return current();
}

void AppServices::attachTo(QObject* engine) { engine->setProperty(kEngineProperty, QVariant::fromValue(this)); }

CredentialStore& AppServices::credentials() const { return CredentialStore::instance(); }
PreferenceStore& AppServices::preferences() const { return PreferenceStore::instance(); }
Clock& AppServices::clock() const { return Clock::instance(); }
std::shared_ptr<FrameScheduler> AppServices::frames() const { return FrameScheduler::shared(); }

void AppServices::setFrames(std::shared_ptr<FrameScheduler> frames)
{
    m_seams.frames = frames;
    FrameScheduler::setShared(std::move(frames));
}

DioClient& AppServices::http() const { return DioClient::instance(); }
AuthService& AppServices::auth() const { return ServiceLocator::instance().authService(); }
NotificationService& AppServices::notifications() const { return ServiceLocator::instance().notificationService(); }
ConnectivityService& AppServices::connectivity() const { return ServiceLocator::instance().connectivityService(); }
PendingActionRepository& AppServices::pendingActions() const { return ServiceLocator::instance().pendingActionRepository(); }

void AppServices::setMessaging(std::shared_ptr<LiteralSender> sender, std::shared_ptr<ReplyDraftApi> drafter)
{
    m_literalSender = std::move(sender);
    m_replyDrafter = std::move(drafter);
}

SpeechService& AppServices::speech() const { return m_speech ? *m_speech : SpeechService::instance(); }
void AppServices::setSpeech(SpeechService* service) { m_speech = service; }

AuthState& AppServices::authState() const { return AuthState::instance(); }
ToastQueue& AppServices::toasts() const { return *m_toasts; }
NavigationHistory& AppServices::history() const { return NavigationHistory::instance(); }
FloatingComposerSession& AppServices::composerSession() const { return FloatingComposerSession::instance(); }

AppNavigator* AppServices::navigator() const { return m_navigator.data(); }
void AppServices::setNavigator(AppNavigator* navigator) { m_navigator = navigator; }
TeamContextAccess* AppServices::teamContext() const { return TeamContextAccess::current(); }
void AppServices::setTeamContext(TeamContextAccess* context) { TeamContextAccess::setCurrent(context); }
QObject* AppServices::applicationContext() const { return m_applicationContext.data(); }
void AppServices::setApplicationContext(QObject* context) { m_applicationContext = context; }
DialogHost* AppServices::rootNavigator() const { return m_rootNavigator.data(); }
void AppServices::setRootNavigator(DialogHost* host) { m_rootNavigator = host; }

WidgetOrchestrator* AppServices::dashboardOrchestrator() const
{
    return qobject_cast<WidgetOrchestrator*>(ServiceLocator::instance().widgetOrchestratorOrNull());
}

void AppServices::setDashboardOrchestrator(WidgetOrchestrator* orchestrator)
{
    ServiceLocator::instance().setWidgetOrchestrator(orchestrator);
}

LeadService& AppServices::leads() const { return LeadService::instance(); }
// The root's own, the one the chat state and the floating composer read too.
ActiveScreenContext& AppServices::activeScreen() const { return const_cast<AppServices*>(this)->made<ActiveScreenContext>(); }
ModalPresence& AppServices::modalPresence() const { return *m_modalPresence; }
EntityRefreshBus& AppServices::entityRefresh() const { return EntityRefreshBus::instance(); }
AppLifecycle& AppServices::lifecycle() const { return AppLifecycle::shared(); }
FloatingComposerMetrics& AppServices::composerMetrics() const { return FloatingComposerMetrics::instance(); }
TranscriptionService& AppServices::transcription() const { return TranscriptionService::instance(); }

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

MenuCountsBus& AppServices::menuCounts() const { return MenuCountsBus::instance(); }
PageChromeRegistry& AppServices::pageChrome() const { return *m_pageChrome; }
ShellChromeState& AppServices::shellChrome() const { return *m_shellChrome; }
InterruptDecisions& AppServices::interruptDecisions() const { return *m_interruptDecisions; }

// The accessors of the objects a root owns or holds, for code that reaches them by class name:
// each answers with the live root's own.
ToastQueue& ToastQueue::instance()
{
    // The live root's own; a spare for code that runs while no root is alive.
    if (AppServices* root = AppServices::current()) return root->toasts();
    static ToastQueue* spare = new ToastQueue;
    return *spare;
}

ModalPresence& ModalPresence::instance()
{
    // The live root's own; a spare for code that runs while no root is alive.
    if (AppServices* root = AppServices::current()) return root->modalPresence();
    static ModalPresence* spare = new ModalPresence;
    return *spare;
}

ShellChromeState& ShellChromeState::instance()
{
    // The live root's own; a spare for code that runs while no root is alive.
    if (AppServices* root = AppServices::current()) return root->shellChrome();
    static ShellChromeState* spare = new ShellChromeState;
    return *spare;
}

PageChromeRegistry& PageChromeRegistry::instance()
{
    // The live root's own; a spare for code that runs while no root is alive.
    if (AppServices* root = AppServices::current()) return root->pageChrome();
    static PageChromeRegistry* spare = new PageChromeRegistry;
    return *spare;
}

InterruptDecisions& InterruptDecisions::instance()
{
    // The live root's own; a spare for code that runs while no root is alive.
    if (AppServices* root = AppServices::current()) return root->interruptDecisions();
    static InterruptDecisions* spare = new InterruptDecisions;
    return *spare;
}

void AppRootValues::setApplicationContext(QObject* context)
{
    if (AppServices* root = AppServices::current()) root->setApplicationContext(context);
}
void AppRootValues::setRootNavigator(DialogHost* host)
{
    if (AppServices* root = AppServices::current()) root->setRootNavigator(host);
}
void AppRootValues::setRouter(AppNavigator* router)
{
    if (AppServices* root = AppServices::current()) root->setNavigator(router);
}
QObject* AppRootValues::applicationContext()
{
    const AppServices* root = AppServices::current();
    return root ? root->applicationContext() : nullptr;
}
DialogHost* AppRootValues::rootNavigator()
{
    const AppServices* root = AppServices::current();
    return root ? root->rootNavigator() : nullptr;
}
AppNavigator* AppRootValues::router()
{
    const AppServices* root = AppServices::current();
    return root ? root->navigator() : nullptr;
}
