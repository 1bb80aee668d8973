/*
 * Turns signals from the sign-in state, the router and the team context into calls on the artifact
 * panel. The sign-in and team handlers compare the new value with the one remembered, so a
 * repeated signal changes nothing. The constructor takes the first readings and makes the
 * connections; heldChanged later moves the route connection to a new router. Panel, router and
 * team are held by QPointer, so each reads as null once destroyed.
 */
#include "features/shell/artifact_panel_session_guard.h"

#include "app/app_services.h"
#include "app/auth_state.h"
#include "routing/router.h"
#include "routing/shell_modes.h"
#include "services/team_context_access.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/app/app_root_bridge.h"

ArtifactPanelSessionGuard::ArtifactPanelSessionGuard(AppServices& services, AbstractArtifactPanel* panel, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_panel(panel)
{
    m_loggedIn = services.authState().loggedIn();
    connect(&services.authState(), &AuthState::changed, this, &ArtifactPanelSessionGuard::onAuthChanged);
    connect(&services, &AppServices::heldChanged, this, &ArtifactPanelSessionGuard::followRouter);
    followRouter();
    followTeam();
}

ArtifactPanelSessionGuard::~ArtifactPanelSessionGuard()
{
    disconnect(m_routerConnection);
    disconnect(m_teamConnection);
}

AbstractArtifactPanel* ArtifactPanelSessionGuard::panel() const { return m_panel.data(); }

void ArtifactPanelSessionGuard::setPanel(AbstractArtifactPanel* panel) { m_panel = panel; }

bool ArtifactPanelSessionGuard::keepsConversation(const QString& path)
{
    // The slash keeps a prefix to whole path segments: for a prefix "/x", the paths "/x" and
    // "/x/1" match, while "/xy" does not.
    for (const QString& prefix : ShellModes::conversationSurfaces()) {
        if (path == prefix || path.startsWith(prefix + QLatin1Char('/'))) return true;
    }
    return path.startsWith(QLatin1String("/documents/")) && path.endsWith(QLatin1String("/editor"));
}

void ArtifactPanelSessionGuard::followRouter()
{
    Router* router = m_services.held<Router>();
    if (router == m_router) return;
    // The old connection goes first, so route changes of a replaced router no longer reach the
    // panel. On the first call the connection is still empty and disconnecting it does nothing.
    disconnect(m_routerConnection);
    m_router = router;
    if (m_router)
        m_routerConnection = connect(m_router, &Router::routeChanged, this, &ArtifactPanelSessionGuard::onRouteChanged);
}

void ArtifactPanelSessionGuard::followTeam()
{
    auto* team = dynamic_cast<TeamContextViewModel*>(m_services.teamContext());
    if (!team || team == m_team) return;
    disconnect(m_teamConnection);
    m_team = team;
    // Remembered before connecting, so the first changed signal closes the panel only if the
    // leader differs from this one.
    m_leaderId = team->currentLeaderId();
    m_teamConnection = connect(team, &TeamContextViewModel::changed, this, &ArtifactPanelSessionGuard::onTeamChanged);
    QPointer<ArtifactPanelSessionGuard> self(this);
    // A start with a stored leader acts for that leader (the delegation headers read the
    // preference), so the team it names becomes current before the first page asks.
    m_services.frames()->addPostFrameCallback([self, team = QPointer<TeamContextViewModel>(team)] {
        // Guard and team may both be gone by the time the frame ends. The scope restore does not
        // wait for the detached team restore to finish.
        if (!self) return;
        if (team) detach(team->restoreFromStorage(), QStringLiteral("ArtifactPanelSessionGuard.restoreTeam"));
        self->restoreScope();
    });
}

void ArtifactPanelSessionGuard::onAuthChanged()
{
    const bool loggedIn = m_services.authState().loggedIn();
    if (loggedIn == m_loggedIn) return;
    m_loggedIn = loggedIn;
    if (!loggedIn) closePanel();
}

void ArtifactPanelSessionGuard::onTeamChanged()
{
    if (!m_team) return;
    // The leader's id is what tells a team switch from other changes of the view model.
    const std::optional<QString> leaderId = m_team->currentLeaderId();
    if (leaderId == m_leaderId) return;
    m_leaderId = leaderId;
    closePanel();
    restoreScope();
}

void ArtifactPanelSessionGuard::onRouteChanged()
{
    if (!m_router || !m_panel) return;
    if (keepsConversation(m_router->currentPath())) return;
    m_panel->setActiveConversation(std::nullopt);
}

void ArtifactPanelSessionGuard::closePanel()
{
    if (!m_panel || (!m_panel->hasArtifact() && !m_panel->loading())) return;
    // Listeners of the panel may be rebuilding in this same frame.
    QPointer<ArtifactPanelSessionGuard> self(this);
    // The panel is looked up again when the callback runs, so one set through setPanel in the
    // meantime is the one closed.
    m_services.frames()->addPostFrameCallback([self] {
        if (self && self->m_panel) self->m_panel->close();
    });
}

void ArtifactPanelSessionGuard::restoreScope()
{
    if (auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext()))
        detach(scope->restoreFromStorage(), QStringLiteral("ArtifactPanelSessionGuard.restoreScope"));
}
