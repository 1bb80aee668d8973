/*
 * Describes the sales funnel by its most pressing count. buildCard reads three numbers, takes the
 * fixed parts of the card from makeWidgetCard and words the subtitle from the first number that is
 * at least 1. An empty funnel still gets a card with its own sentence, whereas missing data gives
 * no card.
 */
#include "features/dashboard/providers/leads_funnel_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"

LeadsFunnelWidgetProvider::LeadsFunnelWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("leads_funnel"), 14, QStringLiteral("LeadsFunnelWidgetProvider"))
{
}

std::optional<HomeWidget> LeadsFunnelWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("leads_funnel"),
                                               WidgetType::info,
                                               WidgetPriority::high,
                                               QStringLiteral("Leads in my funnel"),
                                               57764,
                                               std::nullopt,
                                               0xFFD97548,
                                               std::nullopt,
                                               std::nullopt,
                                               true};
    if (!data) return std::nullopt;
    const qint64 needsAttention = summary_card::number(*data, "needsAttentionCount");
    const qint64 closeToClosing = summary_card::number(*data, "closeToClosingCount");
    const qint64 total = summary_card::number(*data, "totalInFunnel");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    using summary_card::counted;
    // Attention comes before closing, and closing before the total, so 0, 2 and 15 speak of the 2
    // close to closing. The verb is passed along with the noun so that both agree with the count:
    // "1 lead needs" but "3 leads need".
    if (needsAttention >= 1)
        card.subtitle = counted(needsAttention, QStringLiteral("lead needs"), QStringLiteral("leads need"))
            + QStringLiteral(" your attention now");
    else if (closeToClosing >= 1)
        card.subtitle = counted(closeToClosing, QStringLiteral("lead is"), QStringLiteral("leads are"))
            + QStringLiteral(" close to closing");
    else if (total >= 1)
        card.subtitle = counted(total, QStringLiteral("lead"), QStringLiteral("leads")) + QStringLiteral(" being nurtured");
    else card.subtitle = QStringLiteral("No leads in your funnel yet");
    return card;
}
