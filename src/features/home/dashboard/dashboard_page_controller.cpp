/*
 * Builds the home context bridge from the session and the current team and subject, and creates
 * the body controller once the first session is there. starting() hooks up scope changes before
 * the load begins, and ready() runs when a load has brought a session. Both lead to
 * rebuildBridge(), whose signal carries each later bridge on to the body.
 */
#include "features/home/dashboard/dashboard_page_controller.h"

#include "app/startup_sequence.h"
#include "features/home/dashboard/dashboard_body_controller.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/app/app_root_bridge.h"

namespace {
QString dashboardSessionFallback() { return QStringLiteral("Unable to load session"); }
} // namespace

DashboardPageController::DashboardPageController(AppServices& services, SessionFetch fetch, QObject* parent)
    : SessionPageController(services, std::move(fetch), dashboardSessionFallback(), parent)
{
}

// Defined here, where DashboardBodyController is a complete type, as the unique_ptr member needs
// that to delete it.
DashboardPageController::~DashboardPageController() = default;

void DashboardPageController::starting()
{
    markStartup("dashboard page");
    if (auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(*m_services).scopeContext()))
        connect(scope, &ScopeContextViewModel::changed, this, &DashboardPageController::rebuildBridge);
}

void DashboardPageController::ready()
{
    // The bridge comes first because the body takes it in its constructor; this first
    // bridgeChanged is emitted before the body is connected to it. On a later load the same body
    // stays and gets the new bridge through the signal.
    rebuildBridge();
    // The body is made at once (see bodyDue), its first load begun with it.
    if (m_bodyDue) return;
    m_body = std::make_unique<DashboardBodyController>(*m_services, nullptr, nullptr, DashboardBodyController::FirstLoadReport{},
                                                       DashboardBodyPage{m_bridge});
    // Rebuilt bridges re-filter the body's cards at once.
    connect(this, &DashboardPageController::bridgeChanged, m_body.get(), [this] { m_body->setBridge(m_bridge); });
    // Set after m_body, since bodyDue and body share one notify signal and a handler may read
    // both.
    m_bodyDue = true;
    Q_EMIT bodyDueChanged();
}

void DashboardPageController::rebuildBridge()
{
    // A scope change can arrive before the session does; nothing is built then, and ready() makes
    // up for it.
    if (!session() || !m_services) return;
    AppRootBridge& root = AppRootBridge::of(*m_services);
    std::optional<SessionTeamMembership> team;
    if (auto* teams = qobject_cast<TeamContextViewModel*>(root.teamContext())) team = teams->currentTeam();
    std::optional<Subject> subject;
    if (auto* scope = qobject_cast<ScopeContextViewModel*>(root.scopeContext())) subject = scope->currentSubject();
    m_bridge = HomeContextBridge::make(*session(), std::move(team), std::move(subject));
    Q_EMIT bridgeChanged();
}
