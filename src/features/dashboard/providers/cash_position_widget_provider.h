#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "cash_position" module: the latest cash snapshot's title; shown whenever the
// module has data.
class CashPositionWidgetProvider final : public TypedWidgetProvider {
public:
    CashPositionWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
