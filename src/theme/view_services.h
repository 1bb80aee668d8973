#pragma once

// Where a view object takes its services from: the composition root handed to its constructor
// when C++ makes it, the root of its engine when QML does (take() in classBegin(), when the
// engine is known). A root handed in stays: take() does not replace it.

#include "app/app_services.h"

#include <QPointer>
#include <QQmlEngine>

class ViewServices {
public:
    ViewServices() = default;
    explicit ViewServices(AppServices& services)
        : m_services(&services)
    {
    }

    void take(const QObject* qmlObject)
    {
        if (!m_services) m_services = AppServices::of(qmlObject ? qmlEngine(qmlObject) : nullptr);
    }

    // Null before take() for an object made without a root, and once the root has gone.
    AppServices* get() const { return m_services.data(); }
    AppServices* operator->() const
    {
        Q_ASSERT(m_services);
        return m_services.data();
    }
    AppServices& operator*() const
    {
        Q_ASSERT(m_services);
        return *m_services;
    }
    explicit operator bool() const { return !m_services.isNull(); }

private:
    QPointer<AppServices> m_services;
};
