/*
 * Shows the number of active goals as a card. buildCard picks which of two keys holds the count,
 * reads it, and words the subtitle for none, one or several. Data without goals still gives a
 * card; missing data gives none.
 */
#include "features/dashboard/providers/goals_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json_read.h"

GoalsWidgetProvider::GoalsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("goals"), 10, QStringLiteral("GoalsProvider"))
{
}

std::optional<HomeWidget> GoalsWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    // The card id starts with the module id "goals", as the ids of a provider's cards must.
    static const WidgetCardConstants constants{QStringLiteral("goals_active"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Goals"),
                                               57553,
                                               QStringLiteral("assets/icons/target.svg"),
                                               0xFFD97548,
                                               QStringLiteral("View All"),
                                               QStringLiteral("/goals"),
                                               true};
    if (!data) return std::nullopt;
    // Older servers send the count as "count".
    const bool hasActive = json::exact::at(*data, "activeCount") != nullptr;
    // The key is chosen by presence, not by value: an "activeCount" of 0 beside a "count" of 5 is
    // read as 0 and gives "No goals declared yet".
    const qint64 active = summary_card::number(*data, hasActive ? "activeCount" : "count");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    if (active == 0) card.subtitle = QStringLiteral("No goals declared yet");
    else if (active == 1) card.subtitle = QStringLiteral("1 active goal");
    else card.subtitle = QString::number(active) + QStringLiteral(" active goals");
    return card;
}
