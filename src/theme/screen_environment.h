#pragma once

// Where a page's screen snapshot goes when nothing else is given: the root's active screen
// context, the location of the root's router (none once the root has gone) and the root's frame
// scheduler.

#include "app/app_services.h"
#include "routing/router.h"
#include "state/screen_context_mixins.h"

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
