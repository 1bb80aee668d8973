/*
 * Sets up the module id "reviews_queue" with priority 32; its build gives no card for any data.
 */
#include "providers/reviews_widget_provider.h"

ReviewsWidgetProvider::ReviewsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("reviews_queue"), 32, QStringLiteral("ReviewsWidgetProvider"))
{
}

std::optional<HomeWidget> ReviewsWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
