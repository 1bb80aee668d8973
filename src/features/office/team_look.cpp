/*
 * Maps a member's role, status and name to the tones and short texts the pages show, with no state
 * and no required order of calls.
 */
#include "features/office/team_look.h"

TeamTone::Value team_look::roleTone(const QString& role)
{
    if (role == QLatin1String("ADMIN")) return TeamTone::Info;
    if (role == QLatin1String("MEMBER")) return TeamTone::Accent;
    if (role == QLatin1String("VIEWER")) return TeamTone::Success;
    // An empty role, like "admin" in small letters, ends up here.
    return TeamTone::Secondary;
}

QString team_look::initial(const QString& name)
{
    if (name.isEmpty()) return QStringLiteral("?");
    // A letter outside the basic plane is two code units; keep it whole.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString team_look::statusTag(const QString& status) { return status.toUpper(); }

TeamTone::Value team_look::statusTone(const QString& status)
{
    return status == QLatin1String("ACTIVE") ? TeamTone::Success : TeamTone::Secondary;
}
