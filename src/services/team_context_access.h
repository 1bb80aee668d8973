#pragma once

#include "models/session_context.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

// What routing and permission checks read of the team context (the active membership and its
// permission flags). The team context of the application root registers itself here; while
// none is registered there is no active team, so nothing is restricted.
class TeamContextAccess {
public:
    virtual ~TeamContextAccess() = default;
    virtual bool hasCurrentTeam() const = 0;
    virtual QString currentLeaderName() const = 0;
    // True only when the active membership's flag for the key is set.
    virtual bool hasPermission(const QString& key) const = 0;
    // The keys granted by the active membership.
    virtual QStringList grantedPermissions() const { return {}; }
    virtual bool isActiveWorkspaceDemo() const { return false; }

    // What sign-in writes: the remembered last leader, the current team and the teams to
    // choose from.
    virtual std::optional<QString> lastLeaderId() const { return std::nullopt; }
    virtual QCoro::Task<void> setCurrentTeam(QString leaderId, SessionTeamMembership membership) = 0;
    virtual void setAvailableTeams(QList<SessionTeamMembership> teams) = 0;

    // The active team's leader name when the user works for someone else: empty without an
    // active team, without a user or a remembered leader, and when the leader is the user.
    static QString actingForLeaderName(const TeamContextAccess* team, const std::optional<QString>& userId);
};
