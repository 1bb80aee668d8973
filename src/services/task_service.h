#pragma once

#include "models/task.h"

#include <QCoroTask>

#include <optional>

// The task resource of the main API, as far as a link to a task in chat reads it.
class TaskService {
public:
    // GET "/tasks/<id>"; the task read from "data", none when there is none or on failure.
    static QCoro::Task<std::optional<Task>> getTaskById(QString id);
};
