/*
 * Turns the module's three customer counts into one card whose subtitle speaks of a single group.
 * buildCard leaves at once without data, reads the counts, lets makeWidgetCard fill in the fixed
 * parts from the constants and then sets the subtitle. The provider's own code keeps no state
 * between calls except those constants.
 */
#include "features/dashboard/providers/customers_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"

CustomersWidgetProvider::CustomersWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("customers"), 13, QStringLiteral("CustomersWidgetProvider"))
{
}

std::optional<HomeWidget> CustomersWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    // Values are matched by position: the nullopt after the icon number is the icon asset, the two
    // after the colour are the action's label and route.
    static const WidgetCardConstants constants{QStringLiteral("customers"),
                                               WidgetType::info,
                                               WidgetPriority::high,
                                               QStringLiteral("My customers"),
                                               57442,
                                               std::nullopt,
                                               0xFFD97548,
                                               std::nullopt,
                                               std::nullopt,
                                               true};
    if (!data) return std::nullopt;
    const qint64 renewal = summary_card::number(*data, "renewalCount");
    const qint64 active = summary_card::number(*data, "activeCount");
    const qint64 atRisk = summary_card::number(*data, "atRiskCount");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    const QString one = QStringLiteral("customer"), many = QStringLiteral("customers");
    // The first count of at least 1 wins, so the order is the ranking: renewal 0, atRisk 2 and
    // active 9 gives the check-in text for 2.
    if (renewal >= 1)
        card.subtitle = summary_card::counted(renewal, one, many) + QStringLiteral(" coming up for renewal");
    else if (atRisk >= 1)
        card.subtitle = summary_card::counted(atRisk, one, many) + QStringLiteral(" worth a check-in");
    else if (active >= 1)
        card.subtitle = summary_card::counted(active, QStringLiteral("active ") + one, QStringLiteral("active ") + many);
    else card.subtitle = QStringLiteral("No customers tagged yet");
    return card;
}
