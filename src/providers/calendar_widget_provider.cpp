/*
 * Provider of the "calendar" module; build() leaves its data unread and gives no card.
 */
#include "providers/calendar_widget_provider.h"

CalendarWidgetProvider::CalendarWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("calendar"), 9, QStringLiteral("CalendarProvider"))
{
}

std::optional<HomeWidget> CalendarWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
