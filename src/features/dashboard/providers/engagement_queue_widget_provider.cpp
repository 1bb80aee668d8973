/*
 * Makes the public comments card from the reply queue in the module's data. hasCardFor answers
 * whether the data is worth a card, and buildCard makes it; both leave the reading of the data to
 * the queuecard helpers.
 */
#include "features/dashboard/providers/engagement_queue_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"

EngagementQueueWidgetProvider::EngagementQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("engagement_queue"), 30, QStringLiteral("EngagementQueueProvider"))
{
}

bool EngagementQueueWidgetProvider::hasCardFor(const Json& data) const { return queuecard::hasPreviewOrQueue(data); }

std::optional<HomeWidget> EngagementQueueWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("engagement_queue"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Public Comments"),
        .icon = 57623,
        .iconAsset = std::nullopt,
        .color = 0xFFD97548,
        .actionLabel = std::nullopt,
        .actionRoute = std::nullopt,
    };
    const std::optional<QString> subtitle =
        queuecard::replyQueueSubtitle(*data, QStringLiteral("comment"), QStringLiteral("comments"));
    // The subtitle is worked out before the card because a missing one means no card, so buildCard
    // can return nothing even when there is data.
    if (!subtitle) return std::nullopt;
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = subtitle;
    return card;
}
