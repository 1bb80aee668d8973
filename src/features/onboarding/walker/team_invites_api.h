#pragma once

// The client of POST /onboarding/team-invites: the people the leader invites during onboarding,
// each with a role. Made by the walker client's rule (the engine given, else the simulated
// onboarding backend's while one is installed, else the shared client's). It sends no options
// of its own, so the shared client's error toasts apply.
//
// The reply is checked strictly and nothing else is read from it but the failed addresses: a
// reply that is not an object, or a key of the wrong kind, throws StateError
// ("Unexpected POST /onboarding/team-invites shape: " + body); no body at all throws
// StateError("POST /onboarding/team-invites returned no body"); a failed request throws the
// engine's HttpFailure.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AppServices;
class HttpEngine;

// In the order of the role menu.
enum class TeamInviteRole { admin, editor, viewer };
// "ADMIN", "EDITOR", "VIEWER".
QString teamInviteRoleWire(TeamInviteRole role);
// "Admin", "Editor", "Viewer".
QString teamInviteRoleLabel(TeamInviteRole role);

struct TeamInvite {
    QString email; // trimmed
    TeamInviteRole role = TeamInviteRole::editor;
    QStringList moduleIds;
    // {"email", "role": the wire text, "moduleIds"}.
    Json toJson() const;
};

struct TeamInviteDispatchFailure {
    std::optional<QString> email;
    std::optional<QString> reason;
    // Throws json::TypeError for an "email" or "reason" that is not text.
    static TeamInviteDispatchFailure fromJson(const Json& json);
};

struct TeamInvitesSaveResult {
    int storedInvites = 0;
    std::optional<qint64> sent;
    std::optional<qint64> failed;
    QList<TeamInviteDispatchFailure> failures;
    // Throws json::TypeError for a key of the wrong kind (see the header's comment).
    static TeamInvitesSaveResult fromJson(const Json& json);
    // The addresses whose e-mail could not be sent, in reply order (the empty ones left out).
    QStringList failedAddresses() const;
};

class OnboardingTeamInvitesApi {
public:
    explicit OnboardingTeamInvitesApi(AppServices& services, std::shared_ptr<HttpEngine> engine = nullptr);
    explicit OnboardingTeamInvitesApi(std::shared_ptr<HttpEngine> engine);

    // POST /onboarding/team-invites {"invites": [...]} in the order given; an empty list records a skip.
    QCoro::Task<TeamInvitesSaveResult> save(QList<TeamInvite> invites) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
