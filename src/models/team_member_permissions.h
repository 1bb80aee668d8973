#pragma once

#include "utils/json_fwd.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What a leader lets one team member do: one optional flag per permission key. An absent flag
// is not granted; an unknown key is never granted.
class TeamMemberPermissions {
public:
    static constexpr std::size_t keyCount = 61;

    // Every permission key, snake_case, in their fixed order.
    static const std::array<const char*, keyCount>& keys();
    static bool isKnownKey(const QString& key);

    // Reads each flag from its snake_case key, or from its camelCase form when the snake_case
    // key is absent. A present value that is not a bool throws json::TypeError.
    static TeamMemberPermissions fromJson(const Json& json);
    // All keys in snake_case, null for an absent flag.
    Json toJson() const;

    bool hasPermission(const QString& key) const;
    std::optional<bool> flag(const QString& key) const;
    void setFlag(const QString& key, std::optional<bool> value);
    // The keys whose flag is set to true, in key order.
    QStringList grantedKeys() const;

    bool operator==(const TeamMemberPermissions&) const = default;

private:
    static int indexOf(const QString& key);
    std::array<std::optional<bool>, keyCount> m_flags{};
};
