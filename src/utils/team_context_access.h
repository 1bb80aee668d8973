#pragma once

#include <QString>
#include <QStringList>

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

    static TeamContextAccess* current();
    static void setCurrent(TeamContextAccess* context); // nullptr: none
};
