#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

// The card of the "sequence_cohort_pulse" module.
class SequenceCohortPulseWidgetProvider final : public TypedWidgetProvider {
public:
    SequenceCohortPulseWidgetProvider();

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
};
