/*
 * Reports how many engine executions the module's data counts, as a one-line card. buildCard needs
 * data to make a card at all, but a count of zero still gives one, with its own sentence. The
 * fixed parts come from makeWidgetCard, and the subtitle is set on the card it returns.
 */
#include "features/dashboard/providers/decision_action_executions_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"

DecisionActionExecutionsWidgetProvider::DecisionActionExecutionsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("mandate_executions"), 11, QStringLiteral("DecisionActionExecutionsProvider"))
{
}

std::optional<HomeWidget> DecisionActionExecutionsWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    // The id is longer than the module id but starts with it, which keeps the rule that a module
    // id prefixes its cards' ids.
    static const WidgetCardConstants constants{QStringLiteral("mandate_executions_recent"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Engine Activity"),
                                               57780,
                                               QStringLiteral("assets/icons/automated.svg"),
                                               0xFF0078D4,
                                               QStringLiteral("View All"),
                                               QStringLiteral("/content"),
                                               true};
    if (!data) return std::nullopt;
    const qint64 executions = summary_card::number(*data, "executionsCount");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    // The 24 hours are wording: the count is shown as sent, with no time checked here.
    if (executions == 0) card.subtitle = QStringLiteral("No engine activity in the last 24h");
    else if (executions == 1) card.subtitle = QStringLiteral("1 execution in the last 24h");
    else card.subtitle = QString::number(executions) + QStringLiteral(" executions in the last 24h");
    return card;
}
