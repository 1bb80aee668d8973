/*
 * Connects an audio or video artifact to its player. start() moves the player into the artifact's
 * MediaPlayback and sets the source; from then on the player's reports arrive in
 * onPlayerReported(), which records failures and starts playback at the first Ready. retry()
 * resets that state and sets the source again on the same player. dispose() releases the player
 * before the base class is disposed.
 */
#include "features/side_panel/buffers/audio_artifact.h"
#include "features/side_panel/buffers/video_artifact.h"

#include "utils/url_opener.h"

AudioArtifact::AudioArtifact(QString url, QObject* parent)
    : UrlArtifact(DocumentFormat::audio, std::move(url), parent)
    , m_playback(new MediaPlayback(this))
{
    connect(m_playback, &MediaPlayback::changed, this, &AudioArtifact::onPlayerReported);
}

AudioArtifact::~AudioArtifact() = default;

void AudioArtifact::start(std::unique_ptr<PanelMediaPlayer> player)
{
    if (isDisposed() || !player) return;
    // The move below empties the unique_ptr; the object itself lives on in MediaPlayback.
    PanelMediaPlayer* raw = player.get();
    // Emits changed(), so onPlayerReported() already runs once before the source is set.
    m_playback->setPlayer(std::move(player));
    raw->setSource(QUrl(url()));
    // Takes in the current status even when setSource() reported no change.
    onPlayerReported();
}

void AudioArtifact::onPlayerReported()
{
    PanelMediaPlayer* player = m_playback->player();
    if (!player || isDisposed()) {
        notify();
        return;
    }
    if (player->status() == PanelMediaPlayer::Status::Failed) {
        // The player stays until the artifact goes: it may still be reporting, and a retry
        // reuses it.
        m_failure = player->failure();
    } else if (m_failure == media_failure::Kind::None && player->status() == PanelMediaPlayer::Status::Ready && !m_startedPlaying) {
        // Set before play(), which may report back into this method. A later Ready, such as the
        // one after buffering, then does not restart audio the user has paused.
        m_startedPlaying = true;
        player->play();
    }
    notify();
}

void AudioArtifact::retry()
{
    PanelMediaPlayer* player = m_playback->player();
    if (!player || isDisposed() || !canRetry()) return;
    // Cleared before setSource(), which can report a new failure before it returns.
    m_failure = media_failure::Kind::None;
    m_startedPlaying = false;
    player->setSource(QUrl(url()));
    onPlayerReported();
}

void AudioArtifact::dispose()
{
    // Disconnects the player first, so that its last pause no longer reaches onPlayerReported().
    m_playback->release();
    UrlArtifact::dispose();
}

VideoArtifact::VideoArtifact(QString url, const UrlOpener* urls, QObject* parent)
    : UrlArtifact(DocumentFormat::video, std::move(url), parent)
    , m_urls(urls)
    , m_playback(new MediaPlayback(this))
{
    connect(m_playback, &MediaPlayback::changed, this, &VideoArtifact::onPlayerReported);
}

VideoArtifact::~VideoArtifact() = default;

void VideoArtifact::start(std::unique_ptr<PanelMediaPlayer> player)
{
    if (isDisposed() || !player) return;
    PanelMediaPlayer* raw = player.get();
    m_playback->setPlayer(std::move(player));
    raw->setSource(QUrl(url()));
    onPlayerReported();
}

void VideoArtifact::onPlayerReported()
{
    PanelMediaPlayer* player = m_playback->player();
    if (player && !isDisposed()) {
        if (player->status() == PanelMediaPlayer::Status::Failed) {
            // Also once it played: a seek the host refuses ends the playback there.
            m_state = State::Failed;
            m_failure = player->failure();
        } else if (m_state == State::Loading && player->status() == PanelMediaPlayer::Status::Ready) {
            // Leaving Loading before play() makes this a single start per load: a Ready that
            // follows buffering does not resume a paused video.
            m_state = State::Ready;
            player->play();
        }
    }
    if (!isDisposed()) notify();
}

void VideoArtifact::retry()
{
    PanelMediaPlayer* player = m_playback->player();
    if (!player || isDisposed() || m_state != State::Failed || !canRetry()) return;
    // Back in Loading, so that the next Ready starts playback again.
    m_state = State::Loading;
    m_failure = media_failure::Kind::None;
    player->setSource(QUrl(url()));
    onPlayerReported();
}

void VideoArtifact::attachVideoOutput(QObject* output)
{
    // Takes effect only while there is a player; the artifact does not store the output.
    if (PanelMediaPlayer* player = m_playback->player()) player->setVideoOutput(output);
}

bool VideoArtifact::openExternally() const
{
    const QUrl target(url());
    // The opener is optional: without one, or with an address it does not open, the answer is
    // false.
    if (!UrlOpener::isOpenable(target) || !m_urls) return false;
    return m_urls->openExternal(target);
}

void VideoArtifact::onVisibilityChanged(bool visible)
{
    // Hiding pauses a video that is playing; showing it again does not resume it.
    if (visible || m_state != State::Ready) return;
    if (m_playback->playing()) m_playback->pause();
}

void VideoArtifact::dispose()
{
    m_playback->release();
    UrlArtifact::dispose();
}
