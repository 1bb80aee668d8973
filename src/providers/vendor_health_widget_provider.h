#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "vendor_health" module.
class VendorHealthWidgetProvider final : public TypedWidgetProvider {
public:
    VendorHealthWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
