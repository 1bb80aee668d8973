#pragma once

#include "app/app_services.h"
#include "routing/router.h"
#include "state/screen_context_mixins.h"

#include <QPointer>

// Where the audit pages publish their snapshots: the root's active screen context, the router's
// current location and the root's frame scheduler.
inline ScreenContextPublisher::Environment auditScreenEnvironment(AppServices& services)
{
    ScreenContextPublisher::Environment environment;
    environment.context = &services.activeScreen();
    environment.currentLocation = [held = QPointer<AppServices>(&services)] {
        Router* r = held ? held->held<Router>() : nullptr;
        return r ? r->currentLocation() : QString();
    };
    environment.scheduler = services.frames();
    return environment;
}
