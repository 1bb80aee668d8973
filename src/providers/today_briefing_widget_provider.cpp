/*
 * Sets up the "today_briefing" module with priority 11; its build leaves the data unread and gives
 * no card.
 */
#include "providers/today_briefing_widget_provider.h"

TodayBriefingWidgetProvider::TodayBriefingWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("today_briefing"), 11, QStringLiteral("TodayBriefingProvider"))
{
}

std::optional<HomeWidget> TodayBriefingWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
