/*
 * Sets up the "tasks" module with priority 12; its build gives no card for any data.
 */
#include "providers/task_widget_provider.h"

TaskWidgetProvider::TaskWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("tasks"), 12, QStringLiteral("TaskProvider"))
{
}

std::optional<HomeWidget> TaskWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
