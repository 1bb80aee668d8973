#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "calendar_queue" module: calendar decisions waiting for review, subtitled by
// the server's headline or their count. Shown with preview items or an analysis.
class CalendarQueueWidgetProvider final : public TypedWidgetProvider {
public:
    CalendarQueueWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
