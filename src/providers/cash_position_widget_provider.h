#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "cash_position" module.
class CashPositionWidgetProvider final : public TypedWidgetProvider {
public:
    CashPositionWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
