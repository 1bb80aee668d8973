#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "messaging_queue" module.
class MessagingQueueWidgetProvider final : public TypedWidgetProvider {
public:
    MessagingQueueWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
