// The team members of the workspace a request acts for: the demo user's own team, or, when the
// request carries "X-Morvane-Effected-Id", that leader's. Stateful per backend: a profile or
// permissions change and a removal stay until the backend stops.

#include "backend_area.h"

#include <QHash>

#include <vector>

namespace {

using Json = BackendArea::Json;

// Builds the full row that the seeded teams start from; addOfficeTeam then overwrites some of its
// fields. The task counts add up: 1 + 1 + 1 = 3.
Json teamMemberSeed(const char* id, const char* userId, const char* name, const char* email, const char* role, bool primary,
                    const QDateTime& now)
{
    // One timestamp, 40 days before the given now, serves joinedAt, createdAt and updatedAt, so a
    // fresh row looks unedited.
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
                {"tasksByStatus", Json{{"total", 3}, {"pending", 1}, {"inProgress", 1}, {"completed", 1}}},
                {"createdAt", joined},
                {"updatedAt", joined}};
}

// The rest of the demo user's team, so that the team page has a second page to load: every role
// word, an owner, a status in lower case, one primary member, one without a name and one whose
// picture never loads. Their permissions come in a deliberate order, with a key no table knows
// and values that are no flags among them.
void addOfficeTeam(std::vector<Json>& team, const QDateTime& now)
{
    // A null avatar keeps the null that teamMemberSeed has set. An empty name means that the
    // finished row has no name key.
    struct Seed {
        const char* userId;
        const char* name;
        const char* role;
        const char* status;
        bool primary;
        const char* avatar;
    };
    // The position of a row decides its id, phone, introduction, permissions and task counts,
    // because they are computed from the running number. Inserting a row in the middle shifts
    // these for the rows after it; adding one at the end does not.
    static const Seed seeds[] = {
        {"member-maya", "Maya Okonkwo", "ADMIN", "ACTIVE", true, nullptr},
        {"member-ravi", "Ravi Menon", "MEMBER", "ACTIVE", false, nullptr},
        {"member-lena", "Lena Fischer", "VIEWER", "ACTIVE", false, nullptr},
        {"member-omar", "Omar Haddad", "OWNER", "ACTIVE", false, nullptr},
        {"member-ines", "Ines Duarte", "MEMBER", "active", false, nullptr},
        {"member-noname", "", "VIEWER", "INVITED", false, nullptr},
        {"member-kofi", "Kofi Asante", "MEMBER", "ACTIVE", false, "http://127.0.0.1:9/avatars/kofi.png"},
        {"member-sofia", "Sofia Marin", "ADMIN", "ACTIVE", false, nullptr},
        {"member-tariq", "Tariq Aziz", "MEMBER", "SUSPENDED", false, nullptr},
        {"member-hana", "Hana Sato", "VIEWER", "ACTIVE", false, nullptr},
        {"member-diego", "Diego Ramos", "MEMBER", "ACTIVE", false, nullptr},
        {"member-amara", "Amara Eze", "MEMBER", "ACTIVE", false, nullptr},
        {"member-jon", "Jon Petersen", "VIEWER", "ACTIVE", false, nullptr},
        {"member-leila", "Leila Nasser", "MEMBER", "ACTIVE", false, nullptr},
        {"member-yuki", "Yuki Tanaka", "MEMBER", "ACTIVE", false, nullptr},
        {"member-grace", "Grace Mensah", "ADMIN", "ACTIVE", false, nullptr},
        {"member-pavel", "Pavel Novak", "MEMBER", "ACTIVE", false, nullptr},
        {"member-zara", "Zara Khan", "VIEWER", "ACTIVE", false, nullptr},
        {"member-felix", "Felix Braun", "MEMBER", "ACTIVE", false, nullptr},
        {"member-nia", "Nia Roberts", "MEMBER", "ACTIVE", false, nullptr},
    };
    // Incremented before use, so the 20 seeds become tm-21 to tm-40, clear of the ids tm-1 to
    // tm-10 that the store hands out itself.
    int n = 20;
    for (const Seed& seed : seeds) {
        const std::string id = "tm-" + std::to_string(++n);
        const std::string email = std::string(seed.userId).substr(7) + "@example.org";
        // n % 9 moves the base date back by 0 to 8 days, on top of the 40 in teamMemberSeed. For n
        // = 21 that is 3, so the member joined 43 days ago.
        Json member = teamMemberSeed(id.c_str(), seed.userId, seed.name, email.c_str(), seed.role, seed.primary, now.addDays(-(n % 9)));
        member["status"] = seed.status;
        if (seed.avatar) member["avatar"] = seed.avatar;
        // Removes the key instead of leaving an empty string, so readers meet a row where name is
        // absent.
        if (*seed.name == 0) member.erase("name");
        // Adding 100 keeps the ending at three digits: n = 21 gives "0121" as the last group.
        if (n % 3 == 0) member["phone"] = "+44 20 7946 0" + std::to_string(100 + n);
        // Numbers with n % 4 == 1 have a remainder of 1 or 5 by 8, which alternates the two texts:
        // 21 gets the press one, 25 the volunteers.
        if (n % 4 == 1) member["introduction"] = std::string("Looks after ") + (n % 8 == 1 ? "the ward volunteers." : "press and the weekly digest.");
        // Replaces the two permissions from teamMemberSeed outright. The role is wrapped in
        // std::string so that the comparison is by text and not by pointer.
        member["permissions"] = Json{{"task_view", true},
                                     {"ai_chat", n % 2 == 0},
                                     {"task_management", n % 3 == 0},
                                     {"calendar_view", true},
                                     {"beta_dashboard", true},
                                     {"content_approval", "yes"},
                                     {"team_view", true},
                                     {"notes_view", nullptr},
                                     {"team_management", std::string(seed.role) == "ADMIN"},
                                     {"social_media_view", 1}};
        // The parts add up to the total for any n: n % 3 + 1 + (n % 7 + 3 - n % 3) is n % 7 + 4.
        // For n = 26 that is 2 + 1 + 6 = 9. Completed cannot fall below 1, since n % 3 is at most
        // 2.
        member["tasksByStatus"] = Json{{"total", n % 7 + 4}, {"pending", n % 3}, {"inProgress", 1}, {"completed", n % 7 + 3 - n % 3}};
        team.push_back(std::move(member));
    }
}

// Holds one member list per leader, keyed by the leader's user id. The same person can sit in
// several teams with a different role in each, as demo-user-1 does, and a change in one team
// leaves the others untouched.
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
        // Has to follow the insert above: QHash::insert replaces the value of an existing key, so
        // rows appended earlier would be lost. The demo user's team ends up with 5 + 20 = 25
        // members.
        addOfficeTeam(teams[QStringLiteral("demo-user-1")], now);
        teams.insert(QStringLiteral("leader-nora"),
                     {teamMemberSeed("tm-3", "demo-user-1", "Demo User", "demo@morvane.local", "ADMIN", true, now),
                      teamMemberSeed("tm-4", "member-priya", "Priya Raman", "priya@diaz.org", "MEMBER", false, now),
                      teamMemberSeed("tm-5", "member-tom", "Tom Hale", "tom@diaz.org", "VIEWER", false, now)});
        teams.insert(QStringLiteral("leader-omar"),
                     {teamMemberSeed("tm-6", "demo-user-1", "Demo User", "demo@morvane.local", "VIEWER", false, now),
                      teamMemberSeed("tm-7", "member-lu", "Lu Chen", "lu@reyes-studio.com", "ADMIN", false, now)});
    }
    // Returns the live list, so handlers edit the stored team directly. An unknown leader id
    // creates an empty team through operator[]: its list is empty and its members are not found.
    // That insertion can also move the other lists, so don't hold a reference across a second
    // call.
    std::vector<Json>& of(const loopback::Request& request)
    {
        const QString leader = request.header(QStringLiteral("X-Morvane-Effected-Id"));
        return teams[leader.isEmpty() ? QStringLiteral("demo-user-1") : leader];
    }
    // Matches userId, not the "tm-" id, and returns the first hit: for local-member-2 that is
    // tm-8, and tm-9 is not reached. The pointer goes stale once the vector grows or shrinks; null
    // means no match.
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
        // Two reply shapes: without page and limit the answer is a bare array of the whole team,
        // and with either one it is an object with items and pagination. With the default limit of
        // 20, the 25 seeded members do not fit on one page.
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
        // Role is required even when just the introduction changes. The check comes before the
        // first write, so a refused call leaves the member as it was. The role may be any string.
        if (!body.is_object() || !body.contains("role") || !body["role"].is_string()) return BackendArea::error(400, QStringLiteral("role is required"));
        (*m)["role"] = body["role"];
        // Stored as sent, whatever its type, so null clears the text; leaving the key out keeps
        // it.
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
        // Merges flag by flag: keys not sent keep their value, new keys are added, and values that
        // are not booleans are skipped without an error. {"ai_chat": true, "notes_view": "x"}
        // changes ai_chat alone.
        for (const auto& [key, value] : body["permissions"].items()) {
            if (value.is_boolean()) (*m)["permissions"][key] = value;
        }
        return BackendArea::ok(*m);
    });
    area.del(QStringLiteral("/teams/members/{id}"), [](const BackendArea::Call& call) {
        std::vector<Json>& members = call.backend.store<TeamMembersStore>().of(call.request);
        const QString id = call.param(QStringLiteral("id"));
        // The size tells afterwards whether anything was removed; a second delete of the same id
        // finds nothing and answers not found.
        const auto before = members.size();
        // Unlike find, this takes out each row with the user id: deleting local-member-2 removes
        // both tm-8 and tm-9.
        std::erase_if(members, [&id](const Json& m) { return QString::fromStdString(m.value("userId", std::string())) == id; });
        if (members.size() == before) return BackendArea::notFound(QStringLiteral("Team member"));
        return BackendArea::ok(Json{{"removed", id.toStdString()}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(team_members, 40, buildTeamMembersArea)
