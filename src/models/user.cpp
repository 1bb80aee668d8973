/*
 * Reads a user profile from JSON, stopping with an exception at the first bad field, and writes it
 * back under the same twelve keys.
 */
#include "models/user.h"

#include "utils/json_read.h"

using namespace json::exact;

namespace {

// Keeps "false" and "not known" apart: only an absent value becomes null.
Json flag(const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); }
Json date(const std::optional<QDateTime>& v) { return v ? Json(json::isoString(*v).toStdString()) : Json(nullptr); }

} // namespace

User User::fromJson(const Json& json)
{
    // Checked first so that a list or a plain value is reported as such, not as a missing "id".
    if (!json.is_object()) throw json::TypeError("user: expected an object");
    User u;
    u.id = requiredText(json, "id");
    u.email = requiredText(json, "email");
    u.name = optText(json, "name");
    u.phone = optText(json, "phone");
    u.avatar = optText(json, "avatar");
    u.role = optText(json, "role");
    u.status = optText(json, "status");
    u.emailVerified = optBool(json, "emailVerified");
    u.phoneVerified = optBool(json, "phoneVerified");
    u.onboardingStatus = optText(json, "onboardingStatus");
    u.createdAt = optIsoTime(json, "createdAt");
    u.updatedAt = optIsoTime(json, "updatedAt");
    return u;
}

Json User::toJson() const
{
    // The list becomes a JSON object because each element is a pair that starts with a text. An
    // element of another shape would turn the whole result into an array.
    return Json{
        {"id", id.toStdString()},
        {"email", email.toStdString()},
        {"name", json::textOrNull(name)},
        {"phone", json::textOrNull(phone)},
        {"avatar", json::textOrNull(avatar)},
        {"role", json::textOrNull(role)},
        {"status", json::textOrNull(status)},
        {"emailVerified", flag(emailVerified)},
        {"phoneVerified", flag(phoneVerified)},
        {"onboardingStatus", json::textOrNull(onboardingStatus)},
        {"createdAt", date(createdAt)},
        {"updatedAt", date(updatedAt)},
    };
}
