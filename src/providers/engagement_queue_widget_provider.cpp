/*
 * Provider of the "engagement_queue" module; build() returns nullopt for null and filled data
 * alike, so no card appears.
 */
#include "providers/engagement_queue_widget_provider.h"

EngagementQueueWidgetProvider::EngagementQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("engagement_queue"), 30, QStringLiteral("EngagementQueueProvider"))
{
}

std::optional<HomeWidget> EngagementQueueWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
