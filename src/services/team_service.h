#pragma once

#include "models/pagination/pagination_models.h"
#include "models/team_member.h"
#include "net/client_reply.h"
#include "models/user.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DioClient;

class PreferenceStore;

// The members of the current workspace's team ("/teams/members" of the main API; the shared
// client's delegation headers make it the leader's team while one is current). Nothing here
// throws: every failure is logged as "[TeamService] Failed to ...: <error>" and ends in the
// empty page, none or false. A user id goes into the path as one encoded segment.
class TeamService {
public:
    // GET "/teams/members?page=&limit=". "data" a map with "items": the server's paging;
    // "data" a list: one page of those; anything else that succeeds: no members, one page. A
    // failure (also an item that does not read) gives no members and total pages 0, which a
    // reply that succeeded never has (an empty one counts one page). A member's missing times
    // read as now() after the reply.
    static QCoro::Task<PaginatedResponse<TeamMember>> getTeamMembers(DioClient& http, PaginationParams params, std::function<QDateTime()> now);
    // The people a task can be given to: every member object as a User (id from "userId"),
    // through the data cache of `cache` (at the caller's clock's `now`) under "team_members_raw"
    // for 300 s. None on failure.
    static QCoro::Task<std::optional<QList<User>>> getTeamMembersAsUsers(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now);
    // GET "/teams/members/<id>"; the "data" map when the reply reports success, else none.
    static QCoro::Task<std::optional<Json>> getTeamMemberDetails(DioClient& http, QString userId);
    // The same read for the team pages, which tell a missing member (a 404: notFound) from a
    // request or reply that failed (failed), and a success envelope without a "data" map
    // (failed) from both. Logged as the read above.
    static QCoro::Task<ClientReply<Json>> readTeamMemberDetails(DioClient& http, QString userId);
    // PATCH "/teams/members/<id>" with {"role"} and "introduction" only when one is given.
    static QCoro::Task<bool> updateMemberProfile(DioClient& http, QString userId, QString role, std::optional<QString> introduction = std::nullopt);
    // PATCH "/teams/members/<id>/permissions" with {"permissions": {key: flag}}, the keys in the
    // order given.
    static QCoro::Task<bool> updateMemberPermissions(DioClient& http, QString userId, QList<QPair<QString, bool>> permissions);
    // DELETE "/teams/members/<id>".
    static QCoro::Task<bool> removeTeamMember(DioClient& http, QString userId);

    static constexpr const char* kUsersCacheKey = "team_members_raw";
    static constexpr int kUsersCacheSeconds = 300;
};
