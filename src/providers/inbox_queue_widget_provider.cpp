/*
 * Provider of the "inbox_queue" module; build() has no card to give, whatever the data holds.
 */
#include "providers/inbox_queue_widget_provider.h"

InboxQueueWidgetProvider::InboxQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("inbox_queue"), 33, QStringLiteral("InboxQueueProvider"))
{
}

std::optional<HomeWidget> InboxQueueWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
