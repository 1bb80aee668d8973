#include "models/user.h"

namespace {

[[noreturn]] void fail(const char* key, const char* expected)
{
    throw json::TypeError(std::string("user \"") + key + "\": expected " + expected);
}

QString requiredText(const Json& obj, const char* key)
{
    const Json* v = json::findExact(obj, key);
    if (!v || !v->is_string()) fail(key, "a text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optText(const Json& obj, const char* key)
{
    const Json* v = json::findExact(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "a text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<bool> optFlag(const Json& obj, const char* key)
{
    const Json* v = json::findExact(obj, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) fail(key, "a bool");
    return v->get<bool>();
}

std::optional<QDateTime> optDate(const Json& obj, const char* key)
{
    const std::optional<QString> text = optText(obj, key);
    if (!text) return std::nullopt;
    QDateTime dt = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(*text, Qt::ISODate);
    if (!dt.isValid()) fail(key, "an ISO-8601 date-time");
    return dt;
}

Json text(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json flag(const std::optional<bool>& v) { return v ? Json(*v) : Json(nullptr); }
Json date(const std::optional<QDateTime>& v) { return v ? Json(json::isoString(*v).toStdString()) : Json(nullptr); }

} // namespace

User User::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("user: expected an object");
    User u;
    u.id = requiredText(json, "id");
    u.email = requiredText(json, "email");
    u.name = optText(json, "name");
    u.phone = optText(json, "phone");
    u.avatar = optText(json, "avatar");
    u.role = optText(json, "role");
    u.status = optText(json, "status");
    u.emailVerified = optFlag(json, "emailVerified");
    u.phoneVerified = optFlag(json, "phoneVerified");
    u.onboardingStatus = optText(json, "onboardingStatus");
    u.createdAt = optDate(json, "createdAt");
    u.updatedAt = optDate(json, "updatedAt");
    return u;
}

Json User::toJson() const
{
    return Json{
        {"id", id.toStdString()},
        {"email", email.toStdString()},
        {"name", text(name)},
        {"phone", text(phone)},
        {"avatar", text(avatar)},
        {"role", text(role)},
        {"status", text(status)},
        {"emailVerified", flag(emailVerified)},
        {"phoneVerified", flag(phoneVerified)},
        {"onboardingStatus", text(onboardingStatus)},
        {"createdAt", date(createdAt)},
        {"updatedAt", date(updatedAt)},
    };
}
