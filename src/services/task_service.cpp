#include "services/task_service.h"

#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Task>> TaskService::getTaskById(QString id)
{
    try {
        const QString path = record_fetch::path("/tasks/", id);
        const Json body = co_await record_fetch::get(path);
        const Json* data = json::findExact(body, "data");
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return Task::fromJson(*data);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[TaskService] Failed to fetch task: ") + record_fetch::describe(e);
    }
    co_return std::nullopt;
}
