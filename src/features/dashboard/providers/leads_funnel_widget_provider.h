#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "leads_funnel" module.
class LeadsFunnelWidgetProvider final : public TypedWidgetProvider {
public:
    LeadsFunnelWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
