#pragma once

#include "features/side_panel/av/panel_media_player.h"

class Artifact;

namespace panel_media {
// Gives a freshly opened audio or video artifact its player, which starts at once; other
// artifacts, and ones that have a player, are left alone.
void start(Artifact& artifact, const PanelMediaPlayers& players);
} // namespace panel_media
