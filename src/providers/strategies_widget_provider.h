#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "strategies" module.
class StrategiesWidgetProvider final : public TypedWidgetProvider {
public:
    StrategiesWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
