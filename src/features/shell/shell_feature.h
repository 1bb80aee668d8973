#pragma once

// The shell: the desktop frame around the pages of the shell route. Made once by the
// composition root (AppFeatures) or a test; it gives the page registry the shell's page, whose
// controller (ShellController) the router makes when the shell comes on the root stack.

#include "app/core.h"

class ShellFeature {
public:
    explicit ShellFeature(Core& core);
    ~ShellFeature();
    ShellFeature(const ShellFeature&) = delete;
    ShellFeature& operator=(const ShellFeature&) = delete;
};
