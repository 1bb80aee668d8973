#pragma once

#include "models/decision.h"

#include <QCoroTask>

#include <optional>

// The decision-rule resource of the main API, as far as a link to a rule in chat reads it.
class DecisionRepository {
public:
    // GET "/decisions/<id>"; the rule from "data" when the reply reports success, else none;
    // failures are logged and give none.
    QCoro::Task<std::optional<Decision>> getDecision(QString id);
};
