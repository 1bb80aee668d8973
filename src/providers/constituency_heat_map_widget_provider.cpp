/*
 * Provider of the "party_constituency_heat_map" module, a key longer than the class name suggests;
 * build() ignores its data and gives no card.
 */
#include "providers/constituency_heat_map_widget_provider.h"

ConstituencyHeatMapWidgetProvider::ConstituencyHeatMapWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("party_constituency_heat_map"), 15, QStringLiteral("ConstituencyHeatMapProvider"))
{
}

std::optional<HomeWidget> ConstituencyHeatMapWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
