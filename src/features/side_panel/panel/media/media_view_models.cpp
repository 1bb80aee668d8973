/*
 * Makes a callback that looks up the router on each call and does nothing when the services or
 * router are absent.
 */
#include "features/side_panel/panel/media/media_view_models.h"

#include "routing/router.h"

std::function<void(const QString&, const QVariant&)> media_view_models::routePusher(AppServices* services)
{
    QPointer<AppServices> root(services);
    return [root](const QString& location, const QVariant& extra) {
        if (Router* router = root ? root->held<Router>() : nullptr) router->push(location, extra);
    };
}
