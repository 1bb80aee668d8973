/*
 * Builds the cash card, whose subtitle goes through three stages: an invitation to connect while
 * there are no snapshots, a waiting text for a snapshot without a title, and otherwise the
 * snapshot's title.
 */
#include "features/dashboard/providers/cash_position_widget_provider.h"

#include "utils/json_read.h"

CashPositionWidgetProvider::CashPositionWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("cash_position"), 12, QStringLiteral("CashPositionWidgetProvider"))
{
}

std::optional<HomeWidget> CashPositionWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    namespace je = json::exact;
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("cash_position"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Cash Position"),
        .icon = 57860,
        .iconAsset = std::nullopt,
        .color = 0xFFD97548,
        .actionLabel = std::nullopt,
        .actionRoute = std::nullopt,
    };
    QString subtitle = QStringLiteral("Connect Razorpay or Zoho Books and I'll start tracking cash for you.");
    const Json* snapshots = je::optList(*data, "previewItems");
    // The list may be absent or empty, and front() needs at least one element, so both are ruled
    // out first.
    if (snapshots && !snapshots->empty()) {
        // The first item is taken as the latest, which relies on the list arriving newest first.
        const Json& latest = snapshots->front();
        // Only this item's shape is checked, as the others are not read.
        if (!latest.is_object()) je::fail("previewItems", "a list of maps", latest);
        subtitle = je::text(latest, "title", QStringLiteral("Waiting on your first snapshot"));
    }
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = subtitle;
    return card;
}
