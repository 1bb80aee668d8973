#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class AppServices;
class TeamContextAccess;
class ToastQueue;
class TeamMemberPermissions;

// The one place that answers whether the active team grants a permission, which permission a
// route needs, and how permissions and roles are named to the user.
class PermissionUtils {
public:
    // The 61 permission keys a membership can grant.
    static const QStringList& permissionKeys();
    // The 16 keys the team cards count.
    static const QStringList& countedPermissions();

    // Whether the active team of the team context a caller was given (its root's) grants the
    // key; true when no team is active (own workspace, or no team context).
    static bool hasPermission(const TeamContextAccess* team, const QString& key);
    // Whether that team context has a current team.
    static bool isTeamMember(const TeamContextAccess* team);
    // Whether the root's active team lets its user open the route: none lets the navigation go
    // ahead; else the location to go to instead. A refusal shows the "Access denied" notice on
    // the root's toasts once the current frame has passed.
    static std::optional<QString> checkRoutePermission(AppServices& root, const QString& route);
    static std::optional<QString> getRequiredPermission(const QString& route);
    static QString getPermissionDisplayName(const QString& key);
    static QString getRoleDisplayName(const QString& role);
    // The number of counted keys among the granted ones.
    static int countEnabledPermissions(const QStringList& granted);
    static int countEnabledPermissions(const TeamMemberPermissions& permissions);

private:
    static void showPermissionDeniedToast(ToastQueue& toasts, const QString& key);
};
