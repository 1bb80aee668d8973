/*
 * Loads the session context once, then builds the home context bridge from it and lets the page
 * body appear a frame later. Loading starts from the constructor that is given services, or from
 * componentComplete() when QML makes the object. Later scope changes rebuild only the bridge, from
 * the session already held.
 */
#include "pages/dashboard/dashboard_page_controller.h"

#include "app/startup_sequence.h"
#include "services/auth_service.h"
#include "services/dashboard/dashboard_log.h"
#include "utils/async.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/app/app_root_bridge.h"

#include <QPointer>

DashboardPageController::DashboardPageController(QObject* parent)
    : QObject(parent)
{
}

DashboardPageController::DashboardPageController(AppServices& services, SessionFetch fetch, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_fetch(std::move(fetch))
{
    start();
}

// The services are taken before QML sets the properties, while loading waits for
// componentComplete().
void DashboardPageController::classBegin() { m_services.take(this); }

void DashboardPageController::componentComplete() { start(); }

void DashboardPageController::start()
{
    // Without services the started flag stays unset, so a later call can still start the load.
    if (m_started || !m_services) return;
    m_started = true;
    markStartup("dashboard page");
    if (auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(*m_services).scopeContext()))
        connect(scope, &ScopeContextViewModel::changed, this, &DashboardPageController::rebuildBridge);
    detach(loadSessionContext(), QStringLiteral("[V2Dashboard] session"));
}

QString DashboardPageController::errorText() const
{
    if (m_state != State::Error) return {};
    return m_error.value_or(QStringLiteral("Unable to load session"));
}

QCoro::Task<void> DashboardPageController::loadSessionContext()
{
    // The object may be destroyed while a fetch is awaited, so every path checks this pointer
    // before it touches a member again.
    QPointer<DashboardPageController> self(this);
    try {
        std::optional<SessionContext> session;
        if (m_fetch) {
            // A fetch handed to the constructor wins over the session the sign-in service holds,
            // and that one over a new request.
            session = co_await m_fetch();
        } else if (m_services && m_services->auth().sessionContext()) {
            session = m_services->auth().sessionContext();
        } else if (m_services) {
            session = co_await m_services->auth().fetchSessionContext();
        }
        if (!self) co_return;
        m_session = std::move(session);
        m_state = m_session ? State::Ready : State::Error;
        // The bridge is built before the state is announced, so a listener that sees Ready finds
        // it in place. An exception thrown here ends in the Error state as well.
        if (m_session) rebuildBridge();
        Q_EMIT stateChanged();
        if (m_session && m_services) {
            m_services->frames()->addPostFrameCallback([self] {
                // The callback runs after this coroutine may have ended, hence its own check of
                // the pointer; the flag goes up once and is never lowered here.
                if (!self || self->m_bodyDue) return;
                self->m_bodyDue = true;
                Q_EMIT self->bodyDueChanged();
            });
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        m_error = QString::fromUtf8(e.what());
        m_state = State::Error;
        Q_EMIT stateChanged();
    }
}

void DashboardPageController::rebuildBridge()
{
    // The scope can change before the session has arrived; the load calls this again once it has.
    if (!m_session || !m_services) return;
    AppRootBridge& root = AppRootBridge::of(*m_services);
    std::optional<SessionTeamMembership> team;
    // The team and the subject stay empty when the root holds no view model of the expected type.
    if (auto* teams = qobject_cast<TeamContextViewModel*>(root.teamContext())) team = teams->currentTeam();
    std::optional<Subject> subject;
    if (auto* scope = qobject_cast<ScopeContextViewModel*>(root.scopeContext())) subject = scope->currentSubject();
    m_bridge = HomeContextBridge::make(*m_session, std::move(team), std::move(subject));
    Q_EMIT bridgeChanged();
}
