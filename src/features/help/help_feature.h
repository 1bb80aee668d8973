#pragma once

// The pages that tell the user what the assistant can do for them: "What I can make", the
// skills it may use, switched on and off; and the help hub, its example prompts and how-tos.

#include "app/core.h"

class WorkItemsFeature;

class HelpFeature {
public:
    HelpFeature(Core& core, WorkItemsFeature& workItems);
};
