#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "today_briefing" module: today's blocks of the calendar, titled by the data.
// Shown with preview items or an analysis.
class TodayBriefingWidgetProvider final : public TypedWidgetProvider {
public:
    TodayBriefingWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
