#include "services/team_context_access.h"

namespace {
TeamContextAccess* g_current = nullptr;
}

TeamContextAccess* TeamContextAccess::current() { return g_current; }

void TeamContextAccess::setCurrent(TeamContextAccess* context) { g_current = context; }

QString TeamContextAccess::actingForLeaderName(const TeamContextAccess* team, const std::optional<QString>& userId)
{
    if (!team || !team->hasCurrentTeam() || !userId) return {};
    const std::optional<QString> leader = team->lastLeaderId();
    if (!leader || *leader == *userId) return {};
    return team->currentLeaderName();
}
