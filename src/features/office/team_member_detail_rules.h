#pragma once

// What the member page shows of the member-details reply: pure functions over the reply's map,
// so each rule is tested without a page.

#include "features/office/team_look.h"
#include "utils/json.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

// One permission tile: granted (true) or not (false).
struct TeamPermissionTile {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool granted MEMBER granted CONSTANT)
public:
    QString key;
    QString label;
    bool granted = false;
    bool operator==(const TeamPermissionTile&) const = default;
};

// One area of the permissions section with its tiles in the reply's order.
struct TeamPermissionArea {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QVariantList tiles READ tileList CONSTANT)
public:
    QString name;
    QList<TeamPermissionTile> tiles;
    QVariantList tileList() const;
    bool operator==(const TeamPermissionArea&) const = default;
};

// One card of the task summary.
struct TeamTaskCount {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(int tone MEMBER tone CONSTANT)
public:
    QString label;
    QString count;
    int tone = TeamTone::Primary;
};

namespace team_detail {
// The area a permission key is shown under; "Other" for a key outside the table.
QString areaOf(const QString& key);
// The entries whose value is exactly true or false, grouped by area: areas in the order of
// their first key in the map, entries in the map's order. A value that is no map is an empty
// map; none for an absent "permissions" or nothing kept.
QList<TeamPermissionArea> groupPermissions(const Json& details);
// "Total", "Not started", "Working on it", "Done" with the counts of "tasksByStatus" as text,
// "0" for a missing key or no map.
QList<TeamTaskCount> taskSummary(const Json& details);
// "Joined Mar 2025" from "joinedAt" in local time, empty when it does not parse.
QString joinedTag(const Json& details);
// A text value, or the fallback for an absent, null or non-text value.
QString text(const Json& details, const char* key, const QString& fallback = {});
// The snapshot's envelope: "id" the page's user id, then "name", "role", "status" and "email"
// when present and not null.
Json serialize(const QString& userId, const Json& details);
} // namespace team_detail

Q_DECLARE_METATYPE(TeamPermissionTile)
Q_DECLARE_METATYPE(TeamPermissionArea)
Q_DECLARE_METATYPE(TeamTaskCount)
