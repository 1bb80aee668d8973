#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <stdexcept>

class AuthService;
class ConnectivityService;
class NotificationService;
class PendingActionRepository;

// The process-wide registry through which pages and services reach the long-lived services.
// It owns the sign-in, notification and connectivity services: each is made on first use and
// lives as long as the locator (their instance() functions hand out the locator's). The
// dashboard's widget orchestrator is handed in by the module set-up after the first frame and
// is not owned.
class ServiceLocator {
public:
    static ServiceLocator& instance();
    ~ServiceLocator();

    AuthService& authService();
    NotificationService& notificationService();
    ConnectivityService& connectivityService();
    // The pending-action resource over the shared HTTP client. Made anew when the shared client
    // was replaced (tests do that), so it never outlives the client it sends through; reach it
    // here at each use rather than keeping the reference.
    PendingActionRepository& pendingActionRepository();

    // Set by the module set-up once the orchestrator is ready.
    void setWidgetOrchestrator(QObject* orchestrator);
    // Throws std::logic_error before the module set-up has run.
    QObject* widgetOrchestrator() const;
    // Waits (50 ms looks through the clock) until the orchestrator is set.
    QCoro::Task<QObject*> widgetOrchestratorAsync();

    // Called by the team switch among its cache flushes: drops the cached session context;
    // the slots stay as they are.
    void resetForTeamSwitch();

    // Drops the locator and every service it owns; the next use makes them afresh, with no
    // state. Work still running for the old ones finds them gone and ends quietly.
    static void resetForTests();

private:
    ServiceLocator() = default;
    std::unique_ptr<AuthService> m_authService;
    std::unique_ptr<NotificationService> m_notificationService;
    std::unique_ptr<ConnectivityService> m_connectivityService;
    std::unique_ptr<PendingActionRepository> m_pendingActions;
    QPointer<QObject> m_widgetOrchestrator;
};
