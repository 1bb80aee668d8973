#pragma once

// The one side panel of a root: the providers' panel slot gets its factory here, so the panel is
// made on its first read (AppRoot.artifactPanel) over the root's objects. The side panel feature
// installs it when it is made; a test that shows the panel without the feature installs it itself.

class AppProviders;
class AppServices;

void installArtifactPanel(AppProviders& providers, AppServices& services);
