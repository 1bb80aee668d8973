/*
 * Provider of the "goals" module; build() disregards its data and returns no card.
 */
#include "providers/goals_widget_provider.h"

GoalsWidgetProvider::GoalsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("goals"), 10, QStringLiteral("GoalsProvider"))
{
}

std::optional<HomeWidget> GoalsWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
