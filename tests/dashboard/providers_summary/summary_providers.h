/*
 * Creates the providers under test and finds one of them by its module id. Both functions build
 * new instances on each call and keep no shared state, so a test can't affect another through a
 * provider. A lookup builds the full list, returns the match and drops the rest.
 */
#pragma once

// The thirteen summary providers, by module id, for the tests of this folder.

#include "features/dashboard/providers/analytics_widget_provider.h"
#include "features/dashboard/providers/calendar_widget_provider.h"
#include "features/dashboard/providers/competitors_widget_provider.h"
#include "features/dashboard/providers/conversations_widget_provider.h"
#include "features/dashboard/providers/customers_widget_provider.h"
#include "features/dashboard/providers/decision_action_executions_widget_provider.h"
#include "features/dashboard/providers/goals_widget_provider.h"
#include "features/dashboard/providers/leads_funnel_widget_provider.h"
#include "features/dashboard/providers/mentions_dossier_widget_provider.h"
#include "features/dashboard/providers/sequence_cohort_pulse_widget_provider.h"
#include "features/dashboard/providers/sm_activity_widget_provider.h"
#include "features/dashboard/providers/strategies_widget_provider.h"
#include "features/dashboard/providers/task_widget_provider.h"

#include <QString>

#include <memory>
#include <stdexcept>

// A provider missing from this list escapes the tests that loop over it, so a new one has to be
// added here.
inline QList<std::shared_ptr<TypedWidgetProvider>> summaryProviders()
{
    return {std::make_shared<TaskWidgetProvider>(),
            std::make_shared<CalendarWidgetProvider>(),
            std::make_shared<AnalyticsWidgetProvider>(),
            std::make_shared<ConversationsWidgetProvider>(),
            std::make_shared<DecisionActionExecutionsWidgetProvider>(),
            std::make_shared<GoalsWidgetProvider>(),
            std::make_shared<StrategiesWidgetProvider>(),
            std::make_shared<CompetitorsWidgetProvider>(),
            std::make_shared<MentionsDossierWidgetProvider>(),
            std::make_shared<LeadsFunnelWidgetProvider>(),
            std::make_shared<SequenceCohortPulseWidgetProvider>(),
            std::make_shared<CustomersWidgetProvider>(),
            std::make_shared<SmActivityWidgetProvider>()};
}

// The comparison is exact, and an unknown id throws instead of returning null, so callers may use
// the result unchecked.
inline std::shared_ptr<TypedWidgetProvider> summaryProvider(const QString& module)
{
    // Returning the element copies its shared pointer, so the provider outlives the temporary
    // list.
    for (auto& provider : summaryProviders()) {
        if (provider->moduleId() == module) return provider;
    }
    throw std::invalid_argument("no summary provider for " + module.toStdString());
}
