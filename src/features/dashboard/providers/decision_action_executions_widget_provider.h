/*
 * Declares a provider that overrides just the card building and leaves the rest to its base class.
 */
#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "mandate_executions" module.
class DecisionActionExecutionsWidgetProvider final : public TypedWidgetProvider {
public:
    DecisionActionExecutionsWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
