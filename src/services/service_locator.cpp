#include "services/service_locator.h"

#include "services/auth_service.h"
#include "app/connectivity_service.h"
#include "services/notification_service.h"
#include "utils/clock.h"
#include "services/session_context_cache.h"

#include <QDebug>

#include <memory>

namespace {
std::unique_ptr<ServiceLocator>& slot()
{
    static std::unique_ptr<ServiceLocator> locator;
    return locator;
}
} // namespace

ServiceLocator& ServiceLocator::instance()
{
    auto& locator = slot();
    if (!locator) locator.reset(new ServiceLocator());
    return *locator;
}

void ServiceLocator::resetForTests() { slot().reset(); }

AuthService& ServiceLocator::authService()
{
    if (!m_authService) m_authService = &AuthService::instance();
    return *m_authService;
}

NotificationService& ServiceLocator::notificationService()
{
    if (!m_notificationService) m_notificationService = &NotificationService::instance();
    return *m_notificationService;
}

ConnectivityService& ServiceLocator::connectivityService()
{
    if (!m_connectivityService) m_connectivityService = &ConnectivityService::instance();
    return *m_connectivityService;
}

void ServiceLocator::setWidgetOrchestrator(QObject* orchestrator) { m_widgetOrchestrator = orchestrator; }

QObject* ServiceLocator::widgetOrchestrator() const
{
    if (!m_widgetOrchestrator) throw std::logic_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
    return m_widgetOrchestrator.data();
}

QCoro::Task<QObject*> ServiceLocator::widgetOrchestratorAsync()
{
    while (!m_widgetOrchestrator) co_await Clock::instance().delay(std::chrono::milliseconds(50));
    co_return m_widgetOrchestrator.data();
}

void ServiceLocator::resetForTeamSwitch()
{
    qDebug().noquote() << "[ServiceLocator] Reset for team switch";
    // The cached session context was fetched for the team the user leaves.
    SessionContextCache::clear();
}
