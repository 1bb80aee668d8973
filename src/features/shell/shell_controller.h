#pragma once

// The shell's root controller: what the desktop frame around the shell's pages shows and keeps,
// made with the shell's page (the "ShellHost" of the route table) and gone after it. It holds the
// top bar's chrome, the signed-in user's avatar and the side panel's session guard for the
// shell's whole life, and the middle column's conversation list while that column shows it.

#include "features/shell/app_sidebar.h"
#include "features/shell/desktop_top_bar_model.h"
#include "features/shell/user_avatar_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AbstractArtifactPanel;
class AppServices;
class ArtifactPanelSessionGuard;

class ShellController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's route")
    Q_PROPERTY(DesktopTopBarModel* topBar READ topBar CONSTANT)
    Q_PROPERTY(UserAvatarModel* avatar READ avatar CONSTANT)
    // Null while the middle column shows no conversation list.
    Q_PROPERTY(AppSidebarModel* sidebar READ sidebar NOTIFY sidebarChanged)
public:
    // Over the given root; `panel` is the root's side panel the guard keeps to its user, team
    // and page (none: no panel to keep).
    ShellController(AppServices& services, AbstractArtifactPanel* panel, QObject* parent = nullptr);
    ~ShellController() override;

    DesktopTopBarModel* topBar() const { return m_topBar; }
    UserAvatarModel* avatar() const { return m_avatar; }
    AppSidebarModel* sidebar() const { return m_sidebar; }
    ArtifactPanelSessionGuard& panelGuard() const { return *m_panelGuard; }

    // The column's list comes (a new list state, loaded afresh) or goes (its state stops and is
    // let go). The view drops its list before it calls this with false.
    Q_INVOKABLE void setSidebarShown(bool shown);

Q_SIGNALS:
    void sidebarChanged();

private:
    AppServices& m_services;
    ArtifactPanelSessionGuard* m_panelGuard;
    DesktopTopBarModel* m_topBar;
    UserAvatarModel* m_avatar;
    QPointer<AppSidebarModel> m_sidebar;
};
