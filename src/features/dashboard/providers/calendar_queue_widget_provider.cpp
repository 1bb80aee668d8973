/*
 * Builds the card for calendar decisions awaiting review from fixed constants and a subtitle
 * worked out by the shared queue helpers. Whether the data merits a card is answered separately by
 * hasCardFor; buildCard does not ask it and refuses only null data.
 */
#include "features/dashboard/providers/calendar_queue_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"

CalendarQueueWidgetProvider::CalendarQueueWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("calendar_queue"), 12, QStringLiteral("CalendarQueueProvider"))
{
}

bool CalendarQueueWidgetProvider::hasCardFor(const Json& data) const { return queuecard::hasPreviewOrAnalysis(data); }

std::optional<HomeWidget> CalendarQueueWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("calendar_queue"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Calendar decisions"),
        .icon = 57591,
        .iconAsset = QStringLiteral("assets/icons/calendar.svg"),
        .color = 0xFFD97548,
        .actionLabel = QStringLiteral("Review"),
        .actionRoute = QStringLiteral("/approvals?lens=calendar"),
    };
    HomeWidget card = makeWidgetCard(constants, data, memo);
    // Both number forms are passed along with the ending and the text for an empty queue, so the
    // wording stays here while the choice between them is left to the helper.
    card.subtitle =
        queuecard::analysisSubtitle(*data, QStringLiteral("calendar decision"), QStringLiteral("calendar decisions"),
                                    QStringLiteral(" ready"), QStringLiteral("Nothing waiting"));
    return card;
}
