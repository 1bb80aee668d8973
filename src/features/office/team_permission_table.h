#pragma once

// The member editor's permission rules: the nine groups of switches with their 55 keys and
// labels, the 24 manage-to-view pairs (turning on the first turns on the second, turning off the
// second turns off the first), the three role presets and the role words. One table, checked
// against the membership's flags by the tests.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace team_permissions {

struct Row {
    QString key;
    QString label;
};
struct Group {
    QString title;
    QList<Row> rows;
};
// A key's stored value; keys outside the 55 are never held.
using Values = QHash<QString, bool>;

// The nine groups in display order.
const QList<Group>& groups();
// The 55 keys in table order.
const QStringList& knownKeys();
// manage key -> view key, 24 pairs.
const QList<QPair<QString, QString>>& manageToView();

// From a reply's "permissions" map: each known key true exactly when its value is true.
Values fromReply(const QHash<QString, bool>& exactlyTrue);
// Stores the value; on: the key's view twin on too; off: every manage key paired with it off.
void toggle(Values& values, const QString& key, bool on);
// The view key of a pair whose manage key is on: locked on by its twin.
bool isLocked(const Values& values, const QString& key);
int grantedCount(const Values& values);
// The keys a role's defaults turn on; none for a role without defaults.
std::optional<QStringList> presetOf(const QString& role);
// Every known key true exactly when the role's defaults list it; false (nothing changed) for a
// role without defaults.
bool applyPreset(Values& values, const QString& role);
// The 55 keys with their values, in table order: what the permissions PATCH sends.
QList<QPair<QString, bool>> inTableOrder(const Values& values);

// The avatar's initials of a name: the first letters of its first two words in capitals, "?"
// for a name without words.
QString initialsFor(const QString& name);

struct RoleWords {
    QString shownName;   // "Admin", or the word unchanged for another role
    QString menuLabel;   // empty for a role the menu does not offer
    QString description; // empty when none
    int chipTone = 0;    // an ElegantTone value
};
RoleWords roleWords(const QString& role);
// "ADMIN", "MEMBER", "VIEWER": the roles the menu offers.
const QStringList& offeredRoles();

} // namespace team_permissions
