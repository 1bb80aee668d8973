#pragma once

// The process-wide objects of the core, exposed to QML as singletons of the module. Each create
// returns the one instance (C++ keeps it), so every engine sees the same object.

#include "app/toast_queue.h"
#include "state/entity_refresh_bus.h"
#include "state/modal_presence.h"

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

struct ToastQueueForeign {
    Q_GADGET
    QML_FOREIGN(ToastQueue)
    QML_NAMED_ELEMENT(ToastQueue)
    QML_SINGLETON
public:
    static ToastQueue* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&ToastQueue::instance(), QJSEngine::CppOwnership);
        return &ToastQueue::instance();
    }
};

struct ModalPresenceForeign {
    Q_GADGET
    QML_FOREIGN(ModalPresence)
    QML_NAMED_ELEMENT(ModalPresence)
    QML_SINGLETON
public:
    static ModalPresence* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&ModalPresence::instance(), QJSEngine::CppOwnership);
        return &ModalPresence::instance();
    }
};

struct EntityRefreshBusForeign {
    Q_GADGET
    QML_FOREIGN(EntityRefreshBus)
    QML_NAMED_ELEMENT(EntityRefreshBus)
    QML_SINGLETON
public:
    static EntityRefreshBus* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&EntityRefreshBus::instance(), QJSEngine::CppOwnership);
        return &EntityRefreshBus::instance();
    }
};
