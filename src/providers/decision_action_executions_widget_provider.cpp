/*
 * Provider of the "mandate_executions" module, which is the key to search for, not the class name;
 * build() returns no card.
 */
#include "providers/decision_action_executions_widget_provider.h"

DecisionActionExecutionsWidgetProvider::DecisionActionExecutionsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("mandate_executions"), 11, QStringLiteral("DecisionActionExecutionsProvider"))
{
}

std::optional<HomeWidget> DecisionActionExecutionsWidgetProvider::build(const Json* data) const
{
    (void)data;
    return std::nullopt;
}
