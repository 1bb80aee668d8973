/*
 * Checks for a missing team first, then compares the remembered leader's id with the user's before
 * giving the name.
 */
#include "services/team_context_access.h"

QString TeamContextAccess::actingForLeaderName(const TeamContextAccess* team, const std::optional<QString>& userId)
{
    if (!team || !team->hasCurrentTeam() || !userId) return {};
    const std::optional<QString> leader = team->lastLeaderId();
    if (!leader || *leader == *userId) return {};
    return team->currentLeaderName();
}
