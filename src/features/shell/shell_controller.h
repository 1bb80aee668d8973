#pragma once

// The shell's root controller: what the desktop frame around the shell's pages shows and keeps,
// made with the shell's page (the "ShellHost" of the route table) and gone after it. It holds the
// top bar's chrome, the signed-in user's avatar, the side panel's session guard and the floating
// composer's host for the shell's whole life, and the middle column's conversation list or menu
// while that column shows it.

#include "features/shell/app_sidebar.h"
#include "features/shell/desktop_top_bar_model.h"
#include "features/shell/user_avatar_model.h"
#include "features/composer/floating_composer_host.h"
#include "widgets/shell/menu_column_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AbstractArtifactPanel;
class AppServices;
class ArtifactPanelSessionGuard;

class ShellController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's route")
    Q_PROPERTY(DesktopTopBarModel* topBar READ topBar CONSTANT)
    Q_PROPERTY(UserAvatarModel* avatar READ avatar CONSTANT)
    // The composer under every shell page, over the root.
    Q_PROPERTY(FloatingComposerHostController* composerHost READ composerHost CONSTANT)
    // Null while the middle column shows no conversation list.
    Q_PROPERTY(AppSidebarModel* sidebar READ sidebar NOTIFY sidebarChanged)
    // Null while the middle column shows no menu.
    Q_PROPERTY(MenuColumnModel* menuColumn READ menuColumn NOTIFY menuColumnChanged)
public:
    // Over the given root; `panel` is the root's side panel the guard keeps to its user, team
    // and page (none: no panel to keep).
    ShellController(AppServices& services, AbstractArtifactPanel* panel, QObject* parent = nullptr);
    ~ShellController() override;

    DesktopTopBarModel* topBar() const { return m_topBar; }
    UserAvatarModel* avatar() const { return m_avatar; }
    FloatingComposerHostController* composerHost() const { return m_composerHost; }
    AppSidebarModel* sidebar() const { return m_sidebar; }
    MenuColumnModel* menuColumn() const { return m_menuColumn; }
    ArtifactPanelSessionGuard& panelGuard() const { return *m_panelGuard; }

    // The column's list comes (a new list state, loaded afresh) or goes (its state stops and is
    // let go). The view drops its list before it calls this with false.
    Q_INVOKABLE void setSidebarShown(bool shown);
    // The column's menu comes (its rows over the root's menu counts, which it asks for, the
    // signed-in user's role and the team's workspace) or goes. The view drops its rows first.
    Q_INVOKABLE void setMenuColumnShown(bool shown);

Q_SIGNALS:
    void sidebarChanged();
    void menuColumnChanged();

private:
    AppServices& m_services;
    ArtifactPanelSessionGuard* m_panelGuard;
    DesktopTopBarModel* m_topBar;
    UserAvatarModel* m_avatar;
    FloatingComposerHostController* m_composerHost;
    QPointer<AppSidebarModel> m_sidebar;
    QPointer<MenuColumnModel> m_menuColumn;
    // The last list and menu whose views went (children of this controller, deleted with it).
    std::unique_ptr<AppSidebarModel> m_spentSidebar;
    std::unique_ptr<MenuColumnModel> m_spentMenuColumn;
};
