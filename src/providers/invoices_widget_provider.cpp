/*
 * Provider of the "invoices" module; build() returns nullopt without reading the data it is
 * handed.
 */
#include "providers/invoices_widget_provider.h"

InvoicesWidgetProvider::InvoicesWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("invoices"), 34, QStringLiteral("InvoicesWidgetProvider"))
{
}

std::optional<HomeWidget> InvoicesWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
