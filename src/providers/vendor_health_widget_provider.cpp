/*
 * Sets up the "vendor_health" module with priority 7; its build leaves the data unread and gives
 * no card.
 */
#include "providers/vendor_health_widget_provider.h"

VendorHealthWidgetProvider::VendorHealthWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("vendor_health"), 7, QStringLiteral("VendorHealthWidgetProvider"))
{
}

std::optional<HomeWidget> VendorHealthWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
