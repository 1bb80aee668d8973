#include "routing/context_utils.h"

#include "routing/app_router.h"

void ContextUtils::safeNavigate(const QPointer<QObject>& context, Router* router, const QString& route)
{
    if (!context || !router) return;
    router->go(route);
}

void ContextUtils::safeShowSnackBar(const QPointer<QObject>& context, ToastQueue& toasts, const QString& text, ToastVariant variant)
{
    if (!context) return;
    toasts.show(text, {}, variant, {}, 4000);
}

void ContextUtils::safeExecute(const QPointer<QObject>& context, const std::function<void(QObject*)>& action)
{
    if (context && action) action(context.data());
}
