#pragma once

#include "models/strategy.h"

#include <QCoroTask>

#include <optional>

// The strategy resource of the main API, as far as a link to a strategy in chat reads it.
class StrategyService {
public:
    // GET "/strategies/<id>?expand=goals,subjects,playbooks" (no request for a blank id); the
    // strategy when "data" is a map, else none; failures are logged and give none.
    QCoro::Task<std::optional<Strategy>> getStrategy(QString id);
};
