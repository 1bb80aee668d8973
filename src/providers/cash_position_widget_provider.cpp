/*
 * Provider of the "cash_position" module; build() gives no card, with or without data to read.
 */
#include "providers/cash_position_widget_provider.h"

CashPositionWidgetProvider::CashPositionWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("cash_position"), 12, QStringLiteral("CashPositionWidgetProvider"))
{
}

std::optional<HomeWidget> CashPositionWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
