#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "analytics" module.
class AnalyticsWidgetProvider final : public TypedWidgetProvider {
public:
    AnalyticsWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    // Never asked so (hasWidgets is false without data), but a card of the defaults all the same.
    bool buildsWithoutData() const override { return true; }
};
