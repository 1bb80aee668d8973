#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class AppServices;
class AbstractArtifactPanel;
class Router;
class TeamContextViewModel;

// Keeps the artifact panel to the user, team and page it belongs to while the desktop shell is
// shown: signing out or changing the active team closes the panel after the frame (also one
// that is still loading, so nothing of the previous user or team opens afterwards), a team
// change restores the scope selection, and leaving every conversation and artifact editor
// detaches the panel from its conversation.
// Made by the shell's controller with the shell.
class ArtifactPanelSessionGuard : public QObject {
    Q_OBJECT
public:
    // Follows the sign-in state, the router and the team context of the given root and keeps
    // the given panel (none: the guard only restores the team and scope).
    explicit ArtifactPanelSessionGuard(AppServices& services, AbstractArtifactPanel* panel = nullptr,
                                       QObject* parent = nullptr);
    ~ArtifactPanelSessionGuard() override;

    AbstractArtifactPanel* panel() const;
    void setPanel(AbstractArtifactPanel* panel);

    // Conversation surfaces and artifact editors keep the panel's conversation.
    static bool keepsConversation(const QString& path);

private:
    void onAuthChanged();
    void onTeamChanged();
    void onRouteChanged();
    void followRouter();
    void followTeam();
    void closePanel();
    void restoreScope();

    AppServices& m_services;
    QPointer<AbstractArtifactPanel> m_panel;
    bool m_loggedIn = false;
    QPointer<Router> m_router;
    QMetaObject::Connection m_routerConnection;
    QPointer<TeamContextViewModel> m_team;
    QMetaObject::Connection m_teamConnection;
    std::optional<QString> m_leaderId;
};
