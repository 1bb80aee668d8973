#pragma once

// The dashboard's objects as singletons of the QML module: the arrangement and the menu badge
// counts. Each create returns the one of the engine's composition root (C++ keeps it).

#include "app/app_services.h"
#include "theme/view_services.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/dashboard_root.h"
#include "features/dashboard/data/dashboard_config_view_model.h"

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

struct DashboardConfigViewModelForeign {
    Q_GADGET
    QML_FOREIGN(DashboardConfigViewModel)
    QML_NAMED_ELEMENT(DashboardConfigViewModel)
    QML_SINGLETON
public:
    static DashboardConfigViewModel* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &DashboardConfigViewModel::of);
    }
};

struct MenuCountsBusForeign {
    Q_GADGET
    QML_FOREIGN(MenuCountsBus)
    QML_NAMED_ELEMENT(MenuCountsBus)
    QML_SINGLETON
public:
    static MenuCountsBus* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &DashboardRoot::menuCounts);
    }
};
