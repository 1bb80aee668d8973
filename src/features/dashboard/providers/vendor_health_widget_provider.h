#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "vendor_health" module: connected accounts by health, read from its stat grid
// and coloured by the worst of them. Shown only with a stat grid.
class VendorHealthWidgetProvider final : public TypedWidgetProvider {
public:
    VendorHealthWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
