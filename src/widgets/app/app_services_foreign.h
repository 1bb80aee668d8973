#pragma once

// The composition root as QML sees it: one singleton per engine, the root that main (or a test)
// built and attached to that engine. C++ keeps it.

#include "app/app_services.h"
#include "theme/view_services.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

struct AppServicesForeign {
    Q_GADGET
    QML_FOREIGN(AppServices)
    QML_NAMED_ELEMENT(AppServices)
    QML_SINGLETON
public:
    static AppServices* create(QQmlEngine* engine, QJSEngine*)
    {
        AppServices* services = AppServices::of(engine);
        if (services) QJSEngine::setObjectOwnership(services, QJSEngine::CppOwnership);
        return services;
    }
};

// The root of the engine that made a QML object, once the engine is known; null for an object no
// engine made.
inline AppServices* appServicesOf(const QObject* qmlObject)
{
    return AppServices::of(qmlObject ? qmlEngine(qmlObject) : nullptr);
}
