#include "repositories/decision_repository.h"

#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Decision>> DecisionRepository::getDecision(QString id)
{
    try {
        const QString path = record_fetch::path("/decisions/", id);
        const Json body = co_await record_fetch::get(path);
        const Json* data = json::findExact(body, "data");
        if (!isSuccessEnvelope(body) || !data || !data->is_object()) co_return std::nullopt;
        co_return Decision::fromJson(*data);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[DecisionRepository] Failed to fetch decision ") + id + QStringLiteral(": ")
                                         + record_fetch::describe(e);
    }
    co_return std::nullopt;
}
