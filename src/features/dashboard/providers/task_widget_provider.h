#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "tasks" module.
class TaskWidgetProvider final : public TypedWidgetProvider {
public:
    TaskWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
