#include "services/goal_service.h"

#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Goal>> GoalService::getGoal(QString id)
{
    if (id.trimmed().isEmpty()) co_return std::nullopt;
    try {
        const QString path = record_fetch::path("/goals/", id);
        const Json body = co_await record_fetch::get(path);
        const Json* data = json::findExact(body, "data");
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return Goal::fromJson(*data);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[GoalService] getGoal(") + id + QStringLiteral(") failed: ") + record_fetch::describe(e);
    }
    co_return std::nullopt;
}
