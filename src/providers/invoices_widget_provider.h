#pragma once

#include "providers/typed_widget_provider.h"

// The card of the "invoices" module.
class InvoicesWidgetProvider final : public TypedWidgetProvider {
public:
    InvoicesWidgetProvider();

    std::optional<HomeWidget> build(const Json* data) const override;
};
