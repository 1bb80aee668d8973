/*
 * Sets up the "sequence_cohort_pulse" module with priority 15; its build ignores the data and
 * always answers with no card.
 */
#include "providers/sequence_cohort_pulse_widget_provider.h"

SequenceCohortPulseWidgetProvider::SequenceCohortPulseWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("sequence_cohort_pulse"), 15, QStringLiteral("SequenceCohortPulseWidgetProvider"))
{
}

std::optional<HomeWidget> SequenceCohortPulseWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
