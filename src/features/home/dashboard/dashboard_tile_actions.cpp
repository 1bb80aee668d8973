/*
 * Classifies a route text and then acts on the result. dashboardRouteOpening decides without side
 * effects, asking about app paths through a callback; openDashboardRoute supplies that callback
 * from the router, then pushes, opens or logs. The resync coroutine is separate from this and
 * shares only the log category.
 */
#include "features/home/dashboard/dashboard_tile_actions.h"

#include "app/app_services.h"
#include "repositories/dashboard_widget_repository.h"
#include "routing/router.h"
#include "features/dashboard/data/dashboard_log.h"
#include "utils/url_opener.h"

#include <QUrl>

DashboardRouteOpening dashboardRouteOpening(const QString& text, const std::function<bool(const QString&)>& routerKnows)
{
    const QString route = text.trimmed();
    if (route.isEmpty()) return {};
    const QUrl url(route, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty()) {
        return {DashboardRouteKind::external, route};
    }
    // A text starting with two slashes names a host rather than an app path, so it is refused
    // before the router is asked.
    if (route.startsWith(QLatin1Char('/')) && !route.startsWith(QLatin1String("//")) && routerKnows && routerKnows(route)) {
        return {DashboardRouteKind::push, route};
    }
    return {DashboardRouteKind::dropped, {}};
}

namespace {

// One line for a route not followed: an app path without its query, else only the scheme (a
// script or data link carries its payload after it).
void logDroppedRoute(const QString& text)
{
    const QString route = text.trimmed();
    QString shown;
    if (route.startsWith(QLatin1Char('/'))) {
        // For example "/cards/7?tab=a#b" is logged as "/cards/7"; the second cut also covers a
        // path with a fragment but no query.
        shown = route.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    } else {
        const QString scheme = QUrl(route).scheme();
        shown = scheme.isEmpty() ? QStringLiteral("a route without a scheme") : scheme + QLatin1Char(':');
    }
    qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] route not followed: ") + shown;
}

} // namespace

DashboardRouteKind openDashboardRoute(const QString& text, AppServices* services)
{
    Router* router = services ? services->held<Router>() : nullptr;
    const auto knows = [router](const QString& path) {
        if (!router) return false;
        const Router::Resolution resolution = router->resolve(path);
        // A resolution counts only if it has no error and at least one page, so an empty result is
        // treated as an unknown path.
        return !resolution.error && !resolution.pages.isEmpty();
    };
    const DashboardRouteOpening opening = dashboardRouteOpening(text, knows);
    switch (opening.kind) {
    // The router needs no null check here: push is chosen only when knows returned true, which it
    // never does without a router.
    case DashboardRouteKind::push: router->push(opening.target); break;
    case DashboardRouteKind::external:
        if (services) services->urls().openExternal(QUrl(opening.target));
        break;
    case DashboardRouteKind::dropped: logDroppedRoute(text); break;
    case DashboardRouteKind::nothing: break;
    }
    return opening.kind;
}

// The parameters are taken by value so that the coroutine owns them across its suspensions; a
// reference could outlive the caller's object. refreshModule must hold a callable, as it is
// invoked in every case where the resync returns a reply or is skipped.
QCoro::Task<void> resyncDashboardWidget(DashboardWidgetRepository repository, std::optional<QString> shapeId,
                                        std::function<QCoro::Task<void>()> refreshModule)
{
    if (shapeId && !shapeId->isEmpty()) {
        const DashboardWidgetReply reply = co_await repository.resync(*shapeId);
        if (!reply.ok) {
            qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] widget resync failed shapeId=") + *shapeId
                                                  + QStringLiteral(": ") + reply.error;
        }
    }
    co_await refreshModule();
}
