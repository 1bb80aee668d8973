#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "calendar_queue" module.
class CalendarQueueWidgetProvider final : public TypedWidgetProvider {
public:
    CalendarQueueWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
