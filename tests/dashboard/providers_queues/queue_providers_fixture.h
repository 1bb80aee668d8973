/*
 * Creates the provider objects that the tests run against and finds one by the id it reports
 * itself. The lookup goes through the full list, so a provider added there can be found without a
 * second table to keep in step.
 */
#pragma once

// The ten queue and preview providers by module id, for the tests of this folder.

#include "features/dashboard/providers/calendar_queue_widget_provider.h"
#include "features/dashboard/providers/cash_position_widget_provider.h"
#include "features/dashboard/providers/constituency_heat_map_widget_provider.h"
#include "features/dashboard/providers/engagement_queue_widget_provider.h"
#include "features/dashboard/providers/inbox_queue_widget_provider.h"
#include "features/dashboard/providers/invoices_widget_provider.h"
#include "features/dashboard/providers/messaging_queue_widget_provider.h"
#include "features/dashboard/providers/reviews_widget_provider.h"
#include "features/dashboard/providers/today_briefing_widget_provider.h"
#include "features/dashboard/providers/vendor_health_widget_provider.h"

#include <QList>

#include <memory>
#include <stdexcept>

// Each call makes new instances, so no provider state carries over from one test row to the next.
inline QList<std::shared_ptr<TypedWidgetProvider>> queueProviders()
{
    return {std::make_shared<CalendarQueueWidgetProvider>(),       std::make_shared<TodayBriefingWidgetProvider>(),
            std::make_shared<ConstituencyHeatMapWidgetProvider>(), std::make_shared<EngagementQueueWidgetProvider>(),
            std::make_shared<MessagingQueueWidgetProvider>(),      std::make_shared<ReviewsWidgetProvider>(),
            std::make_shared<InboxQueueWidgetProvider>(),          std::make_shared<InvoicesWidgetProvider>(),
            std::make_shared<CashPositionWidgetProvider>(),        std::make_shared<VendorHealthWidgetProvider>()};
}

// The returned pointer shares ownership, so the provider outlives the temporary list it was found
// in.
inline std::shared_ptr<TypedWidgetProvider> queueProvider(const QString& module)
{
    for (auto& provider : queueProviders())
        if (provider->moduleId() == module) return provider;
    // A mistyped module id in a test row ends here instead of giving a null provider.
    throw std::invalid_argument("no queue provider for " + module.toStdString());
}
