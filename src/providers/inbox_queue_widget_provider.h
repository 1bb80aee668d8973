#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "inbox_queue" module.
class InboxQueueWidgetProvider final : public TypedWidgetProvider {
public:
    InboxQueueWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
