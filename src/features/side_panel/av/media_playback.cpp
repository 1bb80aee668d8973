/*
 * Forwards play, pause and seek to the one player it owns, and computes the scrubber and the time
 * texts from that player whenever they are read. Each report of the player goes out as changed().
 * Without a player the commands do nothing and the values read as zero or disabled.
 */
#include "features/side_panel/av/media_playback.h"

#include <algorithm>
#include <cmath>

using std::chrono::milliseconds;

namespace media_time {

QString format(std::chrono::microseconds duration)
{
    const qint64 d = std::max<qint64>(duration.count(), 0);
    const qint64 hours = d / 3'600'000'000LL;
    // For 3725 seconds: 62 whole minutes less 60 leave 2, and 3725 less 62 * 60 leaves 5, with 1
    // hour.
    const qint64 minutes = d / 60'000'000LL - hours * 60;
    const qint64 seconds = d / 1'000'000LL - (d / 60'000'000LL) * 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    if (hours == 0) return mmss;
    return QString::number(hours) + QLatin1Char(':') + mmss;
}

} // namespace media_time

MediaScrubber MediaScrubber::of(std::optional<milliseconds> duration, milliseconds position)
{
    const qint64 total = duration ? std::max<qint64>(duration->count(), 0) : 0;
    MediaScrubber s;
    // At least 1, so that playedFraction() never divides by zero.
    s.maximum = std::max<qint64>(total, 1);
    // With a duration of 5000, a position of 5200 reads as 5000.
    s.value = std::clamp<qint64>(position.count(), 0, total > 0 ? total : 1);
    s.value = std::clamp<qint64>(s.value, 0, s.maximum);
    s.enabled = total > 0;
    return s;
}

MediaPlayback::MediaPlayback(QObject* parent) : QObject(parent) {}

MediaPlayback::~MediaPlayback() = default;

void MediaPlayback::setPlayer(std::unique_ptr<PanelMediaPlayer> player)
{
    // The former player is detached and paused before the new one takes its place.
    release();
    m_player = std::move(player);
    if (m_player) connect(m_player.get(), &PanelMediaPlayer::reported, this, &MediaPlayback::changed);
    Q_EMIT changed();
}

void MediaPlayback::release()
{
    if (!m_player) return;
    // Comes before pause(), whose report would otherwise still go out as changed().
    disconnect(m_player.get(), nullptr, this, nullptr);
    m_player->pause();
    m_player.reset();
}

MediaScrubber MediaPlayback::scrubber() const
{
    if (!m_player) return MediaScrubber::of(std::nullopt, milliseconds(0));
    return MediaScrubber::of(m_player->duration(), m_player->position());
}

QString MediaPlayback::positionText() const
{
    return media_time::format(m_player ? m_player->position() : milliseconds(0));
}

QString MediaPlayback::durationText() const
{
    return media_time::format(m_player ? m_player->duration().value_or(milliseconds(0)) : milliseconds(0));
}

void MediaPlayback::togglePlay()
{
    if (playing()) pause();
    else play();
}

void MediaPlayback::play()
{
    if (m_player) m_player->play();
}

void MediaPlayback::pause()
{
    if (m_player) m_player->pause();
}

void MediaPlayback::seekTo(double ms)
{
    // NaN and infinity have no defined conversion to qint64.
    if (!m_player || !scrubbable() || !std::isfinite(ms)) return;
    m_player->seek(milliseconds(std::max<qint64>(qint64(ms), 0)));
}
