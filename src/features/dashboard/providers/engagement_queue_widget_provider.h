#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "engagement_queue" module: public comments with proposed replies. Shown with
// preview items or an action queue.
class EngagementQueueWidgetProvider final : public TypedWidgetProvider {
public:
    EngagementQueueWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
