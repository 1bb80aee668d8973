#pragma once

#include "models/session_context.h"
#include "services/team_context_access.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

class AuthService;
class PreferenceStore;

// Whom the user works for: the own (personal) workspace, or the team of a leader the user is
// a member of. The choice is kept in the preference "lastLeaderId", on which the delegation
// headers of every later request depend. The application root makes one and registers it as
// the team context that routing and permission checks read.
class TeamContextViewModel : public QObject, public TeamContextAccess {
    Q_OBJECT
public:
    // Over the root's preference store (where "lastLeaderId" lives) and sign-in service (whose
    // session context the restore and the workspace flags read).
    TeamContextViewModel(PreferenceStore& preferences, const AuthService& auth, QObject* parent = nullptr);

    // The three current fields change together: all present (a team) or all absent (personal).
    const std::optional<QString>& currentLeaderId() const { return m_currentLeaderId; }
    const std::optional<SessionTeamMembership>& currentTeam() const { return m_currentTeam; }
    const TeamMemberPermissions* currentPermissions() const { return m_currentTeam ? &m_currentTeam->permissions : nullptr; }
    // The teams to switch between: absent until first set, never cleared once set.
    const std::optional<QList<SessionTeamMembership>>& teamMemberships() const { return m_teamMemberships; }

    // Makes the membership current and remembers its leader; a failing preference write passes
    // on after the fields changed, without a change notification.
    QCoro::Task<void> setCurrentTeam(QString leaderId, SessionTeamMembership membership) override;
    void setAvailableTeams(QList<SessionTeamMembership> teams) override;
    // Back to the own workspace: clears the current team and forgets "lastLeaderId" (the
    // teams to switch between stay). It does not navigate; the team switch does.
    QCoro::Task<void> clearAndNavigateToPersonal();
    std::optional<QString> lastLeaderId() const override;
    // Brings back the team saved under "lastLeaderId" when the session context the sign-in
    // service holds still has a membership of that leader, after taking the session's
    // memberships as the teams to switch between. A saved id with no membership list at all is
    // kept; one the list does not hold is forgotten. Does nothing (and does not notify) while
    // a team is current or a restore runs; otherwise notifies once, also when nothing came back.
    QCoro::Task<void> restoreFromStorage();
    // The same over a session context the caller holds (the phone home, which holds the one
    // the sign-in service fetched for it).
    QCoro::Task<void> restoreFromStorage(std::optional<SessionContext> session);
    bool isRestoring() const { return m_restoring; }

    bool hasCurrentTeam() const override { return m_currentTeam.has_value(); }
    QString currentLeaderName() const override { return m_currentTeam ? m_currentTeam->leaderName : QString(); }
    // False without a current team; otherwise the current permissions' answer.
    bool hasPermission(const QString& key) const override;
    QStringList grantedPermissions() const override;
    // With a current team its leader's demo flag, else the signed-in session's; never fetches.
    bool isActiveWorkspaceDemo() const override;
    // With a current team its leader's persona layout (may be none), else the signed-in
    // session's; none without a session context.
    std::optional<QString> activePersonaLayoutId() const;

Q_SIGNALS:
    void changed();

private:
    PreferenceStore& m_preferences;
    const AuthService& m_auth;
    std::optional<QString> m_currentLeaderId;
    std::optional<SessionTeamMembership> m_currentTeam;
    std::optional<QList<SessionTeamMembership>> m_teamMemberships;
    bool m_restoring = false;
};
