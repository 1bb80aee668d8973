#pragma once

#include "app/toast_queue.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Router;

// Steps that run only while the page that asked is still there. A page's context is its
// controller (or any object that lives exactly as long as the page).
class ContextUtils {
public:
    static bool isMounted(const QObject* context) { return context != nullptr; }
    // Replaces the location with the route through the router (the page's root's), only while
    // mounted; nothing without a router.
    static void safeNavigate(const QPointer<QObject>& context, Router* router, const QString& route);
    static void safeShowSnackBar(const QPointer<QObject>& context, ToastQueue& toasts, const QString& text,
                                 ToastVariant variant = ToastVariant::info);
    static void safeExecute(const QPointer<QObject>& context, const std::function<void(QObject*)>& action);
};
