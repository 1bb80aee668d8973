/*
 * Turns one connector's JSON into a record and sorts its state word into active, done or neither.
 */
#include "features/onboarding/walker/ingestion_connector_status.h"

#include "utils/json_read.h"

using namespace json::exact;

bool IngestionConnectorStatus::isActive() const
{
    return state == QLatin1String("queued") || state == QLatin1String("learning");
}

bool IngestionConnectorStatus::isDone() const { return state == QLatin1String("done"); }

IngestionConnectorStatus IngestionConnectorStatus::fromJson(const Json& json)
{
    IngestionConnectorStatus out;
    out.connector = text(json, "connector");
    // An unknown word is kept as it is: "paused" would be neither active nor done.
    out.state = text(json, "state", QStringLiteral("not_started"));
    out.label = text(json, "label");
    // Read but not shown: only its kind is checked.
    (void)optNumber(json, "count");
    return out;
}
