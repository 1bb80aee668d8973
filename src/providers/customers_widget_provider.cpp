/*
 * Builds the customers card from fixed card constants and a subtitle chosen from three counts in
 * the module's data.
 */
#include "providers/customers_widget_provider.h"

#include "providers/summary_card_text.h"

CustomersWidgetProvider::CustomersWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("customers"), 13, QStringLiteral("CustomersWidgetProvider"))
{
}

// Without data there is no card; with data there is one even when all counts are zero. The
// subtitle names a single count, the first that is at least 1 in the order renewal, at risk,
// active. With 2 renewals and 5 at risk it reads "2 customers coming up for renewal" and the 5 go
// unmentioned; with only 1 active it reads "1 active customer".
std::optional<HomeWidget> CustomersWidgetProvider::build(const Json* data) const
{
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

    HomeWidget card = makeWidgetCard(constants, data);
    // Picks the noun alone; the number is put in by each branch, since "active" stands between the
    // two.
    const auto customers = [](qint64 n) { return n == 1 ? QStringLiteral("customer") : QStringLiteral("customers"); };
    if (renewal >= 1)
        card.subtitle =
            QString::number(renewal) + QLatin1Char(' ') + customers(renewal) + QStringLiteral(" coming up for renewal");
    else if (atRisk >= 1)
        card.subtitle =
            QString::number(atRisk) + QLatin1Char(' ') + customers(atRisk) + QStringLiteral(" worth a check-in");
    else if (active >= 1) card.subtitle = QString::number(active) + QStringLiteral(" active ") + customers(active);
    else card.subtitle = QStringLiteral("No customers tagged yet");
    return card;
}
