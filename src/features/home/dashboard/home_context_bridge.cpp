/*
 * Gathers session, team and subject into one value and answers permission questions from it.
 * make() fills the fields together, so permissions is set exactly when a current team was given,
 * and hasPermission() and updateShouldNotify() build on that pairing.
 */
#include "features/home/dashboard/home_context_bridge.h"

HomeContextBridge HomeContextBridge::make(const SessionContext& session,
                                          std::optional<SessionTeamMembership> currentTeam,
                                          std::optional<Subject> currentSubject)
{
    HomeContextBridge bridge;
    bridge.hasOwnWorkspace = session.hasOwnWorkspace;
    // A missing membership list and an empty one both count as having none.
    bridge.hasTeamMemberships = session.teamMemberships && !session.teamMemberships->isEmpty();
    bridge.teamMemberships = session.teamMemberships;
    // The permissions are copied out before the team is moved from on the next line. Each call
    // allocates a new object, so with an active team two bridges made separately always differ for
    // updateShouldNotify().
    if (currentTeam) bridge.permissions = std::make_shared<const TeamMemberPermissions>(currentTeam->permissions);
    bridge.currentTeam = std::move(currentTeam);
    bridge.currentSubject = std::move(currentSubject);
    return bridge;
}

bool HomeContextBridge::hasPermission(const QString& key) const
{
    // A key the team lacks is refused here without falling through to the workspace rule.
    if (currentTeam) return permissions && permissions->hasPermission(key);
    return hasOwnWorkspace;
}

bool HomeContextBridge::updateShouldNotify(const HomeContextBridge& old) const
{
    const auto leader = [](const HomeContextBridge& b) {
        return b.currentTeam ? std::optional<QString>(b.currentTeam->leaderId) : std::nullopt;
    };
    const auto subject = [](const HomeContextBridge& b) {
        return b.currentSubject ? std::optional<QString>(b.currentSubject->id) : std::nullopt;
    };
    // Team and subject are compared by id, with absence as a value of its own, so gaining or
    // losing one counts as a change. Permissions are compared by pointer.
    return hasOwnWorkspace != old.hasOwnWorkspace || hasTeamMemberships != old.hasTeamMemberships
        || leader(*this) != leader(old) || permissions != old.permissions || subject(*this) != subject(old);
}

const HomeContextBridge& HomeContextBridge::of(const HomeContextBridge* nearest)
{
    if (!nearest)
        throw std::logic_error("HomeContextBridge.of() called with a context that does not contain a "
                               "HomeContextBridge.\nMake sure to wrap your widget tree with HomeContextBridge.");
    return *nearest;
}
