/*
 * Reads and changes the members of a team over HTTP. Each call awaits its reply, tests the body
 * with teamReplySucceeded and gives out "data" only after that test. Exceptions are logged and not
 * passed on; the caller gets a page with 0 total pages, none, a failure reply or false, depending
 * on the method. Only getTeamMembersAsUsers goes through the data cache.
 */
#include "services/team_service.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "services/record_fetch.h"
#include "storage/data_cache.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <algorithm>

namespace {

// The text completes "Failed to", so it should start with a verb, as in "remove team member".
void logTeamFailure(const char* what, const std::exception& e)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[TeamService] Failed to ") + QLatin1String(what) + QStringLiteral(": ")
            + record_fetch::describe(e);
}

// Builds a page without items that echoes the requested page and limit. The callers give 0 total
// pages for a failure and 1 for a success.
PaginatedResponse<TeamMember> teamPage(const PaginationParams& params, int total, int totalPages)
{
    PaginatedResponse<TeamMember> page;
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    page.pagination.total = total;
    page.pagination.totalPages = totalPages;
    return page;
}

// Hands on the body alone: the status code is dropped here, so callers judge success by the
// envelope.
QCoro::Task<Json> sendTeamRequest(DioClient& http, RequestOptions request)
{
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

RequestOptions teamRequest(const QString& method, const QString& path)
{
    return RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
}

bool teamReplySucceeded(const Json& body) { return isSuccessEnvelope(body); }

} // namespace

// The clock is passed as a function because it is read after the reply has come, so members are
// decoded with the time of the answer and not of the call.
QCoro::Task<PaginatedResponse<TeamMember>> TeamService::getTeamMembers(DioClient& http, PaginationParams params, std::function<QDateTime()> now)
{
    try {
        QList<QPair<QString, QString>> query;
        const QMap<QString, QString> asQuery = params.toQueryParams();
        // QMap iterates in key order, so the query's parameters come out sorted by name.
        for (auto it = asQuery.begin(); it != asQuery.end(); ++it) query.append({it.key(), it.value()});
        const Json body = co_await record_fetch::get(http, QStringLiteral("/teams/members"), std::move(query));
        if (!teamReplySucceeded(body)) co_return teamPage(params, 0, 0);
        const QDateTime answeredAt = now();
        const auto decode = [&answeredAt](const Json& item) { return TeamMember::fromJson(item, answeredAt); };
        const Json* data = json::findExact(body, "data");
        // The paged shape. Its total pages are raised to at least 1, so an empty team reported
        // with 0 pages isn't mistaken for a failure.
        if (data && data->is_object() && data->contains("items")) {
            PaginatedResponse<TeamMember> page = PaginatedResponse<TeamMember>::fromJson(*data, decode);
            // Total pages 0 stands for a failure alone.
            page.pagination.totalPages = std::max(1, page.pagination.totalPages);
            co_return page;
        }
        // The bare list shape: 7 members give total 7, total pages 1 and all 7 items, whatever
        // limit was asked for.
        if (data && data->is_array()) {
            PaginatedResponse<TeamMember> page = teamPage(params, int(data->size()), 1);
            for (const Json& item : *data) page.items.append(decode(item));
            co_return page;
        }
        // A success whose "data" has neither shape is an empty page, still with 1 total page.
        co_return teamPage(params, 0, 1);
    } catch (const std::exception& e) {
        logTeamFailure("fetch team members", e);
    }
    co_return teamPage(params, 0, 0);
}

QCoro::Task<std::optional<QList<User>>> TeamService::getTeamMembersAsUsers(DioClient& http, std::shared_ptr<PreferenceStore> cache, QDateTime now)
{
    try {
        // The callback reduces the reply's shapes to one plain array, so the loop below needs to
        // know only that form.
        const Json list = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QLatin1String(kUsersCacheKey), kUsersCacheSeconds, [&http]() -> QCoro::Task<Json> {
            const Json body = co_await record_fetch::get(http, QStringLiteral("/teams/members"));
            // A reply that reports no success counts as an empty list here, not as none.
            if (!teamReplySucceeded(body)) co_return Json::array();
            const Json* data = json::findExact(body, "data");
            if (data && data->is_array()) co_return *data;
            if (data && data->is_object()) {
                if (const Json* items = json::findExact(*data, "items"); items && items->is_array()) co_return *items;
            }
            co_return Json::array();
        });
        if (!list.is_array()) co_return std::nullopt;
        QList<User> users;
        for (const Json& item : list) {
            // Elements that are no objects are skipped, so the result can be shorter than the
            // list.
            if (!item.is_object()) continue;
            User user;
            // The user's id is taken from the member's "userId".
            user.id = json::exact::text(item, "userId");
            user.email = json::exact::text(item, "email");
            user.name = json::exact::optText(item, "name");
            user.phone = json::exact::optText(item, "phone");
            user.avatar = json::exact::optText(item, "avatar");
            users.append(std::move(user));
        }
        co_return users;
    } catch (const std::exception& e) {
        logTeamFailure("fetch team members as users", e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> TeamService::getTeamMemberDetails(DioClient& http, QString userId)
{
    try {
        const Json body = co_await record_fetch::get(http, record_fetch::path("/teams/members/", userId));
        const Json* data = json::findExact(body, "data");
        if (!teamReplySucceeded(body)) co_return std::nullopt;
        // Thrown only to reach the handler below, which logs it; a reply that reports no success
        // returns none without a log line.
        if (!data || !data->is_object()) throw json::TypeError("\"data\" should be an object");
        co_return *data;
    } catch (const std::exception& e) {
        logTeamFailure("fetch team member details", e);
    }
    co_return std::nullopt;
}

// The same read as getTeamMemberDetails, for callers that need the cause of a failure.
QCoro::Task<ClientReply<Json>> TeamService::readTeamMemberDetails(DioClient& http, QString userId)
{
    try {
        const Json body = co_await record_fetch::get(http, record_fetch::path("/teams/members/", userId));
        // The exchange itself worked, so the failure carries 200: a caller can tell a refused or
        // misshapen reply from an HTTP error.
        if (!teamReplySucceeded(body)) co_return ClientReply<Json>::failure(QStringLiteral("the reply is no success"), 200);
        const Json* data = json::findExact(body, "data");
        if (!data || !data->is_object()) co_return ClientReply<Json>::failure(QStringLiteral("\"data\" is no map"), 200);
        co_return ClientReply<Json>::success(*data);
    } catch (const HttpFailure& e) {
        logTeamFailure("fetch team member details", e);
        // Passes on the server's status, such as 404. The general handler below has no status to
        // give, so the order of the two matters.
        co_return ClientReply<Json>::failure(record_fetch::describe(e), e.statusCode());
    } catch (const std::exception& e) {
        logTeamFailure("fetch team member details", e);
        co_return ClientReply<Json>::failure(record_fetch::describe(e));
    }
}

QCoro::Task<bool> TeamService::updateMemberProfile(DioClient& http, QString userId, QString role, std::optional<QString> introduction)
{
    try {
        Json body{{"role", role.toStdString()}};
        // Left out of the body when not given; an empty introduction is given and so is sent.
        if (introduction) body["introduction"] = introduction->toStdString();
        RequestOptions request = teamRequest(QStringLiteral("PATCH"), record_fetch::path("/teams/members/", userId));
        request.withJson(std::move(body));
        const Json reply = co_await sendTeamRequest(http, std::move(request));
        co_return teamReplySucceeded(reply);
    } catch (const std::exception& e) {
        logTeamFailure("update member profile", e);
    }
    co_return false;
}

QCoro::Task<bool> TeamService::updateMemberPermissions(DioClient& http, QString userId, QList<QPair<QString, bool>> permissions)
{
    try {
        Json map = Json::object();
        // A key listed twice keeps its last value: ("a", true) then ("a", false) sends
        // {"permissions": {"a": false}}. Keys not listed aren't sent.
        for (const auto& [key, granted] : permissions) map[key.toStdString()] = granted;
        RequestOptions request =
            teamRequest(QStringLiteral("PATCH"), record_fetch::path("/teams/members/", userId) + QStringLiteral("/permissions"));
        request.withJson(Json{{"permissions", std::move(map)}});
        const Json reply = co_await sendTeamRequest(http, std::move(request));
        co_return teamReplySucceeded(reply);
    } catch (const std::exception& e) {
        logTeamFailure("update member permissions", e);
    }
    co_return false;
}

QCoro::Task<bool> TeamService::removeTeamMember(DioClient& http, QString userId)
{
    try {
        const Json reply = co_await sendTeamRequest(http, teamRequest(QStringLiteral("DELETE"), record_fetch::path("/teams/members/", userId)));
        // Success depends on the reply's envelope, unlike TaskService::deleteTask, which goes by
        // the status code.
        co_return teamReplySucceeded(reply);
    } catch (const std::exception& e) {
        logTeamFailure("remove team member", e);
    }
    co_return false;
}
