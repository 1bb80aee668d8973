#include "models/session_context.h"

#include "utils/clock.h"

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected)
{
    throw json::TypeError(std::string("session context \"") + key + "\": expected " + expected);
}

QString text(const Json& obj, const char* key, const QString& fallback = {})
{
    const Json* v = json::findExact(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) wrongType(key, "a text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optText(const Json& obj, const char* key)
{
    if (!json::findExact(obj, key)) return std::nullopt;
    return text(obj, key);
}

bool flag(const Json& obj, const char* key)
{
    const Json* v = json::findExact(obj, key);
    if (!v) return false;
    if (!v->is_boolean()) wrongType(key, "a bool");
    return v->get<bool>();
}

const Json* objectAt(const Json& obj, const char* key)
{
    const Json* v = json::findExact(obj, key);
    if (v && !v->is_object()) wrongType(key, "an object");
    return v;
}

const Json* arrayAt(const Json& obj, const char* key)
{
    const Json* v = json::findExact(obj, key);
    if (v && !v->is_array()) wrongType(key, "an array");
    return v;
}

template<typename T>
QList<T> items(const Json& array, const char* key)
{
    QList<T> out;
    for (const Json& item : array) {
        if (!item.is_object()) wrongType(key, "an array of objects");
        out.append(T::fromJson(item));
    }
    return out;
}

Json optional(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

void requireObject(const Json& json, const char* what)
{
    if (!json.is_object()) throw json::TypeError(std::string(what) + ": expected an object");
}

} // namespace

OwnWorkspace OwnWorkspace::fromJson(const Json& json)
{
    requireObject(json, "ownWorkspace");
    return {flag(json, "onboardingComplete"), optText(json, "onboardingStep")};
}

Json OwnWorkspace::toJson() const
{
    return Json{{"onboardingComplete", onboardingComplete}, {"onboardingStep", optional(onboardingStep)}};
}

SupporterOf SupporterOf::fromJson(const Json& json)
{
    requireObject(json, "supporterOf");
    return {text(json, "operatorId")};
}

Json SupporterOf::toJson() const { return Json{{"operatorId", operatorId.toStdString()}}; }

SessionTeamMembership SessionTeamMembership::fromJson(const Json& json)
{
    requireObject(json, "teamMemberships");
    SessionTeamMembership m;
    m.leaderId = text(json, "leaderId");
    const QString operatorId = text(json, "operatorId");
    m.operatorId = operatorId.isEmpty() ? m.leaderId : operatorId;
    m.leaderName = text(json, "leaderName");
    m.leaderEmail = text(json, "leaderEmail");
    m.role = text(json, "role", QStringLiteral("MEMBER"));
    m.isPrimary = flag(json, "isPrimary");
    if (const Json* permissions = objectAt(json, "permissions")) m.permissions = TeamMemberPermissions::fromJson(*permissions);
    const std::optional<QString> joined = optText(json, "joinedAt");
    if (joined) {
        m.joinedAt = QDateTime::fromString(*joined, Qt::ISODateWithMs);
        if (!m.joinedAt.isValid()) m.joinedAt = QDateTime::fromString(*joined, Qt::ISODate);
    }
    // A missing or unreadable time must not cost the user the whole session.
    if (!m.joinedAt.isValid()) m.joinedAt = Clock::instance().now();
    m.leaderIsDemoAccount = flag(json, "leaderIsDemoAccount");
    m.leaderPersonaLayoutId = optText(json, "leaderPersonaLayoutId");
    return m;
}

Json SessionTeamMembership::toJson() const
{
    return Json{
        {"operatorId", operatorId.toStdString()},
        {"leaderId", leaderId.toStdString()},
        {"leaderName", leaderName.toStdString()},
        {"leaderEmail", leaderEmail.toStdString()},
        {"role", role.toStdString()},
        {"isPrimary", isPrimary},
        {"permissions", permissions.toJson()},
        {"joinedAt", json::isoString(joinedAt).toStdString()},
        {"leaderIsDemoAccount", leaderIsDemoAccount},
        {"leaderPersonaLayoutId", optional(leaderPersonaLayoutId)},
    };
}

AiConsentStatus AiConsentStatus::fromJson(const Json& json)
{
    AiConsentStatus s;
    if (!json.is_object()) return s;
    const Json* granted = json::findExact(json, "granted");
    s.granted = granted && granted->is_boolean() && granted->get<bool>();
    const Json* requiresValue = json::findExact(json, "requiresConsent");
    s.requiresConsent = requiresValue && requiresValue->is_boolean() ? requiresValue->get<bool>() : true;
    const Json* version = json::findExact(json, "version");
    if (version && version->is_number_integer()) s.version = version->get<qint64>();
    if (const Json* at = json::findExact(json, "grantedAt")) s.grantedAt = json::toText(*at);
    return s;
}

Json AiConsentStatus::toJson() const
{
    return Json{
        {"granted", granted},
        {"requiresConsent", requiresConsent},
        {"version", version ? Json(*version) : Json(nullptr)},
        {"grantedAt", optional(grantedAt)},
    };
}

SessionContext SessionContext::fromJson(const Json& json)
{
    requireObject(json, "session context");
    SessionContext c;
    c.userId = text(json, "userId");
    c.hasOwnWorkspace = flag(json, "hasOwnWorkspace");
    if (const Json* own = objectAt(json, "ownWorkspace")) c.ownWorkspace = OwnWorkspace::fromJson(*own);
    if (const Json* supporters = arrayAt(json, "supporterOf")) c.supporterOf = items<SupporterOf>(*supporters, "supporterOf");
    if (const Json* teams = arrayAt(json, "teamMemberships")) {
        c.teamMemberships = items<SessionTeamMembership>(*teams, "teamMemberships");
    }
    c.isDemoAccount = flag(json, "isDemoAccount");
    c.personaLayoutId = optText(json, "personaLayoutId");
    if (const Json* consent = json::findExact(json, "aiConsent"); consent && consent->is_object()) {
        c.aiConsent = AiConsentStatus::fromJson(*consent);
    }
    return c;
}

Json SessionContext::toJson() const
{
    Json supporters = Json::array();
    for (const auto& s : supporterOf) supporters.push_back(s.toJson());
    Json teams = nullptr;
    if (teamMemberships) {
        teams = Json::array();
        for (const auto& m : *teamMemberships) teams.push_back(m.toJson());
    }
    return Json{
        {"userId", userId.toStdString()},
        {"hasOwnWorkspace", hasOwnWorkspace},
        {"ownWorkspace", ownWorkspace ? ownWorkspace->toJson() : Json(nullptr)},
        {"supporterOf", supporters},
        {"teamMemberships", teams},
        {"isDemoAccount", isDemoAccount},
        {"personaLayoutId", optional(personaLayoutId)},
        {"aiConsent", aiConsent ? aiConsent->toJson() : Json(nullptr)},
    };
}

std::optional<SessionTeamMembership> SessionContext::membershipForLeader(const QString& leaderId) const
{
    if (!teamMemberships) return std::nullopt;
    for (const auto& m : *teamMemberships) {
        if (m.leaderId == leaderId) return m;
    }
    return std::nullopt;
}
