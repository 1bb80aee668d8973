#pragma once

// A team whose membership grants nothing: the user may look at the rules, not edit them.

#include "services/team_context_access.h"

#include <QCoroTask>

struct ReadOnlyTeam : TeamContextAccess {
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Ola"); }
    bool hasPermission(const QString&) const override { return false; }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};
