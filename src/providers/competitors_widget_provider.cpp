/*
 * Provider of the "competitors" module; build() returns nullopt for any data, so it draws nothing.
 */
#include "providers/competitors_widget_provider.h"

CompetitorsWidgetProvider::CompetitorsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("competitors"), 11, QStringLiteral("CompetitorsProvider"))
{
}

std::optional<HomeWidget> CompetitorsWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
