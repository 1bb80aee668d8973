/*
 * Takes one video from loading to playing or failed, and gives the dialog its position, duration
 * and progress. Each report of the wrapped player runs onReported, which settles the state and
 * emits changed so the view reads the values again.
 */
#include "features/social/posts/social_video_player.h"

#include "features/social/posts/post_rules.h"

#include <algorithm>

SocialVideoPlayer::SocialVideoPlayer(std::unique_ptr<PanelMediaPlayer> player, const QString& url, QObject* parent)
    : QObject(parent)
    , m_player(std::move(player))
{
    if (!m_player) {
        m_state = State::Failed;
        return;
    }
    // Connected before setSource so that no report is missed; the direct call after it picks up a
    // status that was already there.
    connect(m_player.get(), &PanelMediaPlayer::reported, this, &SocialVideoPlayer::onReported);
    m_player->setSource(QUrl(url));
    onReported();
}

SocialVideoPlayer::~SocialVideoPlayer()
{
    // m_player is destroyed after this body, and a late report must not reach a half-destroyed
    // object.
    if (m_player) m_player->disconnect(this);
}

void SocialVideoPlayer::onReported()
{
    using S = PanelMediaPlayer::Status;
    const S status = m_player->status();
    if (m_state == State::Loading) {
        if (status == S::Failed) m_state = State::Failed;
        else if (status == S::Ready || status == S::Buffering || status == S::Ended) {
            // Ready once: playback starts at once.
            m_state = State::Ready;
            // m_state is already Ready, so a report sent from within play() cannot start it again.
            m_player->play();
        }
    }
    Q_EMIT changed();
}

QString SocialVideoPlayer::positionText() const
{
    return post_rules::formatDuration(m_player ? m_player->position().count() : 0);
}

QString SocialVideoPlayer::durationText() const
{
    return post_rules::formatDuration(m_player && m_player->duration() ? m_player->duration()->count() : 0);
}

double SocialVideoPlayer::progress() const
{
    // 30000 of 120000 gives 0.25; an unknown or zero duration gives 0 instead of a division by
    // zero.
    if (!m_player || !m_player->duration() || m_player->duration()->count() <= 0) return 0.0;
    return std::clamp(double(m_player->position().count()) / double(m_player->duration()->count()), 0.0, 1.0);
}

void SocialVideoPlayer::togglePlay()
{
    if (!m_player || m_state != State::Ready) return;
    if (m_player->isPlaying()) m_player->pause();
    else m_player->play();
}

void SocialVideoPlayer::seekTo(double fraction)
{
    if (!m_player || !m_player->duration()) return;
    m_player->seek(std::chrono::milliseconds(qint64(std::clamp(fraction, 0.0, 1.0) * double(m_player->duration()->count()))));
}

void SocialVideoPlayer::attachOutput(QObject* output)
{
    if (m_player) m_player->setVideoOutput(output);
}
