#pragma once

// What the team and calendar tests share: member records and pages as the server sends them,
// a current team whose grants a test sets, and the toast queue emptied for each case.

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "services/team_context_access.h"
#include "support/loopback_server.h"
#include "utils/json.h"

#include <QByteArray>
#include <QStringList>

#include <string>
#include <vector>

namespace people_test {

using PeopleJson = nlohmann::ordered_json;

inline PeopleJson memberRecord(int i, const std::string& name, const std::string& role = "MEMBER", const std::string& status = "ACTIVE")
{
    PeopleJson m{{"id", "tm-" + std::to_string(i)},
                 {"userId", "user-" + std::to_string(i)},
                 {"email", "user" + std::to_string(i) + "@example.org"},
                 {"role", role},
                 {"status", status},
                 {"isPrimary", false},
                 {"createdAt", "2025-03-04T23:30:00Z"},
                 {"updatedAt", "2025-03-04T23:30:00Z"}};
    if (!name.empty()) m["name"] = name;
    return m;
}

// One page of the member list.
inline loopback::Reply memberPage(const std::vector<PeopleJson>& items, int page, bool hasNext, int totalPages = 2)
{
    PeopleJson list = PeopleJson::array();
    for (const PeopleJson& m : items) list.push_back(m);
    const PeopleJson body{{"status", "success"},
                          {"data", {{"items", list},
                                    {"pagination", {{"page", page}, {"limit", 20}, {"total", items.size()}, {"totalPages", totalPages},
                                                    {"hasNext", hasNext}, {"hasPrevious", page > 1}}}}}};
    return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
}

inline loopback::Reply detailsReply(const PeopleJson& data)
{
    return loopback::Reply::json(200, QByteArray::fromStdString(PeopleJson{{"status", "success"}, {"data", data}}.dump()));
}

// A current team whose grants the test sets; it stands in for the root's team context while it
// lives.
struct PeopleTeamGrants : TeamContextAccess {
    AppServices& root;
    QStringList granted;
    explicit PeopleTeamGrants(AppServices& services)
        : root(services)
    {
        root.setTeamContext(this);
    }
    ~PeopleTeamGrants() override { root.setTeamContext(nullptr); }
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return QStringLiteral("Lee"); }
    bool hasPermission(const QString& key) const override { return granted.contains(key); }
    QStringList grantedPermissions() const override { return granted; }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

} // namespace people_test
