/*
 * Provider of the "conversations" module; build() does not look at its data and returns no card.
 */
#include "providers/conversations_widget_provider.h"

ConversationsWidgetProvider::ConversationsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("conversations"), 9, QStringLiteral("ConversationsProvider"))
{
}

std::optional<HomeWidget> ConversationsWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
