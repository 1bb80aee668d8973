#pragma once

// The home: the dashboard with its tiles, briefing and sheets, the desktop and phone landing
// pages, the command centre and the notifications page. Gives the router their pages.

#include "app/core.h"

class HomeFeature {
public:
    explicit HomeFeature(Core& core);
};
