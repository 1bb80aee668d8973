#include "models/task.h"

#include "utils/json_read.h"

Task Task::fromJson(const Json& json)
{
    namespace jx = json::exact;
    Task t;
    if (const Json* id = jx::at(json, "id")) t.id = json::toText(*id);
    t.title = jx::text(json, "title");
    t.status = jx::text(json, "status", QStringLiteral("PENDING"));
    t.dueDate = jx::optIsoTime(json, "dueDate");
    return t;
}
