#pragma once

// The app-wide objects of the core, exposed to QML as singletons of the module. Each create
// returns the object of the engine's composition root (C++ keeps it), so every engine over one
// root sees the same object.

#include "app/app_services.h"
#include "theme/view_services.h"
#include "app/toast_queue.h"
#include "state/entity_refresh_bus.h"
#include "state/modal_presence.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

struct ToastQueueForeign {
    Q_GADGET
    QML_FOREIGN(ToastQueue)
    QML_NAMED_ELEMENT(ToastQueue)
    QML_SINGLETON
public:
    static ToastQueue* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::toasts);
    }
};

struct ModalPresenceForeign {
    Q_GADGET
    QML_FOREIGN(ModalPresence)
    QML_NAMED_ELEMENT(ModalPresence)
    QML_SINGLETON
public:
    static ModalPresence* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::modalPresence);
    }
};

struct EntityRefreshBusForeign {
    Q_GADGET
    QML_FOREIGN(EntityRefreshBus)
    QML_NAMED_ELEMENT(EntityRefreshBus)
    QML_SINGLETON
public:
    static EntityRefreshBus* create(QQmlEngine* engine, QJSEngine*)
    {
        return rootObjectOf(engine, &AppServices::entityRefresh);
    }
};
