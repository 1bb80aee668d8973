#pragma once

// Decision rules: the list of the user's rules and the page of one rule, with its scope picker
// and response editor. Gives the router the two pages with their controllers.

#include "app/core.h"

class DecisionsFeature {
public:
    explicit DecisionsFeature(Core& core);
};
