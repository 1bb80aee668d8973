#pragma once

// The pending actions: one action's detail page (its contents, decisions and decision drafts),
// and the approvals and amplify pages over the paged review queue. Gives the router the pages
// with their controllers.

#include "app/core.h"

class PendingActionsFeature {
public:
    explicit PendingActionsFeature(Core& core);
};
