#pragma once

// A signed-in session of user "u1": with or without a workspace of its own, and a member of
// `teams` teams led by "L1", "L2", ... ("Leader 1", ...). The shape the team gate and the team
// switch decide on.

#include "models/session_context.h"

#include <QList>
#include <QString>

inline SessionContext sessionWithTeams(bool ownWorkspace, int teams)
{
    SessionContext s;
    s.userId = QStringLiteral("u1");
    s.hasOwnWorkspace = ownWorkspace;
    if (ownWorkspace) s.ownWorkspace = OwnWorkspace{true, std::nullopt};
    QList<SessionTeamMembership> memberships;
    for (int i = 0; i < teams; ++i) {
        SessionTeamMembership m;
        m.leaderId = QStringLiteral("L%1").arg(i + 1);
        m.leaderName = QStringLiteral("Leader %1").arg(i + 1);
        memberships << m;
    }
    if (teams > 0) s.teamMemberships = memberships;
    return s;
}
