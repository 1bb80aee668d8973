#include "features/dashboard/providers/today_briefing_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"
#include "utils/json_read.h"

TodayBriefingWidgetProvider::TodayBriefingWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("today_briefing"), 11, QStringLiteral("TodayBriefingProvider"))
{
}

bool TodayBriefingWidgetProvider::hasCardFor(const Json& data) const { return queuecard::hasPreviewOrAnalysis(data); }

std::optional<HomeWidget> TodayBriefingWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("today_briefing"),
        .type = WidgetType::info,
        .priority = WidgetPriority::medium,
        .title = QStringLiteral("Today"),
        .icon = 57443,
        .iconAsset = QStringLiteral("assets/icons/calendar.svg"),
        .color = 0xFFD97548,
        .actionLabel = QStringLiteral("See full day"),
        .actionRoute = QStringLiteral("/calendar/today"),
    };
    const QString title = json::exact::text(*data, "title").trimmed();
    HomeWidget card = makeWidgetCard(constants, data, memo);
    if (!title.isEmpty()) card.title = title;
    card.subtitle = queuecard::analysisSubtitle(*data, QStringLiteral("block"), QStringLiteral("blocks"),
                                                QStringLiteral(" today"), QStringLiteral("Nothing scheduled"));
    return card;
}
