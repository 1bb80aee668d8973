/*
 * Sets up the "strategies" module with priority 11; its build reads no data and gives no card.
 */
#include "providers/strategies_widget_provider.h"

StrategiesWidgetProvider::StrategiesWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("strategies"), 11, QStringLiteral("StrategiesProvider"))
{
}

std::optional<HomeWidget> StrategiesWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
