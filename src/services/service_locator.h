#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <stdexcept>

class AuthService;
class NotificationService;

// The process-wide registry through which pages and services reach the long-lived services.
// The sign-in service is fetched on first use; the dashboard's widget orchestrator is handed
// in by the module set-up after the first frame.
class ServiceLocator {
public:
    static ServiceLocator& instance();

    AuthService& authService();
    NotificationService& notificationService();

    // Set by the module set-up once the orchestrator is ready.
    void setWidgetOrchestrator(QObject* orchestrator);
    // Throws std::logic_error before the module set-up has run.
    QObject* widgetOrchestrator() const;
    // Waits (50 ms looks through the clock) until the orchestrator is set.
    QCoro::Task<QObject*> widgetOrchestratorAsync();

    // Called by the team switch among its cache flushes: drops the cached session context;
    // the slots stay as they are.
    void resetForTeamSwitch();

    static void resetForTests();

private:
    ServiceLocator() = default;
    AuthService* m_authService = nullptr;
    NotificationService* m_notificationService = nullptr;
    QPointer<QObject> m_widgetOrchestrator;
};
