#pragma once

// The chat's root objects, for the views: the shown page's screen context, the floating
// composer's session and its measured height. Each create returns the object of the engine's
// composition root (C++ keeps it), so every page of an engine sees the same object; null when no
// root is behind the engine.

#include "state/active_screen_context.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"
#include "widgets/app/app_services_foreign.h"

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

struct ActiveScreenContextForeign {
    Q_GADGET
    QML_FOREIGN(ActiveScreenContext)
    QML_NAMED_ELEMENT(ActiveScreenContext)
    QML_SINGLETON
public:
    static ActiveScreenContext* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::activeScreen);
    }
};

struct FloatingComposerSessionForeign {
    Q_GADGET
    QML_FOREIGN(FloatingComposerSession)
    QML_NAMED_ELEMENT(FloatingComposerSession)
    QML_SINGLETON
public:
    static FloatingComposerSession* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::composerSession);
    }
};

struct FloatingComposerMetricsForeign {
    Q_GADGET
    QML_FOREIGN(FloatingComposerMetrics)
    QML_NAMED_ELEMENT(FloatingComposerMetrics)
    QML_SINGLETON
public:
    static FloatingComposerMetrics* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::composerMetrics);
    }
};
