#pragma once

#include "app/app_services.h"
#include "theme/app_theme.h"

#include <QtGlobal>

// The theme of the test's composition root (the newest one alive): the one the views the test
// loads paint with.
inline AppTheme& rootTheme()
{
    AppServices* services = AppServices::current();
    if (!services) qFatal("rootTheme(): the test has no composition root");
    return AppTheme::of(*services);
}

// Puts the light mode back on the theme of the root alive, if there is one (a root made later
// starts light).
inline void putBackLightMode()
{
    if (AppServices* services = AppServices::current()) AppTheme::of(*services).setDark(false);
}
