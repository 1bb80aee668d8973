#pragma once

// The host's digest-audio state as the tiles read it: one object the host (the dashboard body)
// owns and sets afresh on every change of its one player. Each tile's model listens and redraws
// only what changes for its own rows, so a position report costs the playing tile alone.

#include "features/home/tiles/widget_tile_audio_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class WidgetTileAudio : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard's host makes the audio state")
public:
    explicit WidgetTileAudio(QObject* parent = nullptr);

    const WidgetTileAudioState& state() const { return m_state; }
    // Takes the new state (and its callbacks); changed() only when the player's state differs.
    void setState(WidgetTileAudioState state);

    // What the tiles report: through the state's callbacks, ignored when the host gave none.
    void toggle(const HomeWidgetPreviewItem& item) const;
    void seek(std::chrono::milliseconds position) const;

Q_SIGNALS:
    void changed();

private:
    WidgetTileAudioState m_state;
};
