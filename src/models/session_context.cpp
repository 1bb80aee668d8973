#include "models/session_context.h"

#include "utils/json_read.h"

using namespace json::exact;

namespace {

void requireObject(const Json& json, const char* what)
{
    if (!json.is_object()) throw json::TypeError(std::string(what) + ": expected an object");
}

} // namespace

OwnWorkspace OwnWorkspace::fromJson(const Json& json)
{
    requireObject(json, "ownWorkspace");
    return {optBool(json, "onboardingComplete").value_or(false), optText(json, "onboardingStep")};
}

Json OwnWorkspace::toJson() const
{
    return Json{{"onboardingComplete", onboardingComplete}, {"onboardingStep", json::textOrNull(onboardingStep)}};
}

SupporterOf SupporterOf::fromJson(const Json& json)
{
    requireObject(json, "supporterOf");
    return {text(json, "operatorId")};
}

Json SupporterOf::toJson() const { return Json{{"operatorId", operatorId.toStdString()}}; }

SessionTeamMembership SessionTeamMembership::fromJson(const Json& json, const QDateTime& now)
{
    requireObject(json, "teamMemberships");
    SessionTeamMembership m;
    m.leaderId = text(json, "leaderId");
    const QString operatorId = text(json, "operatorId");
    m.operatorId = operatorId.isEmpty() ? m.leaderId : operatorId;
    m.leaderName = text(json, "leaderName");
    m.leaderEmail = text(json, "leaderEmail");
    m.role = text(json, "role", QStringLiteral("MEMBER"));
    m.isPrimary = optBool(json, "isPrimary").value_or(false);
    if (const Json* permissions = optObject(json, "permissions")) m.permissions = TeamMemberPermissions::fromJson(*permissions);
    // A missing or unreadable time must not cost the user the whole session.
    m.joinedAt = isoTimeIfValid(json, "joinedAt").value_or(now);
    m.leaderIsDemoAccount = optBool(json, "leaderIsDemoAccount").value_or(false);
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
        {"leaderPersonaLayoutId", json::textOrNull(leaderPersonaLayoutId)},
    };
}

AiConsentStatus AiConsentStatus::fromJson(const Json& json)
{
    AiConsentStatus s;
    if (!json.is_object()) return s;
    s.granted = boolIf(json, "granted").value_or(false);
    s.requiresConsent = boolIf(json, "requiresConsent").value_or(true);
    s.version = integerIf(json, "version");
    s.grantedAt = optAsText(json, "grantedAt");
    return s;
}

Json AiConsentStatus::toJson() const
{
    return Json{
        {"granted", granted},
        {"requiresConsent", requiresConsent},
        {"version", version ? Json(*version) : Json(nullptr)},
        {"grantedAt", json::textOrNull(grantedAt)},
    };
}

SessionContext SessionContext::fromJson(const Json& json, const QDateTime& now)
{
    requireObject(json, "session context");
    SessionContext c;
    c.userId = text(json, "userId");
    c.hasOwnWorkspace = optBool(json, "hasOwnWorkspace").value_or(false);
    if (const Json* own = optObject(json, "ownWorkspace")) c.ownWorkspace = OwnWorkspace::fromJson(*own);
    c.supporterOf = optMapList<SupporterOf>(json, "supporterOf", &SupporterOf::fromJson).value_or(QList<SupporterOf>());
    c.teamMemberships = optMapList<SessionTeamMembership>(json, "teamMemberships", [&now](const Json& item) { return SessionTeamMembership::fromJson(item, now); });
    c.isDemoAccount = optBool(json, "isDemoAccount").value_or(false);
    c.personaLayoutId = optText(json, "personaLayoutId");
    if (const Json* consent = objectIf(json, "aiConsent")) c.aiConsent = AiConsentStatus::fromJson(*consent);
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
        {"personaLayoutId", json::textOrNull(personaLayoutId)},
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
