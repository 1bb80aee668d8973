#include "features/dashboard/providers/reviews_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"
#include "features/dashboard/providers/summary_card_text.h"

ReviewsWidgetProvider::ReviewsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("reviews_queue"), 32, QStringLiteral("ReviewsWidgetProvider"))
{
}

std::optional<HomeWidget> ReviewsWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("reviews_queue"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Reviews"),
        .icon = 57718,
        .iconAsset = std::nullopt,
        .color = 0xFFD97548,
        .actionLabel = std::nullopt,
        .actionRoute = std::nullopt,
    };
    const qsizetype n = queuecard::queueCount(*data);
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = n < 1 ? QStringLiteral("All caught up")
                          : summary_card::counted(n, QStringLiteral("review"), QStringLiteral("reviews"))
                                + QStringLiteral(" · drafted replies ready");
    return card;
}
