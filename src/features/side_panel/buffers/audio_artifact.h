#pragma once

// An audio file streamed from its URL (a narration, a voice note, a digest). Its player comes
// when the panel opens it (panel_media::start) and plays at once; hiding the panel leaves it
// playing, closing the panel or opening something else ends it (dispose). A failure, while
// opening or later, shows why (failureText) until the user tries again, where that can help.

#include "features/side_panel/av/media_playback.h"
#include "features/side_panel/buffers/url_artifact.h"

#include <memory>

class AudioArtifact final : public UrlArtifact {
    Q_OBJECT
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(MediaPlayback* playback READ playback CONSTANT)
public:
    explicit AudioArtifact(QString url, QObject* parent = nullptr);
    ~AudioArtifact() override;

    // Sets the player's source to the URL and plays once it is ready; a player that fails marks
    // the artifact failed, with the player's cause.
    void start(std::unique_ptr<PanelMediaPlayer> player);
    bool hasPlayer() const { return m_playback->hasPlayer(); }

    bool loadFailed() const { return m_failure != media_failure::Kind::None; }
    media_failure::Kind failure() const { return m_failure; }
    QString failureText() const { return media_failure::reason(m_failure); }
    bool canRetry() const { return media_failure::canRetry(m_failure); }
    // Opens the URL again in the same player and plays once it is ready; only while failed
    // with a cause that trying again can mend.
    Q_INVOKABLE void retry();
    MediaPlayback* playback() const { return m_playback; }

    void dispose() override;

private:
    void onPlayerReported();

    MediaPlayback* m_playback;
    media_failure::Kind m_failure = media_failure::Kind::None;
    bool m_startedPlaying = false;
};
