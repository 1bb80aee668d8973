#include "providers/customers_widget_provider.h"

CustomersWidgetProvider::CustomersWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("customers"), 13, QStringLiteral("CustomersWidgetProvider"))
{
}

std::optional<HomeWidget> CustomersWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
