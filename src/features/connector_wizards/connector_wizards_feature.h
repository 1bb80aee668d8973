#pragma once

// The connector setup wizards: one page per connector that has no sign-in flow, each taking the
// user's credential step by step and handing it to the backend. The pages are pushed by name
// for their result (true once the user leaves the done step through "Back to settings").

#include "app/core.h"

class ConnectorWizardsFeature {
public:
    explicit ConnectorWizardsFeature(Core& core);
    ~ConnectorWizardsFeature();
};
