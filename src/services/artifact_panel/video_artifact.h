#pragma once

// A video played in place from its URL. Its player comes when the panel opens it
// (panel_media::start) and is loaded then; once ready it plays at once. Hiding the panel pauses
// a playing video (a loading one is left alone); showing it again does not resume.

#include "services/artifact_panel/av/media_playback.h"
#include "services/artifact_panel/url_artifact.h"

#include <memory>

class VideoArtifact final : public UrlArtifact {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(MediaPlayback* playback READ playback CONSTANT)
public:
    enum class State { Loading, Ready, Failed };
    Q_ENUM(State)

    explicit VideoArtifact(QString url, QObject* parent = nullptr);
    ~VideoArtifact() override;

    void start(std::unique_ptr<PanelMediaPlayer> player);
    bool hasPlayer() const { return m_playback->hasPlayer(); }

    State state() const { return m_state; }
    MediaPlayback* playback() const { return m_playback; }

    // Where the picture goes (the view's VideoOutput).
    Q_INVOKABLE void attachVideoOutput(QObject* output);
    // Opens the URL in the system's player when it is http or https; anything else, or a
    // failure, does nothing. True when it was handed on.
    Q_INVOKABLE bool openExternally() const;

    void onVisibilityChanged(bool visible) override;
    void dispose() override;

private:
    void onPlayerReported();

    MediaPlayback* m_playback;
    State m_state = State::Loading;
};
