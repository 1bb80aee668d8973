#pragma once

#include "models/team_member_permissions.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the server says about the signed-in user beyond the profile ("/auth/me"). Every key is
// read in camelCase only; JSON null counts as absent; a present value of the wrong kind makes
// the parse throw json::TypeError (except in AiConsentStatus, which is lenient).

struct OwnWorkspace {
    bool onboardingComplete = false;
    std::optional<QString> onboardingStep;

    static OwnWorkspace fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const OwnWorkspace&) const = default;
};

// A leader the user supports.
struct SupporterOf {
    QString operatorId;

    static SupporterOf fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const SupporterOf&) const = default;
};

// One team the user works in for a leader.
struct SessionTeamMembership {
    QString operatorId; // "operatorId" when non-empty, else "leaderId", else empty
    QString leaderId;
    QString leaderName;
    QString leaderEmail;
    QString role = QStringLiteral("MEMBER"); // "ADMIN", "MEMBER" or "VIEWER"
    bool isPrimary = false;
    TeamMemberPermissions permissions;
    QDateTime joinedAt; // `now` of the reader's caller when absent
    bool leaderIsDemoAccount = false;
    std::optional<QString> leaderPersonaLayoutId;

    // now: the caller's clock's time, for a membership without a readable join time.
    static SessionTeamMembership fromJson(const Json& json, const QDateTime& now);
    Json toJson() const;
    bool operator==(const SessionTeamMembership&) const = default;
};

// The user's consent to AI processing. Never fails on a wrong type.
struct AiConsentStatus {
    bool granted = false;         // only the JSON value true
    bool requiresConsent = true;  // the bool when it is one
    std::optional<qint64> version; // only an integer
    std::optional<QString> grantedAt;

    static AiConsentStatus fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const AiConsentStatus&) const = default;
};

struct SessionContext {
    QString userId;
    bool hasOwnWorkspace = false;
    std::optional<OwnWorkspace> ownWorkspace;
    QList<SupporterOf> supporterOf;
    std::optional<QList<SessionTeamMembership>> teamMemberships; // none differs from empty
    bool isDemoAccount = false;
    std::optional<QString> personaLayoutId;
    std::optional<AiConsentStatus> aiConsent;

    // now: as for a team membership.
    static SessionContext fromJson(const Json& json, const QDateTime& now);
    Json toJson() const;
    bool operator==(const SessionContext&) const = default;

    // The membership whose leaderId is the given one, or none.
    std::optional<SessionTeamMembership> membershipForLeader(const QString& leaderId) const;
};
