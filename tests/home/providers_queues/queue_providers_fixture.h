/*
 * Builds ten widget providers as one list and finds a single one by the id it reports through
 * moduleId(). The lookup makes a new list on each call, so providers from two calls share no
 * instance, and a test can change one without touching another's.
 */
#pragma once

// The ten queue and preview providers by module id, for the tests of this folder.

#include "providers/calendar_queue_widget_provider.h"
#include "providers/cash_position_widget_provider.h"
#include "providers/constituency_heat_map_widget_provider.h"
#include "providers/engagement_queue_widget_provider.h"
#include "providers/inbox_queue_widget_provider.h"
#include "providers/invoices_widget_provider.h"
#include "providers/messaging_queue_widget_provider.h"
#include "providers/reviews_widget_provider.h"
#include "providers/today_briefing_widget_provider.h"
#include "providers/vendor_health_widget_provider.h"

#include <QList>

#include <memory>
#include <stdexcept>

inline QList<std::shared_ptr<TypedWidgetProvider>> queueProviders()
{
    return {std::make_shared<CalendarQueueWidgetProvider>(),       std::make_shared<TodayBriefingWidgetProvider>(),
            std::make_shared<ConstituencyHeatMapWidgetProvider>(), std::make_shared<EngagementQueueWidgetProvider>(),
            std::make_shared<MessagingQueueWidgetProvider>(),      std::make_shared<ReviewsWidgetProvider>(),
            std::make_shared<InboxQueueWidgetProvider>(),          std::make_shared<InvoicesWidgetProvider>(),
            std::make_shared<CashPositionWidgetProvider>(),        std::make_shared<VendorHealthWidgetProvider>()};
}

// The returned shared_ptr keeps the match alive after the temporary list and the other nine
// providers are released.
inline std::shared_ptr<TypedWidgetProvider> queueProvider(const QString& module)
{
    for (auto& provider : queueProviders())
        if (provider->moduleId() == module) return provider;
    // An unknown id ends in an exception that names it, so callers need no null check.
    throw std::invalid_argument("no queue provider for " + module.toStdString());
}
