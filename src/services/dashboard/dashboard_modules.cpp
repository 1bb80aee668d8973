/*
 * Builds the widget orchestrator and, once it is initialised, publishes it and connects it to
 * refresh requests and sign-out. The static pointer is shared by the guard and the two callbacks.
 */
#include "services/dashboard/dashboard_modules.h"

#include "services/auth_service.h"
#include "services/dashboard/dashboard_log.h"
#include "services/dashboard/menu_counts_bus.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/notification_service.h"
#include "services/service_locator.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QPointer>

QCoro::Task<void> initializeDashboardModules()
{
    static QPointer<WidgetOrchestrator> made;
    if (made) co_return;
    auto* orchestrator = new WidgetOrchestrator(WidgetOrchestratorParts{}, QCoreApplication::instance());
    // Set before the await, so a call made meanwhile returns at once instead of building a second
    // orchestrator.
    made = orchestrator;
    co_await orchestrator->initialize();
    // The application object is the parent and may have destroyed the orchestrator during the
    // await.
    if (!made) co_return;
    ServiceLocator::instance().setWidgetOrchestrator(orchestrator);

    NotificationService::instance().setModuleRefresher([](QString module) -> QCoro::Task<void> {
        if (made) co_await made->refreshModule(std::move(module));
    });
    QObject::connect(&AuthService::instance(), &AuthService::signedOut, orchestrator, [] {
        MenuCountsBus::instance().resetForSignOut();
        if (made) detach(made->resetForSignOut(), QStringLiteral("[WidgetOrchestrator] sign-out reset"));
    });
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Ready";
}
