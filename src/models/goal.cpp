#include "models/goal.h"

#include "utils/json_read.h"

GoalStatus Goal::statusFromWire(const std::optional<QString>& wire)
{
    const QString w = wire.value_or(QString()).toLower();
    if (w == QLatin1String("active")) return GoalStatus::active;
    if (w == QLatin1String("off_pace") || w == QLatin1String("off-pace")) return GoalStatus::offPace;
    if (w == QLatin1String("on_pace") || w == QLatin1String("on-pace")) return GoalStatus::onPace;
    if (w == QLatin1String("achieved")) return GoalStatus::achieved;
    if (w == QLatin1String("abandoned")) return GoalStatus::abandoned;
    return GoalStatus::pending;
}

Goal Goal::fromJson(const Json& json)
{
    namespace jx = json::exact;
    Goal g;
    if (const Json* id = jx::at(json, "id")) g.id = json::toText(*id);
    g.name = jx::text(json, "name");
    g.status = statusFromWire(jx::textIf(json, "status"));
    if (const std::optional<QString> end = jx::textIf(json, "horizonEnd"); end && !end->isEmpty())
        g.horizonEnd = json::parseIsoTime(*end);
    return g;
}
