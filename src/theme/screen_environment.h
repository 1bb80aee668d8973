#pragma once

// Where a page's screen snapshot goes when nothing else is given: the root's active screen
// context, the location of the root's router (none once the root has gone) and the root's frame
// scheduler.

#include "app/app_services.h"
#include "routing/router.h"
#include "state/screen_context_mixins.h"
#include "utils/clock.h"

#include <QPointer>

inline ScreenContextPublisher::Environment routedScreenEnvironment(AppServices& services)
{
    ScreenContextPublisher::Environment environment;
    environment.context = &services.activeScreen();
    environment.currentLocation = [root = QPointer<AppServices>(&services)] {
        Router* router = root ? root->held<Router>() : nullptr;
        return router ? router->currentLocation() : QString();
    };
    environment.scheduler = services.frames();
    return environment;
}

// Now on the root's clock while the root lasts (none after it): when a page's snapshot is
// captured, whatever context the page was given.
inline std::function<QDateTime()> rootNow(AppServices& services)
{
    return [root = QPointer<AppServices>(&services)] { return root ? root->clock().now() : QDateTime(); };
}
