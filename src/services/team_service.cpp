#include "services/team_service.h"

#include "net/http_types.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Json>> TeamService::getTeamMemberDetails(QString userId)
{
    try {
        const QString path = record_fetch::path("/teams/members/", userId);
        const Json body = co_await record_fetch::get(path);
        const Json* data = json::findExact(body, "data");
        if (!isSuccessEnvelope(body) || !data || !data->is_object()) co_return std::nullopt;
        co_return *data;
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[TeamService] Failed to fetch team member details: ") + record_fetch::describe(e);
    }
    co_return std::nullopt;
}
