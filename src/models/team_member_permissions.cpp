/*
 * Holds a team member's permissions as three-state flags: granted, refused or not given. The key
 * list fixes each flag's position, and reading, writing and lookups go through it, so a key and
 * its flag share one index. Unknown keys are tolerated: lookups give none and writes are ignored.
 */
#include "models/team_member_permissions.h"

#include "utils/json_read.h"

// The position of a key is its index in m_flags. The list must hold exactly keyCount entries: too
// many do not compile, while too few leave null pointers at the end that the loops would use as
// texts.
const std::array<const char*, TeamMemberPermissions::keyCount>& TeamMemberPermissions::keys()
{
    static const std::array<const char*, keyCount> list{
        "ai_chat", "content_management", "content_approval", "team_management", "team_view",
        "task_management", "task_view", "calendar_management", "calendar_view", "analytics_access",
        "analytics_export", "analytics_view", "social_media_management", "social_media_view",
        "social_media_accounts_management", "notes_management", "notes_view", "files_management",
        "files_view", "supporters_management", "supporters_view", "contacts_management", "contacts_view",
        "contact_lists_management", "contact_lists_view", "mandates_management", "mandates_view",
        "goals_management", "goals_view", "competitors_management", "competitors_view", "profile_view",
        "profile_manage", "research_management", "research_view", "prompts_management", "prompts_view",
        "digest_view", "messaging_view", "messaging_management", "reviews_view", "reviews_manage",
        "strategies_view", "strategies_management", "subjects_view", "subjects_management", "ads_view",
        "ads_management", "engagement_view", "engagement_management", "playbook_view",
        "playbook_management", "memory_view", "memory_management", "leaders_view", "leader_support_view",
        "leader_support_manage", "brand_kit_view", "brand_kit_management", "skill_usage",
        "skill_management",
    };
    return list;
}

// An exact, case-sensitive search: "content_management" gives 1, while its camelCase form gives
// -1.
int TeamMemberPermissions::indexOf(const QString& key)
{
    const auto& list = keys();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (key == QLatin1String(list[i])) return static_cast<int>(i);
    }
    return -1;
}

bool TeamMemberPermissions::isKnownKey(const QString& key) { return indexOf(key) >= 0; }

TeamMemberPermissions TeamMemberPermissions::fromJson(const Json& json)
{
    TeamMemberPermissions result;
    // Anything but an object gives a result with no flags read, rather than an error.
    if (!json.is_object()) return result;
    const auto& list = keys();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The snake_case key the server writes, else its camelCase form.
        std::optional<bool> value = json::exact::optBool(json, list[i]);
        // The second form is tried only when the first gives no value. A refusal counts as a
        // value, so "ai_chat" false wins over "aiChat" true.
        if (!value) value = json::exact::optBool(json, json::camelCase(list[i]));
        if (value) result.m_flags[i] = value;
    }
    return result;
}

// Writes each known key in its snake_case form, with null for a flag not given, so refused and not
// given stay distinct.
Json TeamMemberPermissions::toJson() const
{
    Json out = Json::object();
    const auto& list = keys();
    for (std::size_t i = 0; i < list.size(); ++i) {
        out[list[i]] = m_flags[i] ? Json(*m_flags[i]) : Json(nullptr);
    }
    return out;
}

// None means either an unknown key or a flag not given; isKnownKey tells the two apart.
std::optional<bool> TeamMemberPermissions::flag(const QString& key) const
{
    const int index = indexOf(key);
    if (index < 0) return std::nullopt;
    return m_flags[static_cast<std::size_t>(index)];
}

// A missing or unknown permission counts as refused, so only an explicit true grants.
bool TeamMemberPermissions::hasPermission(const QString& key) const { return flag(key).value_or(false); }

void TeamMemberPermissions::setFlag(const QString& key, std::optional<bool> value)
{
    const int index = indexOf(key);
    // An unknown key changes nothing and is not reported. Passing none puts a known flag back to
    // not given.
    if (index >= 0) m_flags[static_cast<std::size_t>(index)] = value;
}

QStringList TeamMemberPermissions::grantedKeys() const
{
    QStringList out;
    const auto& list = keys();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Only flags set to true are listed, in the order of keys() whatever order they were set
        // in.
        if (m_flags[i].value_or(false)) out.append(QLatin1String(list[i]));
    }
    return out;
}
