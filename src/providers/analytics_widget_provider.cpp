/*
 * Provider of the "analytics" module that yields no card: build() ignores its data and returns
 * nullopt.
 */
#include "providers/analytics_widget_provider.h"

AnalyticsWidgetProvider::AnalyticsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("analytics"), 10, QStringLiteral("AnalyticsProvider"))
{
}

std::optional<HomeWidget> AnalyticsWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
