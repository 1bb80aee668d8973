#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "calendar" module.
class CalendarWidgetProvider final : public TypedWidgetProvider {
public:
    CalendarWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
