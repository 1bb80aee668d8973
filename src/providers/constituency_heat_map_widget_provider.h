#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "party_constituency_heat_map" module.
class ConstituencyHeatMapWidgetProvider final : public TypedWidgetProvider {
public:
    ConstituencyHeatMapWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
