#pragma once

#include "models/session_context.h"
#include "services/session_context_cache.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class PreferenceStore;

class AppNavigator;
class MenuCountsBus;
class TeamContextAccess;
class WidgetOrchestrator;

// The teams of the selector page, in the session's order.
class TeamSelectorModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its controller")
public:
    enum Role { LeaderNameRole = Qt::UserRole + 1, LeaderEmailRole, InitialRole, RoleNameRole, PermissionsLabelRole, PrimaryRole };
    using QAbstractListModel::QAbstractListModel;

    void setTeams(QList<SessionTeamMembership> teams);
    const QList<SessionTeamMembership>& teams() const { return m_teams; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SessionTeamMembership> m_teams;
};

// "Select Team" after sign-in, for a user who works only in others' teams. A pick is a change
// of workspace: what a switch clears is cleared, the team is made current (and remembered), and
// while the page is still shown the member home follows. Unlike a switch it shows no switching
// page and fetches no session.
class TeamSelectorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(TeamSelectorModel* teams READ teams CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY teamsChanged)
    Q_PROPERTY(bool selecting READ selecting NOTIFY selectingChanged)
public:
    // menuCounts: the badge counts fetched again for the team picked; cache: the store whose data
    // cache the pick clears; sessionCache: the cached session context the pick drops; dashboard: the root's dashboard orchestrator at the time of the pick,
    // whose module data it clears (none: no dashboard to clear).
    using DashboardSource = std::function<WidgetOrchestrator*()>;
    TeamSelectorController(TeamContextAccess* team, AppNavigator* navigator, MenuCountsBus& menuCounts,
                           std::shared_ptr<PreferenceStore> cache, SessionContextCache sessionCache, DashboardSource dashboard = {},
                           QObject* parent = nullptr);

    TeamSelectorModel* teams() { return &m_model; }
    bool empty() const { return m_model.rowCount() == 0; }
    bool selecting() const { return m_selecting; }

    // The session context the gate fetched (a SessionContext); its memberships are listed.
    Q_INVOKABLE void showSession(const QVariant& session);
    void setSession(const SessionContext& session);
    // Picks the team of the row; a second pick while one runs is ignored.
    Q_INVOKABLE void select(int row);

Q_SIGNALS:
    void teamsChanged();
    void selectingChanged();

private:
    TeamContextAccess* m_team;
    QPointer<AppNavigator> m_navigator;
    QPointer<MenuCountsBus> m_menuCounts;
    std::shared_ptr<PreferenceStore> m_cache;
    SessionContextCache m_sessionCache;
    DashboardSource m_dashboard;
    TeamSelectorModel m_model;
    bool m_selecting = false;
};
