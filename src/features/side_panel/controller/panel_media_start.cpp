/*
 * Tries the audio, video and editable video types in turn and starts the first match with a newly
 * made player. hasPlayer() is asked before the factory runs, so a repeated call neither builds a
 * player nor restarts one.
 */
#include "features/side_panel/controller/panel_media_start.h"

#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/buffers/editable_video_artifact.h"
#include "features/side_panel/buffers/video_artifact.h"

namespace panel_media {

void start(Artifact& artifact, const PanelMediaPlayers& players)
{
    if (auto* audio = qobject_cast<AudioArtifact*>(&artifact)) {
        if (!audio->hasPlayer()) audio->start(players.makeAudio());
    } else if (auto* video = qobject_cast<VideoArtifact*>(&artifact)) {
        if (!video->hasPlayer()) video->start(players.makeVideo());
    } else if (auto* edited = qobject_cast<EditableVideoArtifact*>(&artifact)) {
        if (!edited->hasPlayer()) edited->start(players.makeVideo());
    }
}

} // namespace panel_media
