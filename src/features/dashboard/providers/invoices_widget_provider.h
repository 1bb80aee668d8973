#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "invoices" module: the overdue amount of its stat grid, the invoice decisions
// waiting, or the invoices due; shown whenever the module has data.
class InvoicesWidgetProvider final : public TypedWidgetProvider {
public:
    InvoicesWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
