#include "features/dashboard/providers/messaging_queue_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"

MessagingQueueWidgetProvider::MessagingQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("messaging_queue"), 31, QStringLiteral("MessagingQueueProvider"))
{
}

bool MessagingQueueWidgetProvider::hasCardFor(const Json& data) const { return queuecard::hasPreviewOrQueue(data); }

std::optional<HomeWidget> MessagingQueueWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("messaging_queue"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Direct Messages"),
        .icon = 58381,
        .iconAsset = std::nullopt,
        .color = 0xFFD97548,
        .actionLabel = std::nullopt,
        .actionRoute = std::nullopt,
    };
    const std::optional<QString> subtitle =
        queuecard::replyQueueSubtitle(*data, QStringLiteral("message"), QStringLiteral("messages"));
    if (!subtitle) return std::nullopt;
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = subtitle;
    return card;
}
