#pragma once

// The controller the route made for the page on top of a window's root stack (the page's
// "controller"), when it is a T.

#include <QObject>
#include <QQuickItem>
#include <QVariant>

template <class T, class Window>
T* pageController(const Window& window)
{
    QQuickItem* page = window.currentPage();
    return page ? qobject_cast<T*>(page->property("controller").template value<QObject*>()) : nullptr;
}
