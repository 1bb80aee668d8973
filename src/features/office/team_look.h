#pragma once

// How the team pages show a member: the role's tone (compared exactly, case included), the
// avatar's initial, the status tag and its tone. Pure rules the team page, the member page and
// the tests share.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace TeamTone {
Q_NAMESPACE
QML_ELEMENT
// The colour a team view gives a tag, a count or an avatar ring.
enum Value { Primary, Info, Accent, Success, Warning, Secondary, Neutral };
Q_ENUM_NS(Value)
} // namespace TeamTone

namespace team_look {
// "ADMIN" info, "MEMBER" the brand accent, "VIEWER" success, any other word the secondary text.
TeamTone::Value roleTone(const QString& role);
// The first letter of the name in capitals; "?" for an empty name.
QString initial(const QString& name);
// The status upper-cased for its tag.
QString statusTag(const QString& status);
// Success only for exactly "ACTIVE" ("active" reads as secondary).
TeamTone::Value statusTone(const QString& status);
} // namespace team_look
