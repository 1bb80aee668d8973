#pragma once

#include "models/session_context.h"
#include "models/subject.h"

#include <memory>
#include <optional>
#include <stdexcept>

// The session facts, permissions and scope that a home page puts above its content for the
// widget filter to read.
struct HomeContextBridge {
    bool hasOwnWorkspace = false;
    bool hasTeamMemberships = false;
    std::optional<SessionTeamMembership> currentTeam;
    std::optional<QList<SessionTeamMembership>> teamMemberships;
    // Shared so that dependents can tell a new permissions object from the one they saw.
    std::shared_ptr<const TeamMemberPermissions> permissions;
    std::optional<Subject> currentSubject;

    static HomeContextBridge make(const SessionContext& session, std::optional<SessionTeamMembership> currentTeam,
                                  std::optional<Subject> currentSubject);

    // While a team is active its permissions decide, even for a user who also has an own
    // workspace: acting for a leader must not borrow the rights of the user's own workspace.
    bool hasPermission(const QString& key) const;

    // Whether dependents must rebuild: any of the facts changed, or the permissions are another
    // object (even with equal contents).
    bool updateShouldNotify(const HomeContextBridge& old) const;

    // The nearest bridge, or a failure naming the missing wrapper.
    static const HomeContextBridge& of(const HomeContextBridge* nearest);
};
