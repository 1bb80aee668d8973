#pragma once

// An audio file streamed from its URL (a narration, a voice note, a digest). Its player comes
// when the panel opens it (panel_media::start) and plays at once; hiding the panel leaves it
// playing, closing the panel or opening something else ends it (dispose).

#include "services/artifact_panel/av/media_playback.h"
#include "services/artifact_panel/url_artifact.h"

#include <memory>

class AudioArtifact final : public UrlArtifact {
    Q_OBJECT
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(MediaPlayback* playback READ playback CONSTANT)
public:
    explicit AudioArtifact(QString url, QObject* parent = nullptr);
    ~AudioArtifact() override;

    // Sets the player's source to the URL and plays once it is ready; a source that cannot be
    // played marks the artifact failed for good.
    void start(std::unique_ptr<PanelMediaPlayer> player);
    bool hasPlayer() const { return m_playback->hasPlayer(); }

    bool loadFailed() const { return m_loadFailed; }
    MediaPlayback* playback() const { return m_playback; }

    void dispose() override;

private:
    void onPlayerReported();

    MediaPlayback* m_playback;
    bool m_loadFailed = false;
    bool m_startedPlaying = false;
};
