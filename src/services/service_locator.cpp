#include "services/service_locator.h"

#include "app/auth_state.h"
#include "services/session_access.h"

#include "services/auth_service.h"
#include "app/connectivity_service.h"
#include "net/dio_client.h"
#include "repositories/pending_action_repository.h"
#include "services/notification_service.h"
#include "services/session_context_cache.h"
#include "utils/log_categories.h"

#include <QCoroSignal>

#include <memory>

// instance() and resetForTests() reach the composition root's locator (app/app_services.cpp).

ServiceLocator::ServiceLocator(CredentialStore& credentials, PreferenceStoreSource preferences, std::shared_ptr<Clock> clock,
                               InterruptDecisions& decisions, DioClient& http, WebAuthSource webAuth, AuthState* signInState)
    : m_credentials(credentials)
    , m_preferences(std::move(preferences))
    , m_clock(std::move(clock))
    , m_decisions(decisions)
    , m_http(http)
    , m_webAuth(std::move(webAuth))
    , m_signInState(signInState)
    , m_orchestratorSet(std::make_shared<Completion>())
{
}

ServiceLocator::~ServiceLocator()
{
    // The waiters end with no orchestrator; a signal of a destroyed object would never come.
    *m_alive = false;
    m_orchestratorSet->complete();
}

namespace {
// The sign-out the services below the sign-in service reach, while that service is there.
QCoro::Task<void> signOutThroughLocatorService(QPointer<AuthService> auth, QString reason)
{
    if (auth) co_await auth->signOut(std::move(reason));
}
} // namespace

AuthService& ServiceLocator::authService()
{
    if (!m_authService) {
        m_authService.reset(new AuthService(m_credentials, m_preferences, m_webAuth, m_signInState.data(), notificationService(), m_decisions, m_clock, m_http));
        // The services the sign-in service calls read the session through SessionAccess.
        const QPointer<AuthService> auth(m_authService.get());
        SessionAccess::install({[auth] { return auth && auth->isSignedIn(); },
                                [auth](QString reason) { return signOutThroughLocatorService(auth, std::move(reason)); }});
    }
    return *m_authService;
}

NotificationService& ServiceLocator::notificationService()
{
    if (!m_notificationService) m_notificationService.reset(new NotificationService(m_preferences, m_http));
    return *m_notificationService;
}

ConnectivityService& ServiceLocator::connectivityService()
{
    if (!m_connectivityService) m_connectivityService = std::make_unique<ConnectivityService>();
    return *m_connectivityService;
}

PendingActionRepository& ServiceLocator::pendingActionRepository()
{
    if (!m_pendingActions) m_pendingActions = std::make_unique<PendingActionRepository>(m_http);
    return *m_pendingActions;
}

void ServiceLocator::setWidgetOrchestrator(QObject* orchestrator)
{
    m_widgetOrchestrator = orchestrator;
    if (orchestrator) m_orchestratorSet->complete();
}

QObject* ServiceLocator::widgetOrchestrator() const
{
    if (!m_widgetOrchestrator) throw std::logic_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
    return m_widgetOrchestrator.data();
}

QCoro::Task<QObject*> ServiceLocator::widgetOrchestratorAsync()
{
    while (!m_widgetOrchestrator) {
        // A completion of an orchestrator set and dropped again says nothing any more.
        if (m_orchestratorSet->isDone()) m_orchestratorSet = std::make_shared<Completion>();
        const std::shared_ptr<Completion> set = m_orchestratorSet;
        const std::shared_ptr<bool> alive = m_alive;
        co_await qCoro(set.get(), &Completion::completed);
        if (!*alive) co_return nullptr;
    }
    co_return m_widgetOrchestrator.data();
}

void ServiceLocator::resetForTeamSwitch()
{
    qCDebug(lcAuth).noquote() << "[ServiceLocator] Reset for team switch";
    // The cached session context was fetched for the team the user leaves.
    SessionContextCache::clear();
}
