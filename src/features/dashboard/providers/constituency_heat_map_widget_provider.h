#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "party_constituency_heat_map" module: a ranked list of constituencies, shown
// only with preview items. The one typed card that cannot be dismissed.
class ConstituencyHeatMapWidgetProvider final : public TypedWidgetProvider {
public:
    ConstituencyHeatMapWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
