#pragma once

#include "models/home_widget.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class WidgetOrchestrator;

// Turns one dashboard module's data into cards. The orchestrator asks the providers in order
// of priority (highest first); a provider reads its module's data from the orchestrator at the
// time of the call and holds nothing but its configuration.
class WidgetProvider {
public:
    virtual ~WidgetProvider() = default;

    // The module whose data this provider reads; also the prefix of every card id it makes.
    virtual QString moduleId() const = 0;
    virtual int priority() const = 0;

    // Told by the orchestrator that takes it: the one whose module data it reads from then on.
    virtual void registeredWith(const WidgetOrchestrator& orchestrator) { (void)orchestrator; }

    virtual QCoro::Task<bool> hasWidgets() = 0;
    // Asked only after hasWidgets answered true. May throw.
    virtual QCoro::Task<QList<HomeWidget>> getWidgets() = 0;
    virtual QCoro::Task<void> onWidgetTapped(QString widgetId)
    {
        (void)widgetId;
        co_return;
    }
    virtual QCoro::Task<void> onWidgetDismissed(QString widgetId)
    {
        (void)widgetId;
        co_return;
    }
};
