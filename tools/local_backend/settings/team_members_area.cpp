// The team members of the workspace a request acts for: the demo user's own team, or, when the
// request carries "X-Morvane-Effected-Id", that leader's. Stateful per backend: a profile or
// permissions change and a removal stay until the backend stops.

#include "backend_area.h"

#include <QHash>

#include <vector>

namespace {

using Json = BackendArea::Json;

Json teamMemberSeed(const char* id, const char* userId, const char* name, const char* email, const char* role, bool primary,
                    const QDateTime& now)
{
    const std::string joined = now.addDays(-40).toString(Qt::ISODateWithMs).toStdString();
    return Json{{"id", id},
                {"userId", userId},
                {"name", name},
                {"email", email},
                {"phone", nullptr},
                {"avatar", nullptr},
                {"introduction", nullptr},
                {"onboardingStatus", "COMPLETED"},
                {"role", role},
                {"isPrimary", primary},
                {"joinedAt", joined},
                {"status", "ACTIVE"},
                {"permissions", Json{{"task_view", true}, {"team_view", true}}},
                {"createdAt", joined},
                {"updatedAt", joined}};
}

struct TeamMembersStore {
    explicit TeamMembersStore(LocalBackend& backend)
    {
        const QDateTime now = backend.now();
        teams.insert(QStringLiteral("demo-user-1"),
                     {teamMemberSeed("tm-1", "local-member-1", "Sam Okafor", "sam@example.com", "Chief of staff", false, now),
                      teamMemberSeed("tm-2", "member-jonas", "Jonas Berg", "jonas@example.org", "MEMBER", false, now),
                      // The people a task can go to, as a server may list them: one person twice
                      // and the signed-in user among them.
                      teamMemberSeed("tm-8", "local-member-2", "Ana Lopez", "ana@example.org", "MEMBER", false, now),
                      teamMemberSeed("tm-9", "local-member-2", "Ana Lopez", "ana.lopez@example.org", "MEMBER", false, now),
                      teamMemberSeed("tm-10", "demo-user-1", "Demo User", "demo@morvane.local", "ADMIN", false, now)});
        teams.insert(QStringLiteral("leader-nora"),
                     {teamMemberSeed("tm-3", "demo-user-1", "Demo User", "demo@morvane.local", "ADMIN", true, now),
                      teamMemberSeed("tm-4", "member-priya", "Priya Raman", "priya@diaz.org", "MEMBER", false, now),
                      teamMemberSeed("tm-5", "member-tom", "Tom Hale", "tom@diaz.org", "VIEWER", false, now)});
        teams.insert(QStringLiteral("leader-omar"),
                     {teamMemberSeed("tm-6", "demo-user-1", "Demo User", "demo@morvane.local", "VIEWER", false, now),
                      teamMemberSeed("tm-7", "member-lu", "Lu Chen", "lu@reyes-studio.com", "ADMIN", false, now)});
    }
    std::vector<Json>& of(const loopback::Request& request)
    {
        const QString leader = request.header(QStringLiteral("X-Morvane-Effected-Id"));
        return teams[leader.isEmpty() ? QStringLiteral("demo-user-1") : leader];
    }
    static Json* find(std::vector<Json>& members, const QString& userId)
    {
        for (Json& m : members) {
            if (QString::fromStdString(m.value("userId", std::string())) == userId) return &m;
        }
        return nullptr;
    }
    QHash<QString, std::vector<Json>> teams;
};

void buildTeamMembersArea(BackendArea& area)
{
    area.get(QStringLiteral("/teams/members"), [](const BackendArea::Call& call) {
        std::vector<Json>& members = call.backend.store<TeamMembersStore>().of(call.request);
        if (call.query(QStringLiteral("page")).isEmpty() && call.query(QStringLiteral("limit")).isEmpty()) {
            Json all = Json::array();
            for (const Json& m : members) all.push_back(m);
            return BackendArea::ok(all);
        }
        const int page = call.intQuery(QStringLiteral("page"), 1);
        const int limit = call.intQuery(QStringLiteral("limit"), 20);
        const BackendArea::Slice s = BackendArea::slice(members, page, limit);
        return BackendArea::ok(Json{{"items", s.items},
                                    {"pagination",
                                     Json{{"page", page}, {"limit", limit}, {"total", s.total}, {"totalPages", s.totalPages},
                                          {"hasNext", s.hasNext}, {"hasPrevious", page > 1}}}});
    });
    area.get(QStringLiteral("/teams/members/{id}"), [](const BackendArea::Call& call) {
        Json* m = TeamMembersStore::find(call.backend.store<TeamMembersStore>().of(call.request), call.param(QStringLiteral("id")));
        return m ? BackendArea::ok(*m) : BackendArea::notFound(QStringLiteral("Team member"));
    });
    area.patch(QStringLiteral("/teams/members/{id}"), [](const BackendArea::Call& call) {
        Json* m = TeamMembersStore::find(call.backend.store<TeamMembersStore>().of(call.request), call.param(QStringLiteral("id")));
        if (!m) return BackendArea::notFound(QStringLiteral("Team member"));
        const Json body = call.body();
        if (!body.is_object() || !body.contains("role") || !body["role"].is_string()) return BackendArea::error(400, QStringLiteral("role is required"));
        (*m)["role"] = body["role"];
        if (body.contains("introduction")) (*m)["introduction"] = body["introduction"];
        (*m)["updatedAt"] = call.backend.now().toString(Qt::ISODateWithMs).toStdString();
        return BackendArea::ok(*m);
    });
    area.patch(QStringLiteral("/teams/members/{id}/permissions"), [](const BackendArea::Call& call) {
        Json* m = TeamMembersStore::find(call.backend.store<TeamMembersStore>().of(call.request), call.param(QStringLiteral("id")));
        if (!m) return BackendArea::notFound(QStringLiteral("Team member"));
        const Json body = call.body();
        if (!body.is_object() || !body.contains("permissions") || !body["permissions"].is_object())
            return BackendArea::error(400, QStringLiteral("permissions must be an object"));
        for (const auto& [key, value] : body["permissions"].items()) {
            if (value.is_boolean()) (*m)["permissions"][key] = value;
        }
        return BackendArea::ok(*m);
    });
    area.del(QStringLiteral("/teams/members/{id}"), [](const BackendArea::Call& call) {
        std::vector<Json>& members = call.backend.store<TeamMembersStore>().of(call.request);
        const QString id = call.param(QStringLiteral("id"));
        const auto before = members.size();
        std::erase_if(members, [&id](const Json& m) { return QString::fromStdString(m.value("userId", std::string())) == id; });
        if (members.size() == before) return BackendArea::notFound(QStringLiteral("Team member"));
        return BackendArea::ok(Json{{"removed", id.toStdString()}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(team_members, 40, buildTeamMembersArea)
