#include "features/dashboard/data/dashboard_modules.h"

#include "services/auth_service.h"
#include "features/dashboard/data/dashboard_log.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "services/notification_service.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QPointer>

QCoro::Task<WidgetOrchestrator*> createDashboardOrchestrator(Clock& clock, WidgetOrchestratorParts parts)
{
    const QPointer<MenuCountsBus> menuCounts = parts.menuCounts;
    const QPointer<AuthService> auth = parts.auth;
    // A push that names a module refreshes it in the orchestrator made last (set below once it
    // opened its cache). Handed over before the wait: the service, the caller's, may be gone after it.
    static QPointer<WidgetOrchestrator> latest;
    if (parts.notifications) {
        parts.notifications->setModuleRefresher([](QString module) -> QCoro::Task<void> {
            if (latest) co_await latest->refreshModule(std::move(module));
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

    latest = orchestrator;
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
