#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "today_briefing" module.
class TodayBriefingWidgetProvider final : public TypedWidgetProvider {
public:
    TodayBriefingWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
