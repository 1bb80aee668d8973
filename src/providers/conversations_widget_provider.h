#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "conversations" module.
class ConversationsWidgetProvider final : public TypedWidgetProvider {
public:
    ConversationsWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
