/*
 * Sets up the "messaging_queue" module with priority 31, and its build gives no card whatever the
 * data holds.
 */
#include "providers/messaging_queue_widget_provider.h"

MessagingQueueWidgetProvider::MessagingQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("messaging_queue"), 31, QStringLiteral("MessagingQueueProvider"))
{
}

std::optional<HomeWidget> MessagingQueueWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
