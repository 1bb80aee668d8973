#include "routing/permission_utils.h"

#include "models/team_member_permissions.h"
#include "app/app_services.h"
#include "app/toast_queue.h"
#include "routing/role_based_navigation.h"
#include "services/team_context_access.h"
#include "utils/log_categories.h"

#include <QHash>
#include <QTimer>
#include <QUrl>

#include <array>
#include <utility>

const QStringList& PermissionUtils::permissionKeys()
{
    static const QStringList keys = [] {
        QStringList all;
        for (const char* key : TeamMemberPermissions::keys()) all << QString::fromLatin1(key);
        return all;
    }();
    return keys;
}

const QStringList& PermissionUtils::countedPermissions()
{
    static const QStringList keys{
        "content_management", "content_approval", "team_management", "team_view", "task_management", "task_view",
        "calendar_management", "calendar_view", "analytics_export", "analytics_view", "social_media_management",
        "social_media_view", "notes_management", "files_management", "goals_management", "goals_view",
    };
    return keys;
}

bool PermissionUtils::hasPermission(const TeamContextAccess* team, const QString& key)
{
    qCDebug(lcRouter).noquote() << "[PermissionUtils] hasPermission(" + key + "): teamContext="
                              + (team ? QStringLiteral("TeamContext") : QStringLiteral("null"))
                              + ", currentTeam=" + (team && team->hasCurrentTeam() ? team->currentLeaderName()
                                                                                    : QStringLiteral("null"));
    if (!team || !team->hasCurrentTeam()) {
        qCDebug(lcRouter).noquote() << "[PermissionUtils] No team context, returning true";
        return true;
    }
    // An unknown key is never granted.
    const bool granted = permissionKeys().contains(key) && team->hasPermission(key);
    qCDebug(lcRouter).noquote() << "[PermissionUtils] teamContext.hasPermission(" + key + ") = "
                              + (granted ? QStringLiteral("true") : QStringLiteral("false"));
    const QStringList available = team->grantedPermissions();
    qCDebug(lcRouter).noquote() << "[PermissionUtils] Available permissions: "
                              + (available.isEmpty() ? QStringLiteral("null") : available.join(QStringLiteral(", ")));
    return granted;
}

bool PermissionUtils::isTeamMember(const TeamContextAccess* team) { return team && team->hasCurrentTeam(); }

std::optional<QString> PermissionUtils::getRequiredPermission(const QString& route)
{
    static const std::array<std::pair<const char*, const char*>, 23> table{{
        {"/tasks", "task_view"},
        {"/calendar", "calendar_view"},
        {"/analytics", "analytics_access"},
        {"/audit", "analytics_access"},
        {"/team", "team_view"},
        {"/notes", "notes_management"},
        {"/contacts", "contacts_view"},
        {"/content", "content_management"},
        {"/updates", "social_media_view"},
        {"/digests", "content_management"},
        {"/digest", "content_management"},
        {"/decisions", "mandates_view"},
        {"/documents", "files_management"},
        {"/conversation", "ai_chat"},
        {"/chat", "ai_chat"},
        {"/my-leaders", "leader_support_view"},
        {"/goals", "goals_view"},
        {"/profile/brand-kit", "brand_kit_view"},
        {"/profile/what-i-make", "skill_usage"},
        {"/configurations/whatsapp-templates", "messaging_view"},
        {"/configurations/email-templates", "messaging_view"},
        {"/configurations/sms-templates", "messaging_view"},
        {"/configurations/voice-templates", "messaging_view"},
    }};
    const int q = route.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? route : route.left(q);
    for (const auto& [prefix, key] : table) {
        if (path == QLatin1String(prefix)) return QString::fromLatin1(key);
    }
    for (const auto& [prefix, key] : table) {
        if (path.startsWith(QLatin1String(prefix))) return QString::fromLatin1(key);
    }
    return std::nullopt;
}

namespace {
// "/team/member/<id>/edit": the member's page it refuses to, else none.
std::optional<QString> memberPageOfEdit(const QString& route)
{
    const int q = route.indexOf(QLatin1Char('?'));
    const QStringList parts = (q < 0 ? route : route.left(q)).split(QLatin1Char('/'));
    // "", "team", "member", id, "edit"
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != QLatin1String("team") || parts[2] != QLatin1String("member")
        || parts[3].isEmpty() || parts[4] != QLatin1String("edit"))
        return std::nullopt;
    return QStringLiteral("/team/member/") + QString::fromUtf8(QUrl::toPercentEncoding(parts[3]));
}
} // namespace

std::optional<QString> PermissionUtils::checkRoutePermission(AppServices& root, const QString& route)
{
    const TeamContextAccess* team = root.teamContext();
    if (!isTeamMember(team)) return std::nullopt;
    const QPointer<ToastQueue> toasts(&root.toasts());
    // Editing a member (role, permissions, removal) needs the right to manage the team; a
    // refusal goes back to the member's page.
    if (const std::optional<QString> memberPage = memberPageOfEdit(route)) {
        const QString manage = QStringLiteral("team_management");
        if (!hasPermission(team, manage)) {
            QTimer::singleShot(0, [manage, toasts] {
                if (toasts) showPermissionDeniedToast(*toasts, manage);
            });
            return memberPage;
        }
    }
    // A route key that names no permission is checked as a key of its own, so a guard always
    // refuses what the active team does not grant.
    const QString key = getRequiredPermission(route).value_or(route);
    if (hasPermission(team, key)) return std::nullopt;
    QTimer::singleShot(0, [key, toasts] {
        if (toasts) showPermissionDeniedToast(*toasts, key);
    });
    return RoleBasedNavigation::getHomeRouteSync(root);
}

void PermissionUtils::showPermissionDeniedToast(ToastQueue& toasts, const QString& key)
{
    toasts.show(QStringLiteral("Access denied"),
                QStringLiteral("You don't have permission to access ") + getPermissionDisplayName(key).toLower(),
                ToastVariant::warning, {}, 3000);
}

QString PermissionUtils::getPermissionDisplayName(const QString& key)
{
    static const QHash<QString, QString> names{
        {"content_management", "Content Management"},
        {"content_approval", "Content Approval"},
        {"team_management", "Team Management"},
        {"team_view", "View Team"},
        {"task_management", "Task Management"},
        {"task_view", "View Tasks"},
        {"calendar_management", "Calendar Management"},
        {"calendar_view", "View Calendar"},
        {"analytics_view", "View Analytics"},
        {"analytics_access", "View Analytics"},
        {"analytics_export", "Export Analytics"},
        {"social_media_management", "Social Media Management"},
        {"social_media_view", "View Social Media"},
        {"notes_management", "Manage Notes"},
        {"files_management", "Manage Files"},
        {"leader_support_view", "View Leaders"},
        {"leader_support_manage", "Manage Leader Support"},
        {"goals_management", "Manage Goals"},
        {"goals_view", "View Goals"},
    };
    return names.value(key, key);
}

QString PermissionUtils::getRoleDisplayName(const QString& role)
{
    const QString upper = role.toUpper();
    if (upper == QLatin1String("ADMIN")) return QStringLiteral("Administrator");
    if (upper == QLatin1String("MEMBER")) return QStringLiteral("Team Member");
    if (upper == QLatin1String("VIEWER")) return QStringLiteral("Viewer");
    return role;
}

int PermissionUtils::countEnabledPermissions(const QStringList& granted)
{
    int n = 0;
    for (const QString& key : countedPermissions()) {
        if (granted.contains(key)) ++n;
    }
    return n;
}

int PermissionUtils::countEnabledPermissions(const TeamMemberPermissions& permissions)
{
    return countEnabledPermissions(permissions.grantedKeys());
}
