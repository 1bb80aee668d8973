#pragma once

// The side panel: the studio's workspace, the deck and image editors and the page shown when an
// editor's route comes without its document. Made once by the composition root (AppFeatures) or
// a test's FeatureRig; it gives the page registry those pages and the root's providers the
// artifact panel (the shell's and the chat's AbstractArtifactPanel). The panel's frame is loaded by
// the shell's slot from this feature's module.

#include "app/core.h"

class SidePanelFeature {
public:
    explicit SidePanelFeature(Core& core);
    ~SidePanelFeature();
    SidePanelFeature(const SidePanelFeature&) = delete;
    SidePanelFeature& operator=(const SidePanelFeature&) = delete;
};
