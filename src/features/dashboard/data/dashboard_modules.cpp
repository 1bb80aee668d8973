#include "features/dashboard/data/dashboard_modules.h"

#include "services/auth_service.h"
#include "features/dashboard/data/dashboard_log.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "services/notification_service.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

QCoro::Task<WidgetOrchestrator*> createDashboardOrchestrator(Clock& clock, WidgetOrchestratorParts parts)
{
    const QPointer<MenuCountsBus> menuCounts = parts.menuCounts;
    const QPointer<AuthService> auth = parts.auth;
    // A push that names a module refreshes it in the orchestrator made here over that service
    // (the root's), once it opened its cache: another root's pushes reach their own. Handed over
    // before the wait: the service, the caller's, may be gone after it.
    const auto ready = std::make_shared<QPointer<WidgetOrchestrator>>();
    if (parts.notifications) {
        parts.notifications->setModuleRefresher([ready](QString module) -> QCoro::Task<void> {
            if (const QPointer<WidgetOrchestrator> orchestrator = *ready) co_await orchestrator->refreshModule(std::move(module));
        });
    }
    QPointer<WidgetOrchestrator> orchestrator = new WidgetOrchestrator(clock, std::move(parts), QCoreApplication::instance());
    std::exception_ptr failure;
    try {
        co_await orchestrator->initialize();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        delete orchestrator.data();
        std::rethrow_exception(failure);
    }
    if (!orchestrator) throw std::runtime_error("WidgetOrchestrator was destroyed while it opened its cache");

    *ready = orchestrator;
    WidgetOrchestrator* made = orchestrator.data();
    if (auth) {
        QObject::connect(auth.data(), &AuthService::signedOut, made, [orchestrator, menuCounts] {
            if (menuCounts) menuCounts->resetForSignOut();
            if (orchestrator) detach(orchestrator->resetForSignOut(), QStringLiteral("[WidgetOrchestrator] sign-out reset"));
        });
    }
    qCDebug(lcDashboard).noquote() << "[WidgetOrchestrator] Ready";
    co_return made;
}
