/*
 * Sends the invites as one POST and reads the reply into a TeamInvitesSaveResult. save() builds
 * the body from each invite's toJson(), waits for the engine, and refuses an empty or misshapen
 * reply before fromJson() reads it. Type errors from the readers are turned into StateError with
 * the raw body, so callers see one kind of error for a reply that can't be read. Both constructors
 * only settle which engine save() will use.
 */
#include "features/onboarding/walker/team_invites_api.h"

#include "net/http_engine.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "state/state_error.h"
#include "utils/json.h"
#include "utils/json_read.h"

using namespace json::exact;

namespace {
constexpr const char* kInvitesPath = "/onboarding/team-invites";
constexpr const char* kShapeError = "Unexpected POST /onboarding/team-invites shape: ";
constexpr const char* kNoBody = "POST /onboarding/team-invites returned no body";
} // namespace

// Editor leaves the switch and shares the final return, so that return is also the answer for a
// value outside the enum.
QString teamInviteRoleWire(TeamInviteRole role)
{
    switch (role) {
    case TeamInviteRole::admin: return QStringLiteral("ADMIN");
    case TeamInviteRole::viewer: return QStringLiteral("VIEWER");
    case TeamInviteRole::editor: break;
    }
    return QStringLiteral("EDITOR");
}

QString teamInviteRoleLabel(TeamInviteRole role)
{
    switch (role) {
    case TeamInviteRole::admin: return QStringLiteral("Admin");
    case TeamInviteRole::viewer: return QStringLiteral("Viewer");
    case TeamInviteRole::editor: break;
    }
    return QStringLiteral("Editor");
}

Json TeamInvite::toJson() const
{
    return Json{{"email", json::toStd(email)},
                {"role", json::toStd(teamInviteRoleWire(role))},
                {"moduleIds", json::fromStringList(moduleIds)}};
}

TeamInviteDispatchFailure TeamInviteDispatchFailure::fromJson(const Json& json)
{
    return {optText(json, "email"), optText(json, "reason")};
}

// Only the number of stored invites is kept: a list of three gives 3, and a missing object or list
// leaves 0. sent and failed stay absent when the reply lacks them, which is different from a
// reported 0.
TeamInvitesSaveResult TeamInvitesSaveResult::fromJson(const Json& json)
{
    TeamInvitesSaveResult out;
    if (const Json* stored = optObject(json, "teamInvites")) {
        if (const Json* invites = optList(*stored, "invites")) out.storedInvites = int(invites->size());
    }
    if (const Json* dispatch = optObject(json, "dispatch")) {
        out.sent = optInteger(*dispatch, "sent");
        out.failed = optInteger(*dispatch, "failed");
        if (const Json* failures = optList(*dispatch, "failures")) {
            for (const Json& item : *failures) {
                // An element that is not an object is passed over, but an object with a field of
                // the wrong kind makes the whole reading throw.
                if (item.is_object()) out.failures.append(TeamInviteDispatchFailure::fromJson(item));
            }
        }
    }
    return out;
}

QStringList TeamInvitesSaveResult::failedAddresses() const
{
    QStringList out;
    for (const TeamInviteDispatchFailure& f : failures) {
        if (f.email && !f.email->isEmpty()) out << *f.email;
    }
    return out;
}

// The walker client is built only to choose the engine by its rule and is discarded at once; the
// shared engine is what stays.
OnboardingTeamInvitesApi::OnboardingTeamInvitesApi(AppServices& services, std::shared_ptr<HttpEngine> engine)
    : m_engine(OnboardingWalkerApi(services, std::move(engine)).engine())
{
}

OnboardingTeamInvitesApi::OnboardingTeamInvitesApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    // An engine is required here, since save() uses it without a check.
    Q_ASSERT(m_engine);
}

QCoro::Task<TeamInvitesSaveResult> OnboardingTeamInvitesApi::save(QList<TeamInvite> invites) const
{
    // A copy in the coroutine's frame keeps the engine alive during the request, whatever happens
    // to this object. Nothing after the wait reads a member.
    std::shared_ptr<HttpEngine> engine = m_engine;
    Json list = Json::array();
    for (const TeamInvite& invite : invites) list.push_back(invite.toJson());
    Json body{{"invites", std::move(list)}};
    const HttpResponse response = co_await engine->post(QString::fromLatin1(kInvitesPath), std::move(body));
    // Tested before the shape, so a blank body or a JSON null is reported as no body and not as a
    // wrong shape.
    if (response.bytes.trimmed().isEmpty() || response.data.is_null()) throw StateError(kNoBody);
    if (!response.data.is_object()) throw StateError(std::string(kShapeError) + response.bytes.toStdString());
    try {
        co_return TeamInvitesSaveResult::fromJson(response.data);
    } catch (const json::TypeError&) {
        throw StateError(std::string(kShapeError) + response.bytes.toStdString());
    }
}
