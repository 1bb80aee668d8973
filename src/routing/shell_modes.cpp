/*
 * Maps each shell mode to its name and route prefixes, and a route path back to its mode. The name
 * and prefix tables are indexed by the enum's integer value, so their rows must keep the order of
 * ShellMode and shellModeCount must match it.
 */
#include "routing/shell_modes.h"

#include <array>

QString shellModeName(ShellMode mode)
{
    static const std::array<const char*, shellModeCount> names{"dashboard", "conversation", "setup",
                                                               "commandCenter", "settings", "scope"};
    return QString::fromLatin1(names[static_cast<int>(mode)]);
}

QString shellModeText(ShellMode mode) { return QStringLiteral("ShellMode.") + shellModeName(mode); }

const QStringList& ShellModes::prefixes(ShellMode mode)
{
    static const std::array<QStringList, shellModeCount> table{
        QStringList{"/dashboard"},
        QStringList{"/unified-home", "/conversation", "/chat", "/chat-home", "/team-member-home", "/supporter-home",
                    "/speech"},
        QStringList{"/profile", "/onboarding", "/decisions", "/goals", "/strategies", "/input-streams", "/subjects",
                    "/routines", "/sequences", "/projects", "/settings/accounts", "/configurations"},
        QStringList{"/ccc", "/office", "/tasks", "/team", "/calendar", "/content", "/analytics", "/audit",
                    "/mentions", "/automation", "/notes", "/documents", "/digests", "/digest", "/notifications",
                    "/pending-action", "/broadcast", "/your-activity", "/associates", "/my-leaders", "/my-supporters",
                    "/contacts", "/contact-lists", "/pipeline", "/messaging", "/updates", "/ostrel-card", "/reports"},
        QStringList{"/settings", "/delete-account"},
        QStringList{"/scope"},
    };
    return table[static_cast<int>(mode)];
}

std::optional<ShellMode> ShellModes::modeForPath(const QString& path)
{
    // The order decides where prefixes overlap: "/settings/accounts/3" is setup, because that mode
    // is tried before settings, while "/settings/x" falls through to settings.
    for (int m = 0; m < shellModeCount; ++m) {
        const auto mode = static_cast<ShellMode>(m);
        for (const QString& prefix : prefixes(mode)) {
            // The equality test comes first, so a path that reaches at() is longer than the prefix
            // and the index is in range. The "/" keeps "/team-member-home" from matching "/team".
            if (path == prefix || (path.startsWith(prefix) && path.at(prefix.size()) == QLatin1Char('/'))) return mode;
        }
    }
    return std::nullopt;
}
