#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "sm_activity" module.
class SmActivityWidgetProvider final : public TypedWidgetProvider {
public:
    SmActivityWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    // Never asked so (hasWidgets is false without data), but a card of the defaults all the same.
    bool buildsWithoutData() const override { return true; }
};
