#include "features/shell/shell_controller.h"

#include "features/shell/app_sidebar.h"
#include "features/shell/artifact_panel_session_guard.h"
#include "features/shell/desktop_top_bar_model.h"
#include "features/shell/user_avatar_model.h"

ShellController::ShellController(AppServices& services, AbstractArtifactPanel* panel, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_panelGuard(new ArtifactPanelSessionGuard(services, panel, this))
    , m_topBar(new DesktopTopBarModel(services, this))
    , m_avatar(new UserAvatarModel(services, this))
{
}

ShellController::~ShellController() = default;

void ShellController::setSidebarShown(bool shown)
{
    if (shown == (m_sidebar != nullptr)) return;
    if (shown) {
        m_sidebar = new AppSidebarModel(m_services, this);
    } else {
        AppSidebarModel* gone = m_sidebar;
        m_sidebar = nullptr;
        gone->dispose();
        gone->deleteLater();
    }
    Q_EMIT sidebarChanged();
}
