/*
 * Builds the competitors card from fixed constants and a single number, the count of tracked
 * competitors, which decides the wording of the subtitle. Null data yields no card, while data
 * with a count of zero still yields one that says nothing is tracked yet.
 */
#include "features/dashboard/providers/competitors_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"

CompetitorsWidgetProvider::CompetitorsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("competitors"), 11, QStringLiteral("CompetitorsProvider"))
{
}

std::optional<HomeWidget> CompetitorsWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("competitors_recent"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Competitors"),
                                               57764,
                                               QStringLiteral("assets/icons/contacts.svg"),
                                               0xFF0078D4,
                                               QStringLiteral("View All"),
                                               QStringLiteral("/competitors"),
                                               true};
    if (!data) return std::nullopt;
    const qint64 competitors = summary_card::number(*data, "competitorsCount");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    // Noun and verb both change with the number, so one competitor has a sentence of its own: 1
    // gives "What 1 competitor is talking about", 4 gives "What 4 competitors are talking about".
    if (competitors == 0) card.subtitle = QStringLiteral("No competitors tracked yet");
    else if (competitors == 1) card.subtitle = QStringLiteral("What 1 competitor is talking about");
    else
        card.subtitle =
            QStringLiteral("What ") + QString::number(competitors) + QStringLiteral(" competitors are talking about");
    return card;
}
