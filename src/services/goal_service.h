#pragma once

#include "models/goal.h"

#include <QCoroTask>

#include <optional>

// The goal resource of the main API, as far as a link to a goal in chat reads it.
class GoalService {
public:
    // GET "/goals/<id>" (no request for a blank id); the goal when "data" is a map, else none;
    // failures are logged and give none.
    QCoro::Task<std::optional<Goal>> getGoal(QString id);
};
