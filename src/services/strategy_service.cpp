#include "services/strategy_service.h"

#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Strategy>> StrategyService::getStrategy(QString id)
{
    if (id.trimmed().isEmpty()) co_return std::nullopt;
    try {
        const QString path = record_fetch::path("/strategies/", id);
        QList<QPair<QString, QString>> query{{QStringLiteral("expand"), QStringLiteral("goals,subjects,playbooks")}};
        const Json body = co_await record_fetch::get(path, std::move(query));
        const Json* data = json::findExact(body, "data");
        if (!data || !data->is_object()) co_return std::nullopt;
        co_return Strategy::fromJson(*data);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[StrategyService] getStrategy(") + id + QStringLiteral(") failed: ")
                                         + record_fetch::describe(e);
    }
    co_return std::nullopt;
}
