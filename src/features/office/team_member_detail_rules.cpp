/*
 * Turns the raw member-details JSON into what the page shows: permission tiles grouped by area,
 * four task counts, plain texts and the joined tag, plus a small extract for the assistant. The
 * functions keep no state between calls, and a missing or wrongly typed container leads to an
 * empty result or a fallback.
 */
#include "features/office/team_member_detail_rules.h"

#include "models/task_visuals.h"
#include "routing/permission_utils.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>

QVariantList TeamPermissionArea::tileList() const
{
    QVariantList out;
    for (const TeamPermissionTile& t : tiles) out << QVariant::fromValue(t);
    return out;
}

QString team_detail::areaOf(const QString& key)
{
    // Whole keys are compared, not prefixes, so a new key reads "Other" until it has a row. The
    // size is part of the type: a row beyond 33 does not compile unless the number is raised, and
    // fewer rows would leave null pairs at the end.
    static const std::array<std::pair<const char*, const char*>, 33> areas{{
        {"content_management", "Content"}, {"content_approval", "Content"},
        {"team_management", "Team"}, {"team_view", "Team"},
        {"task_management", "Tasks"}, {"task_view", "Tasks"},
        {"calendar_management", "Calendar"}, {"calendar_view", "Calendar"},
        {"analytics_view", "Analytics"}, {"analytics_export", "Analytics"}, {"analytics_access", "Analytics"},
        {"social_media_management", "Social Media"}, {"social_media_view", "Social Media"},
        {"notes_management", "Notes & Files"}, {"notes_view", "Notes & Files"}, {"files_management", "Notes & Files"},
        {"files_view", "Notes & Files"},
        {"ai_chat", "AI"},
        {"contacts_management", "Contacts"}, {"contacts_view", "Contacts"}, {"contact_lists_view", "Contacts"},
        {"supporters_view", "Supporters"},
        {"digest_view", "Digests"},
        {"leaders_view", "Leaders"}, {"leader_support_view", "Leaders"}, {"leader_support_manage", "Leaders"},
        {"mandates_management", "Decisions"}, {"mandates_view", "Decisions"},
        {"prompts_management", "Prompts"}, {"prompts_view", "Prompts"},
        {"research_management", "Research"}, {"research_view", "Research"},
        {"messaging_view", "Messaging"},
    }};
    for (const auto& [k, area] : areas) {
        if (key == QLatin1String(k)) return QString::fromLatin1(area);
    }
    return QStringLiteral("Other");
}

QList<TeamPermissionArea> team_detail::groupPermissions(const Json& details)
{
    QList<TeamPermissionArea> out;
    const Json* permissions = details.is_object() ? json::findExact(details, "permissions") : nullptr;
    if (!permissions || !permissions->is_object()) return out;
    for (const auto& [key, value] : permissions->items()) {
        // A value that is neither true nor false makes no tile. A false one does get a tile, with
        // its flag off.
        if (!value.is_boolean()) continue;
        const QString k = QString::fromStdString(key);
        const QString area = areaOf(k);
        // Areas stand in the order of their first tile: the keys team_view, task_view,
        // team_management met in that order give Team with two tiles, then Tasks with one.
        auto it = std::find_if(out.begin(), out.end(), [&area](const TeamPermissionArea& a) { return a.name == area; });
        if (it == out.end()) {
            out.append(TeamPermissionArea{area, {}});
            // Appending may move the list's storage, so the iterator is taken anew.
            it = out.end() - 1;
        }
        it->tiles.append(TeamPermissionTile{k, PermissionUtils::getPermissionDisplayName(k), value.get<bool>()});
    }
    return out;
}

QList<TeamTaskCount> team_detail::taskSummary(const Json& details)
{
    const Json* counts = details.is_object() ? json::findExact(details, "tasksByStatus") : nullptr;
    // A missing block, a missing key and a null all read "0", so the page gets its four counts
    // even from an empty reply.
    const auto countOf = [counts](const char* key) -> QString {
        if (!counts || !counts->is_object()) return QStringLiteral("0");
        const Json* v = json::findExact(*counts, key);
        if (!v || v->is_null()) return QStringLiteral("0");
        return json::toText(*v);
    };
    // Each status has two spellings here: "IN_PROGRESS" picks the label, while "inProgress" is the
    // key in the reply.
    return {
        TeamTaskCount{QStringLiteral("Total"), countOf("total"), TeamTone::Primary},
        TeamTaskCount{task_visuals::formatTaskStatus(QStringLiteral("PENDING")), countOf("pending"), TeamTone::Warning},
        TeamTaskCount{task_visuals::formatTaskStatus(QStringLiteral("IN_PROGRESS")), countOf("inProgress"), TeamTone::Info},
        TeamTaskCount{task_visuals::formatTaskStatus(QStringLiteral("COMPLETED")), countOf("completed"), TeamTone::Success},
    };
}

QString team_detail::text(const Json& details, const char* key, const QString& fallback)
{
    const Json* v = details.is_object() ? json::findExact(details, key) : nullptr;
    // The fallback replaces a missing key or a value that is not a string. An empty string is
    // returned as it is, so an empty name does not become "Unknown".
    return v && v->is_string() ? QString::fromStdString(v->get<std::string>()) : fallback;
}

QString team_detail::joinedTag(const Json& details)
{
    const QString joined = text(details, "joinedAt");
    if (joined.isEmpty()) return {};
    const std::optional<QDateTime> at = json::parseIsoTime(joined);
    if (!at || !at->isValid()) return {};
    // The month is the one in local time: a moment late on 31 January in UTC reads as February in
    // a zone far enough east. The English locale keeps the month's name independent of the system
    // language.
    return QStringLiteral("Joined ") + QLocale(QLocale::English).toString(at->toLocalTime(), QStringLiteral("MMM yyyy"));
}

Json team_detail::serialize(const QString& userId, const Json& details)
{
    Json out = Json::object();
    out["id"] = userId.toStdString();
    // Besides the id, only these four fields are copied, each with its own JSON type; the phone
    // number, introduction and permissions are not passed on. Missing and null fields are left
    // out.
    for (const char* key : {"name", "role", "status", "email"}) {
        const Json* v = details.is_object() ? json::findExact(details, key) : nullptr;
        if (v && !v->is_null()) out[key] = *v;
    }
    return out;
}
