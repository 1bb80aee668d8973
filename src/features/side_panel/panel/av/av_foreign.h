#pragma once

// The panel's audio and video artifacts and their playback as the av views see them: the
// artifact comes from the panel, the views bind to it and forward taps.

#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/av/media_playback.h"
#include "features/side_panel/buffers/video_artifact.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

struct AudioArtifactForeign {
    Q_GADGET
    QML_FOREIGN(AudioArtifact)
    QML_NAMED_ELEMENT(AudioArtifact)
    QML_UNCREATABLE("opened by the artifact panel")
};

struct VideoArtifactForeign {
    Q_GADGET
    QML_FOREIGN(VideoArtifact)
    QML_NAMED_ELEMENT(VideoArtifact)
    QML_UNCREATABLE("opened by the artifact panel")
};

struct MediaPlaybackForeign {
    Q_GADGET
    QML_FOREIGN(MediaPlayback)
    QML_NAMED_ELEMENT(MediaPlayback)
    QML_UNCREATABLE("owned by an audio or video artifact")
};
