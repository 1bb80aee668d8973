/*
 * Sets up the "sm_activity" module with priority 9; its build answers with no card for any data.
 */
#include "providers/sm_activity_widget_provider.h"

SmActivityWidgetProvider::SmActivityWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("sm_activity"), 9, QStringLiteral("SmActivityProvider"))
{
}

std::optional<HomeWidget> SmActivityWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
