#pragma once

// The chat's root objects, for the views: the shown page's screen context, the floating
// composer's session and its measured height. Each create returns the application's one
// instance (C++ keeps it), so every engine and every page sees the same object.

#include "state/active_screen_context.h"
#include "state/floating_composer_metrics.h"
#include "state/floating_composer_session.h"

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

struct ActiveScreenContextForeign {
    Q_GADGET
    QML_FOREIGN(ActiveScreenContext)
    QML_NAMED_ELEMENT(ActiveScreenContext)
    QML_SINGLETON
public:
    static ActiveScreenContext* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&ActiveScreenContext::instance(), QJSEngine::CppOwnership);
        return &ActiveScreenContext::instance();
    }
};

struct FloatingComposerSessionForeign {
    Q_GADGET
    QML_FOREIGN(FloatingComposerSession)
    QML_NAMED_ELEMENT(FloatingComposerSession)
    QML_SINGLETON
public:
    static FloatingComposerSession* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&FloatingComposerSession::instance(), QJSEngine::CppOwnership);
        return &FloatingComposerSession::instance();
    }
};

struct FloatingComposerMetricsForeign {
    Q_GADGET
    QML_FOREIGN(FloatingComposerMetrics)
    QML_NAMED_ELEMENT(FloatingComposerMetrics)
    QML_SINGLETON
public:
    static FloatingComposerMetrics* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&FloatingComposerMetrics::instance(), QJSEngine::CppOwnership);
        return &FloatingComposerMetrics::instance();
    }
};
