#pragma once

// The dashboard's process-wide objects as singletons of the QML module: the arrangement and
// the menu badge counts. Each create returns the one instance (C++ keeps it).

#include "services/dashboard/menu_counts_bus.h"
#include "view_models/dashboard_config_view_model.h"

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

struct DashboardConfigViewModelForeign {
    Q_GADGET
    QML_FOREIGN(DashboardConfigViewModel)
    QML_NAMED_ELEMENT(DashboardConfigViewModel)
    QML_SINGLETON
public:
    static DashboardConfigViewModel* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&DashboardConfigViewModel::instance(), QJSEngine::CppOwnership);
        return &DashboardConfigViewModel::instance();
    }
};

struct MenuCountsBusForeign {
    Q_GADGET
    QML_FOREIGN(MenuCountsBus)
    QML_NAMED_ELEMENT(MenuCountsBus)
    QML_SINGLETON
public:
    static MenuCountsBus* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&MenuCountsBus::instance(), QJSEngine::CppOwnership);
        return &MenuCountsBus::instance();
    }
};
