#pragma once

#include "app/app_services.h"
#include "theme/app_theme.h"

// Puts the light mode back on the theme of the root (a root made later starts light).
inline void putBackLightMode(AppServices& root) { AppTheme::of(root).setDark(false); }
