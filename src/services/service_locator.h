#pragma once

#include "storage/preference_store.h"
#include "utils/async.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <stdexcept>

class AuthService;
class AuthState;
class Clock;
class ConnectivityService;
class CredentialStore;
class DioClient;
class InterruptDecisions;
class NotificationService;
class PendingActionRepository;
class WebAuthSession;

// The registry through which pages and services reach the long-lived services, one per
// composition root (which owns it). It owns the sign-in, notification and connectivity services:
// each is made on first use and lives as long as the locator, and is handed to whoever needs it
// by whoever makes them. The
// dashboard's widget orchestrator is handed in by the module set-up after the first frame and
// is not owned.
class ServiceLocator {
public:
    // The sign-in window of the root that owns the locator, as its sign-in service finds it at
    // each sign-in; none: no outside sign-in is possible.
    using WebAuthSource = std::function<WebAuthSession*()>;

    // credentials: where the sign-in service keeps its tokens; signInState: the owning root's
    // sign-in state, which sign-out clears (none: nothing to clear).
    // preferences: where the sign-in and notification services keep what they store.
    // clock: the sign-in service's. decisions: the owning root's interrupt answers, which
    // follow the signed-in user and go at sign-out. http: the client every service here sends
    // through.
    ServiceLocator(CredentialStore& credentials, PreferenceStoreSource preferences, std::shared_ptr<Clock> clock,
                   InterruptDecisions& decisions, DioClient& http, WebAuthSource webAuth = {}, AuthState* signInState = nullptr);
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // The live composition root's locator; a spare while no root is alive.
    static ServiceLocator& instance();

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
    QObject* widgetOrchestratorOrNull() const { return m_widgetOrchestrator.data(); }
    // Completes once the orchestrator is set (at once when it is); with null when the locator
    // goes first.
    QCoro::Task<QObject*> widgetOrchestratorAsync();

    // Called by the team switch among its cache flushes: drops the cached session context;
    // the slots stay as they are.
    void resetForTeamSwitch();

    // Replaces that locator by a fresh one (tests), dropping every service the old one owned;
    // the next use makes them afresh, with no state. Work still running for the old ones finds
    // them gone and ends quietly.
    static void resetForTests();

private:
    CredentialStore& m_credentials;
    PreferenceStoreSource m_preferences;
    std::shared_ptr<Clock> m_clock;
    InterruptDecisions& m_decisions;
    DioClient& m_http;
    WebAuthSource m_webAuth;
    QPointer<AuthState> m_signInState;
    // The sign-in service uses the notification service, so it is destroyed first.
    std::unique_ptr<NotificationService> m_notificationService;
    std::unique_ptr<AuthService> m_authService;
    std::unique_ptr<ConnectivityService> m_connectivityService;
    std::unique_ptr<PendingActionRepository> m_pendingActions;
    QPointer<QObject> m_widgetOrchestrator;
    // Tells the waiters of widgetOrchestratorAsync that the orchestrator was set, or that the
    // locator went (the signal comes at the next turn of the event loop, so the waiters keep it).
    std::shared_ptr<Completion> m_orchestratorSet;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
