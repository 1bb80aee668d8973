#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "goals" module.
class GoalsWidgetProvider final : public TypedWidgetProvider {
public:
    GoalsWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
