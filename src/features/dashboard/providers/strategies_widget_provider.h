#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "strategies" module.
class StrategiesWidgetProvider final : public TypedWidgetProvider {
public:
    StrategiesWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
