#pragma once

// A video played in place from its URL. Its player comes when the panel opens it
// (panel_media::start) and is loaded then; once ready it plays at once. Hiding the panel pauses
// a playing video (a loading one is left alone); showing it again does not resume. A failure,
// while loading or later (a seek the host refuses), shows why until the user tries again.

#include "features/side_panel/av/media_playback.h"
#include "features/side_panel/buffers/url_artifact.h"

#include <memory>

class UrlOpener;

class VideoArtifact final : public UrlArtifact {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(MediaPlayback* playback READ playback CONSTANT)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
public:
    enum class State { Loading, Ready, Failed };
    Q_ENUM(State)

    // urls: what "Open externally" hands the URL to; none: it is not opened.
    VideoArtifact(QString url, const UrlOpener* urls, QObject* parent = nullptr);
    ~VideoArtifact() override;

    void start(std::unique_ptr<PanelMediaPlayer> player);
    bool hasPlayer() const { return m_playback->hasPlayer(); }

    State state() const { return m_state; }
    // The player's cause while Failed, None otherwise.
    media_failure::Kind failure() const { return m_failure; }
    QString failureText() const { return media_failure::reason(m_failure); }
    bool canRetry() const { return media_failure::canRetry(m_failure); }
    // Loads the URL again in the same player (back to Loading, playing once ready); only while
    // failed with a cause that trying again can mend.
    Q_INVOKABLE void retry();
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

    const UrlOpener* m_urls;
    MediaPlayback* m_playback;
    State m_state = State::Loading;
    media_failure::Kind m_failure = media_failure::Kind::None;
};
