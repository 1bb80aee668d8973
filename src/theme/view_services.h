#pragma once

// Where a view object takes its services from: the composition root handed to its constructor
// by the C++ that makes it, held weakly (null once the root has gone).

#include "app/app_services.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

class ViewServices {
public:
    ViewServices() = default;
    explicit ViewServices(AppServices& services)
        : m_services(&services)
    {
    }

    // Null for an object made without a root, and once the root has gone.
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
    // The root's HTTP client. Throws std::runtime_error once the root has gone: a request made
    // then has no client to go through, and fails like one that could not be sent.
    DioClient& http() const
    {
        if (!m_services) throw std::runtime_error("the composition root has gone");
        return m_services->http();
    }

private:
    QPointer<AppServices> m_services;
};

// What a QML singleton's create() returns for an object of the engine's root: the one `get`
// (a member of AppServices, or a callable taking the root) gives, kept by C++; null without a
// root.
template <class Get>
auto rootObjectOf(QQmlEngine* engine, Get get)
{
    AppServices* services = AppServices::of(engine);
    using Object = std::remove_reference_t<std::invoke_result_t<Get, AppServices&>>;
    if (!services) return static_cast<Object*>(nullptr);
    Object* object = std::addressof(std::invoke(get, *services));
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

// A view object a root keeps (made on its first use, gone with the root) whose default
// constructor stays private, since Qt 6.4 makes a QML singleton through an accessible default
// constructor rather than through its create(): T befriends RootMade<T> and takes
// services.made<RootMade<T>>().object.
template <class T>
struct RootMade {
    T object;
};

// What a view singleton's create() returns: T::of() of the engine's root, kept by C++; null
// without a root.
template <class T>
T* rootSingleton(QQmlEngine* engine)
{
    return rootObjectOf(engine, [](AppServices& services) -> T& { return T::of(services); });
}

// What a root's maker hands the view that asked: the object it made for `owner` (its parent),
// kept by the owner rather than by the script that asked.
template <class T>
T* keptByOwner(T* made)
{
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}
