/*
 * Holds the latest player state and passes the tiles' taps and seeks to its callbacks.
 */
#include "features/home/tiles/widget_tile_audio.h"

WidgetTileAudio::WidgetTileAudio(QObject* parent)
    : QObject(parent)
{
}

void WidgetTileAudio::setState(WidgetTileAudioState state)
{
    // Compared before the move overwrites the old state; new callbacks are stored even without a
    // signal.
    const bool same = m_state.samePlayer(state);
    m_state = std::move(state);
    if (!same) Q_EMIT changed();
}

void WidgetTileAudio::toggle(const HomeWidgetPreviewItem& item) const
{
    if (m_state.onToggle) m_state.onToggle(item);
}

void WidgetTileAudio::seek(std::chrono::milliseconds position) const
{
    if (m_state.onSeek) m_state.onSeek(position);
}
