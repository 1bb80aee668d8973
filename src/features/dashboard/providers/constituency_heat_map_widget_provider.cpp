/*
 * Builds the constituency card, whose subtitle tells how many constituencies the preview holds
 * and, if the list was cut short, out of how many. The same item count decides whether there is a
 * card and what it says.
 */
#include "features/dashboard/providers/constituency_heat_map_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"
#include "utils/json_read.h"

ConstituencyHeatMapWidgetProvider::ConstituencyHeatMapWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("party_constituency_heat_map"), 15,
                          QStringLiteral("ConstituencyHeatMapProvider"))
{
}

bool ConstituencyHeatMapWidgetProvider::hasCardFor(const Json& data) const
{
    return queuecard::previewItemCount(data) > 0;
}

std::optional<HomeWidget> ConstituencyHeatMapWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    // Asks hasCardFor itself, so a direct call can't produce a card that says "0 constituencies".
    if (!data || !hasCardFor(*data)) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("party_constituency_heat_map"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Constituency Heat Map"),
        .icon = 57576,
        .iconAsset = QStringLiteral("assets/icons/region.svg"),
        .color = 0xFFD97548,
        .actionLabel = std::nullopt,
        .actionRoute = std::nullopt,
        .isDismissible = false,
    };
    const qint64 shown = queuecard::previewItemCount(*data);
    // A missing remainder counts as 0, meaning the preview is the whole list.
    const qint64 remainder = json::exact::optTruncated(*data, "previewRemainder").value_or(0);
    HomeWidget card = makeWidgetCard(constants, data, memo);
    // The remainder excludes the items shown, hence the sum: 5 shown and 12 left give "Showing 5
    // of 17 constituencies"; 5 and 0 give "5 constituencies".
    card.subtitle = remainder > 0 ? QStringLiteral("Showing %1 of %2 constituencies").arg(shown).arg(shown + remainder)
                                  : QString::number(shown) + QStringLiteral(" constituencies");
    return card;
}
