#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "messaging_queue" module: direct messages with proposed replies. Shown with
// preview items or an action queue.
class MessagingQueueWidgetProvider final : public TypedWidgetProvider {
public:
    MessagingQueueWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    bool hasCardFor(const Json& data) const override;
};
