#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "customers" module.
class CustomersWidgetProvider final : public TypedWidgetProvider {
public:
    CustomersWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
