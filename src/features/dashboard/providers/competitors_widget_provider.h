#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "competitors" module.
class CompetitorsWidgetProvider final : public TypedWidgetProvider {
public:
    CompetitorsWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
