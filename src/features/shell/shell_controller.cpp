/*
 * Builds the parts that live as long as the shell and swaps the two middle-column models in and
 * out. A model that is hidden moves from its QPointer to a "spent" unique_ptr, where it stays
 * until the next one of its kind is shown or the controller goes. The models are also QObject
 * children of the controller; the unique_ptr members are destroyed before the QObject base deletes
 * its children, and a deleted child leaves its parent's list, so none is deleted twice.
 */
#include "features/shell/shell_controller.h"

#include "features/shell/app_sidebar.h"
#include "features/shell/artifact_panel_session_guard.h"
#include "features/shell/desktop_top_bar_model.h"
#include "features/shell/user_avatar_model.h"

#include "app/app_services.h"
#include "app/navigator.h"
#include "services/auth_service.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/dashboard_root.h"
#include "view_models/team_context_view_model.h"

ShellController::ShellController(AppServices& services, AbstractArtifactPanel* panel, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_panelGuard(new ArtifactPanelSessionGuard(services, panel, this))
    , m_topBar(new DesktopTopBarModel(services, this))
    , m_avatar(new UserAvatarModel(services, this))
    , m_composerHost(new FloatingComposerHostController(services, this))
{
    m_composerHost->setObjectName(QStringLiteral("floatingComposerHostController"));
}

ShellController::~ShellController() = default;

void ShellController::setSidebarShown(bool shown)
{
    // Asking for the state already in place does nothing, so a repeated true keeps the current
    // list and its loaded rows.
    if (shown == (m_sidebar != nullptr)) return;
    if (shown) {
        m_spentSidebar.reset();
        m_sidebar = new AppSidebarModel(m_services, this);
    } else {
        // Kept until the next list comes or the shell goes: the list's view may still be on its
        // way out (a view whose model goes first cancels what it was still making).
        m_spentSidebar.reset(m_sidebar);
        // Cleared before the signal, so a binding that reads the property on sidebarChanged
        // already gets null.
        m_sidebar = nullptr;
        m_spentSidebar->dispose();
    }
    Q_EMIT sidebarChanged();
}

void ShellController::setMenuColumnShown(bool shown)
{
    if (shown == (m_menuColumn != nullptr)) return;
    if (!shown) {
        m_spentMenuColumn.reset(m_menuColumn);
        m_menuColumn = nullptr;
        Q_EMIT menuColumnChanged();
        return;
    }
    m_spentMenuColumn.reset();
    AppServices& root = m_services;
    MenuCountsBus& counts = DashboardRoot::menuCounts(root);
    MenuColumnModel::Sources sources;
    sources.counts = [&counts](const QString& key) { return counts.data().byKey(key); };
    sources.perProvider = [&counts]() -> std::optional<QHash<QString, int>> {
        // No value means the counts are not loaded yet, which differs from a loaded but empty
        // table.
        if (!counts.loaded()) return std::nullopt;
        return counts.data().inputStreamsByProvider;
    };
    sources.role = [&root]() -> std::optional<QString> {
        const std::optional<User>& user = root.auth().currentUser();
        return user ? user->role : std::nullopt;
    };
    // The navigation and team callbacks check this pointer on each call, so they do nothing or
    // give null once the root is gone.
    const QPointer<AppServices> navigation(&root);
    sources.navigate = [navigation](const QString& location) {
        if (AppNavigator* navigator = navigation ? navigation->navigator() : nullptr) navigator->go(location);
    };
    sources.team = [navigation]() -> const TeamContextAccess* { return navigation ? navigation->teamContext() : nullptr; };
    m_menuColumn = new MenuColumnModel(std::move(sources), this);
    m_menuColumn->followWorkspace(dynamic_cast<TeamContextViewModel*>(root.teamContext()));
    // The shown column asks for its counts and follows them while it is shown.
    connect(&counts, &MenuCountsBus::changed, m_menuColumn, &MenuColumnModel::rebuild);
    // Asked for after the connection is made, so a change signalled during this call already
    // rebuilds the rows. The connection ends when the column model is deleted.
    counts.ensureLoaded();
    Q_EMIT menuColumnChanged();
}
