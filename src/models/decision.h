#pragma once

#include "utils/json_fwd.h"

#include <QString>

enum class DecisionStatus { ACTIVE, PAUSED, COMPLETED, ARCHIVED };

// A decision rule, as far as a link to it in chat shows it.
struct Decision {
    QString id;
    QString description;
    DecisionStatus status = DecisionStatus::ACTIVE;
    int triggerCount = 0;

    // Any other wire text is ACTIVE.
    static DecisionStatus statusFromWire(const QString& wire);
    // A present value of the wrong kind fails (json::TypeError).
    static Decision fromJson(const Json& json);
};
