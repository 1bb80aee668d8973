#pragma once

// The state of the host's one digest-audio player as every tile, audio row and playbar reads
// it: a plain value the host makes afresh on each change of its player, so that a position
// report reaches the audio views and leaves the cards as they are.

#include "models/widget_preview/widget_preview_records.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

struct WidgetTileAudioState {
    std::optional<QString> playingId; // the selected item (a preview item's id, or a digest id)
    std::chrono::milliseconds position{0};
    std::chrono::milliseconds duration{0}; // zero while not yet known
    bool loading = false;                  // the selected item's audio is being fetched
    bool playing = false;
    std::function<void(const HomeWidgetPreviewItem&)> onToggle; // play, pause or load an item
    std::function<void(std::chrono::milliseconds)> onSeek;

    bool isActive(const HomeWidgetPreviewItem& item) const { return playingId && *playingId == item.id; }
    bool isActive(const QString& id) const { return playingId && *playingId == id; }

    // The same player state (the callbacks are not compared).
    bool samePlayer(const WidgetTileAudioState& other) const
    {
        return playingId == other.playingId && position == other.position && duration == other.duration
            && loading == other.loading && playing == other.playing;
    }
};
