#pragma once

// Goals and strategies: the goals page with the strategies serving each goal, the goal library,
// the strategies list and one strategy. Gives the router the pages with their controllers.

#include "app/core.h"

#include <QUrl>

class GoalsFeature {
public:
    explicit GoalsFeature(Core& core);

private:
    static QUrl page(const char* file);
};
