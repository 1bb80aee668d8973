/*
 * Provider of the "leads_funnel" module; build() ignores the data pointer, null or not, and
 * returns no card.
 */
#include "providers/leads_funnel_widget_provider.h"

LeadsFunnelWidgetProvider::LeadsFunnelWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("leads_funnel"), 14, QStringLiteral("LeadsFunnelWidgetProvider"))
{
}

std::optional<HomeWidget> LeadsFunnelWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
