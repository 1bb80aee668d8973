#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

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
class ArtifactPanelSessionGuard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* panel READ panel WRITE setPanel NOTIFY panelChanged)
public:
    explicit ArtifactPanelSessionGuard(QObject* parent = nullptr);
    // Follows the sign-in state, the router and the team context of the given root (QML: the
    // root of its engine, in classBegin).
    explicit ArtifactPanelSessionGuard(AppServices& services, QObject* parent = nullptr);
    ~ArtifactPanelSessionGuard() override;

    void classBegin() override;
    void componentComplete() override {}

    QObject* panel() const;
    void setPanel(QObject* panel);

    // Conversation surfaces and artifact editors keep the panel's conversation.
    static bool keepsConversation(const QString& path);

Q_SIGNALS:
    void panelChanged();

private:
    void attach(AppServices* services);
    void onAuthChanged();
    void onTeamChanged();
    void onRouteChanged();
    void followRouter();
    void followTeam();
    void closePanel();
    void restoreScope();

    AppServices* m_services = nullptr;
    QPointer<AbstractArtifactPanel> m_panel;
    bool m_loggedIn = false;
    QPointer<Router> m_router;
    QMetaObject::Connection m_routerConnection;
    QPointer<TeamContextViewModel> m_team;
    QMetaObject::Connection m_teamConnection;
    std::optional<QString> m_leaderId;
};
