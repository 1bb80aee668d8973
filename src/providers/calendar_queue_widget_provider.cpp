/*
 * Provider of the "calendar_queue" module; build() returns nullopt whatever data it gets, so no
 * card results.
 */
#include "providers/calendar_queue_widget_provider.h"

CalendarQueueWidgetProvider::CalendarQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("calendar_queue"), 12, QStringLiteral("CalendarQueueProvider"))
{
}

std::optional<HomeWidget> CalendarQueueWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
