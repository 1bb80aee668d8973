#pragma once

// What the dashboard does with a route a card names (a row's route, a suggested action, the
// action queue, the digest) and with a card's resync. A card's text comes from the server, so a
// route is followed inside the app only when the router has a page for it, and opened outside
// only when it is an http or https address; anything else is dropped with one log line.

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class AppServices;
class DashboardWidgetRepository;

enum class DashboardRouteKind {
    nothing,  // an empty text
    push,     // an app path the router knows
    external, // an http or https address
    dropped,  // anything else
};

struct DashboardRouteOpening {
    DashboardRouteKind kind = DashboardRouteKind::nothing;
    QString target; // push: the path; external: the address
};

// routerKnows: whether the router has a page for an app path.
DashboardRouteOpening dashboardRouteOpening(const QString& text, const std::function<bool(const QString&)>& routerKnows);

// Carries the opening out through the root's router and its URL opener, and logs a dropped
// route. Without a root (or a router) an app path is dropped and a web address is not opened. Gives what was done.
DashboardRouteKind openDashboardRoute(const QString& text, AppServices* services);

// A card's resync: when the shape id is known, asks the server to resync the shape (a failure is
// logged and does not stop the rest), then refreshes the card's module. What the refresh throws
// is passed on.
QCoro::Task<void> resyncDashboardWidget(DashboardWidgetRepository repository, std::optional<QString> shapeId,
                                        std::function<QCoro::Task<void>()> refreshModule);
