#include "models/strategy.h"

#include "utils/json_read.h"

StrategyStatus Strategy::statusFromWire(const std::optional<QString>& wire)
{
    const QString w = wire.value_or(QString()).toUpper();
    if (w == QLatin1String("ACTIVE")) return StrategyStatus::active;
    if (w == QLatin1String("PAUSED")) return StrategyStatus::paused;
    if (w == QLatin1String("ACHIEVED")) return StrategyStatus::achieved;
    if (w == QLatin1String("ABANDONED")) return StrategyStatus::abandoned;
    if (w == QLatin1String("SUPERSEDED")) return StrategyStatus::superseded;
    return StrategyStatus::pending;
}

Strategy Strategy::fromJson(const Json& json)
{
    namespace jx = json::exact;
    Strategy s;
    if (const Json* id = jx::at(json, "id")) s.id = json::toText(*id);
    if (const Json* name = jx::at(json, "name")) s.name = json::toText(*name);
    s.status = statusFromWire(jx::textIf(json, "status"));
    return s;
}
