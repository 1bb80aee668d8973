/*
 * Makes the card for e-mails awaiting a decision. hasCardFor checks for preview items or an
 * analysis, while buildCard asks only for data and leaves the choice of subtitle to
 * queuecard::analysisSubtitle.
 */
#include "features/dashboard/providers/inbox_queue_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"

InboxQueueWidgetProvider::InboxQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("inbox_queue"), 33, QStringLiteral("InboxQueueProvider"))
{
}

bool InboxQueueWidgetProvider::hasCardFor(const Json& data) const { return queuecard::hasPreviewOrAnalysis(data); }

std::optional<HomeWidget> InboxQueueWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("inbox_queue"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Inbox queue"),
        .icon = 57615,
        .iconAsset = std::nullopt,
        .color = 0xFFD97548,
        .actionLabel = QStringLiteral("Review"),
        .actionRoute = QStringLiteral("/approvals?lens=email"),
    };
    HomeWidget card = makeWidgetCard(constants, data, memo);
    // The helper gets the singular, the plural, the ending for waiting e-mails and the text for an
    // empty inbox; the ending starts with a space because it follows the noun.
    card.subtitle =
        queuecard::analysisSubtitle(*data, QStringLiteral("email"), QStringLiteral("emails"),
                                    QStringLiteral(" ready for your decision"), QStringLiteral("Inbox is clear"));
    return card;
}
