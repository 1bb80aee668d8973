#include "models/decision.h"

#include "utils/json_read.h"

DecisionStatus Decision::statusFromWire(const QString& wire)
{
    if (wire == QLatin1String("PAUSED")) return DecisionStatus::PAUSED;
    if (wire == QLatin1String("COMPLETED")) return DecisionStatus::COMPLETED;
    if (wire == QLatin1String("ARCHIVED")) return DecisionStatus::ARCHIVED;
    return DecisionStatus::ACTIVE;
}

Decision Decision::fromJson(const Json& json)
{
    namespace jx = json::exact;
    Decision d;
    d.id = jx::text(json, "id");
    d.description = jx::text(json, "description");
    d.status = statusFromWire(jx::text(json, "status"));
    d.triggerCount = jx::optInt(json, "triggerCount").value_or(0);
    return d;
}
