#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "engagement_queue" module.
class EngagementQueueWidgetProvider final : public TypedWidgetProvider {
public:
    EngagementQueueWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
