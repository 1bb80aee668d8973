/*
 * Reads a team member strictly from JSON, writes it back, and compares two members through their
 * written form. A read either returns a complete member or throws, so no half-filled record
 * reaches the caller.
 */
#include "models/team_member.h"

#include "utils/json.h"
#include "utils/json_read.h"

using namespace json::exact;

namespace {
// A plain QDateTime converts to a filled optional, so createdAt and updatedAt use this helper too
// and are written as text, not null.
Json teamMemberTime(const std::optional<QDateTime>& v) { return v ? Json(json::isoString(*v).toStdString()) : Json(nullptr); }
} // namespace

TeamMember TeamMember::fromJson(const Json& json, const QDateTime& now)
{
    if (!json.is_object()) throw json::TypeError("team member: expected an object");
    TeamMember m;
    m.id = text(json, "id");
    m.userId = text(json, "userId");
    m.name = text(json, "name");
    m.email = text(json, "email");
    m.phone = optText(json, "phone");
    m.avatar = optText(json, "avatar");
    m.introduction = optText(json, "introduction");
    if (const Json* links = optObject(json, "smLinks")) m.smLinks = *links;
    if (const Json* languages = optList(json, "languages")) m.languages = *languages;
    // Passing the field's current value as the fallback keeps the default in the struct alone;
    // role and status do the same.
    m.onboardingStatus = text(json, "onboardingStatus", m.onboardingStatus);
    m.twitterId = optText(json, "twitterId");
    m.role = text(json, "role", m.role);
    m.isPrimary = optBool(json, "isPrimary").value_or(false);
    m.joinedAt = optIsoTime(json, "joinedAt");
    m.status = text(json, "status", m.status);
    // Only a missing time becomes now; joinedAt has no such fallback and stays absent.
    m.createdAt = optIsoTime(json, "createdAt").value_or(now);
    m.updatedAt = optIsoTime(json, "updatedAt").value_or(now);
    return m;
}

Json TeamMember::toJson() const
{
    return Json{
        {"id", id.toStdString()},
        {"userId", userId.toStdString()},
        {"name", name.toStdString()},
        {"email", email.toStdString()},
        {"phone", json::textOrNull(phone)},
        {"avatar", json::textOrNull(avatar)},
        {"introduction", json::textOrNull(introduction)},
        {"smLinks", smLinks ? *smLinks : Json(nullptr)},
        {"languages", languages ? *languages : Json(nullptr)},
        {"onboardingStatus", onboardingStatus.toStdString()},
        {"twitterId", json::textOrNull(twitterId)},
        {"role", role.toStdString()},
        {"isPrimary", isPrimary},
        {"joinedAt", teamMemberTime(joinedAt)},
        {"status", status.toStdString()},
        {"createdAt", teamMemberTime(createdAt)},
        {"updatedAt", teamMemberTime(updatedAt)},
    };
}

// Equality covers just what toJson writes: a new field left out there would be ignored here too.
// Times are equal when their ISO texts are.
bool TeamMember::operator==(const TeamMember& other) const { return toJson() == other.toJson(); }
