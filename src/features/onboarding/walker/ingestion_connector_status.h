#pragma once

// One connector of GET /onboarding/ingestion-status: which outside source the server reads in
// the background and how far it got. Strict: a "connector", "state" or "label" that is not text,
// or a "count" that is not a number, throws json::TypeError (the walker client then treats the
// whole reply as empty).

#include "utils/json_fwd.h"

#include <QString>

struct IngestionConnectorStatus {
    QString connector;                       // "" when absent
    QString state = QStringLiteral("not_started"); // when absent
    QString label;                           // "" when absent

    // "queued" or "learning".
    bool isActive() const;
    bool isDone() const;

    static IngestionConnectorStatus fromJson(const Json& json);
    bool operator==(const IngestionConnectorStatus&) const = default;
};
