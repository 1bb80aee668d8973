/*
 * Puts two loadable modules, libmpv for audio and QtMultimedia for video, behind the
 * PanelMediaPlayer interface. Commands go to a backend made when the first source is set, and its
 * callbacks come back through the report methods, which tidy the value, drop repeats and emit
 * reported(). After a failure, play and seek do nothing until a new source brings the status back
 * to Loading. The callbacks hold a QPointer to their player and do nothing once it is gone.
 */
#include "features/side_panel/av/panel_media_player.h"

#include "features/side_panel/av/video_playback_module.h"
#include "utils/module_loader.h"
#include "services/speech/digest_audio_player.h"
#include "services/speech/speech_player.h"

#include <QLoggingCategory>
#include <QPointer>

#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcPanelMedia, "morvane.panel.media")

using std::chrono::milliseconds;

void PanelMediaPlayer::reportStatus(Status status)
{
    if (m_status == status) return;
    m_status = status;
    // Forgets the old cause, so the next failure is taken as a first one and not weighed by
    // replaces().
    if (status != Status::Failed) m_failure = media_failure::Kind::None;
    Q_EMIT reported();
}

void PanelMediaPlayer::reportFailure(media_failure::Kind kind)
{
    // A failed player must have a cause to show, so None is stored as Other.
    if (kind == media_failure::Kind::None) kind = media_failure::Kind::Other;
    if (m_status == Status::Failed) {
        // Already failed: the first cause stays unless the new one is more specific, and a dropped
        // report emits nothing.
        if (!media_failure::replaces(m_failure, kind)) return;
        m_failure = kind;
        Q_EMIT reported();
        return;
    }
    // Kind and status are both set before the signal, so a listener that sees Failed also reads
    // the right cause.
    m_failure = kind;
    m_status = Status::Failed;
    Q_EMIT reported();
}

media_failure::Kind PanelMediaPlayer::failure() const
{
    if (m_status != Status::Failed) return media_failure::Kind::None;
    // Covers a Failed that came through reportStatus(), which sets no kind.
    return m_failure == media_failure::Kind::None ? media_failure::Kind::Other : m_failure;
}

void PanelMediaPlayer::reportPlaying(bool playing)
{
    if (m_playing == playing) return;
    m_playing = playing;
    Q_EMIT reported();
}

void PanelMediaPlayer::reportDuration(std::optional<milliseconds> duration)
{
    // Zero or less means unknown, which disables the scrubber; two unknown durations compare equal
    // and emit nothing.
    if (duration && duration->count() <= 0) duration.reset();
    if (m_duration == duration) return;
    m_duration = duration;
    Q_EMIT reported();
}

void PanelMediaPlayer::reportPosition(milliseconds position)
{
    if (position.count() < 0) position = milliseconds(0);
    if (m_position == position) return;
    m_position = position;
    Q_EMIT reported();
}

void PanelMediaPlayer::reportBuffered(double fraction)
{
    // NaN would pass through clamp unchanged and, being unequal to itself, would emit at every
    // report.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    if (m_buffered == fraction) return;
    m_buffered = fraction;
    Q_EMIT reported();
}

std::unique_ptr<PanelMediaPlayer> PanelMediaPlayers::makeAudio() const
{
    // A factory that is set takes the place of the libmpv player.
    if (audio) return audio();
    return std::make_unique<MpvPanelAudioPlayer>();
}

std::unique_ptr<PanelMediaPlayer> PanelMediaPlayers::makeVideo() const
{
    if (video) return video();
    return std::make_unique<ModulePanelVideoPlayer>();
}

// --- Audio over libmpv ---

namespace {
milliseconds panelMsFromSeconds(double seconds)
{
    // Tested before rounding, as NaN and infinity have no millisecond value. 2.0006 seconds round
    // to 2001 ms.
    if (!std::isfinite(seconds) || seconds < 0) return milliseconds(0);
    return milliseconds(qRound64(seconds * 1000.0));
}
} // namespace

struct MpvPanelAudioPlayer::Backend {
    std::unique_ptr<ReplyPlayerBackend> player;
    bool buffering = false;
    QString source;              // what load() was given last
    bool playWhenLoaded = false; // played again after its end: opened anew, then played
};

MpvPanelAudioPlayer::MpvPanelAudioPlayer(QStringList options, QObject* parent)
    : PanelMediaPlayer(parent)
    , m_options(MpvDigestAudioPlayer::safeOptions() + options)
{
}

MpvPanelAudioPlayer::~MpvPanelAudioPlayer()
{
    // Stopped here, while the object is still whole: the QPointer in the callbacks turns null only
    // later, in the QObject destructor.
    if (m_backend) m_backend->player->stop();
}

// Makes the backend once. On failure m_backend stays empty, so the next setSource() tries again.
bool MpvPanelAudioPlayer::ensureBackend()
{
    if (m_backend) return true;
    QString error;
    auto* module = loadModuleAs<ReplyPlayerModule>(QStringLiteral("morvane_mpv_player"), QLatin1String("a player module"), &error);
    if (!module) {
        qCWarning(lcPanelMedia).noquote() << "[AudioArtifact] player unavailable:" << error;
        return false;
    }
    QPointer<MpvPanelAudioPlayer> self(this);
    ReplyPlayerBackend::Callbacks callbacks;
    callbacks.loaded = [self](std::optional<double> seconds) {
        if (!self) return;
        // The duration goes first, so that a listener acting on Ready can already read it.
        if (seconds) self->reportDuration(panelMsFromSeconds(*seconds));
        self->reportStatus(Status::Ready);
        // The exchange clears the wish as it reads it, so one replay leads to one play().
        if (self->m_backend && std::exchange(self->m_backend->playWhenLoaded, false)) self->m_backend->player->play();
    };
    callbacks.failed = [self](const QString& message) {
        if (!self) return;
        qCWarning(lcPanelMedia).noquote() << "[AudioArtifact] playback failed:" << message;
        // Playing ends first, so that no listener sees a failed player that still counts as
        // playing.
        self->reportPlaying(false);
        self->reportFailure(media_failure::fromMpvError(message));
    };
    callbacks.ended = [self] {
        if (!self) return;
        self->reportPlaying(false);
        self->reportStatus(Status::Ended);
    };
    callbacks.position = [self](double seconds) {
        if (self) self->reportPosition(panelMsFromSeconds(seconds));
    };
    callbacks.duration = [self](double seconds) {
        if (self) self->reportDuration(panelMsFromSeconds(seconds));
    };
    callbacks.paused = [self](bool paused) {
        // Without a source or after a failure, "not paused" does not mean that anything plays.
        if (!self || self->status() == Status::Idle || self->status() == Status::Failed) return;
        self->reportPlaying(!paused);
    };
    callbacks.buffering = [self](bool buffering) {
        if (!self || !self->m_backend) return;
        self->m_backend->buffering = buffering;
        // Buffering only switches between Ready and Buffering. While Loading, Ended or Failed, the
        // status stays as it is.
        if (self->status() == Status::Ready || self->status() == Status::Buffering)
            self->reportStatus(buffering ? Status::Buffering : Status::Ready);
    };
    auto backend = module->createBackend(m_options, std::move(callbacks), &error);
    if (!backend) {
        qCWarning(lcPanelMedia).noquote() << "[AudioArtifact] player did not start:" << error;
        return false;
    }
    m_backend = std::make_unique<Backend>();
    m_backend->player = std::move(backend);
    // Called only once m_backend is set, because the loaded and buffering callbacks read it.
    m_backend->player->observe();
    return true;
}

void MpvPanelAudioPlayer::setSource(const QUrl& url)
{
    // The address comes from the server: only http and https reach libmpv.
    if (!DigestAudioPlayer::isPlayable(url)) {
        reportFailure(media_failure::Kind::NotWebAddress);
        return;
    }
    if (!ensureBackend()) {
        reportFailure(media_failure::Kind::NoPlayer);
        return;
    }
    // Reported before load(), so that whatever load() leads to is reported after it. This also
    // ends an earlier failure.
    reportStatus(Status::Loading);
    // Drops a replay still waiting from the former source.
    m_backend->playWhenLoaded = false;
    // Kept in encoded form, so that play() can open the same address again after the end.
    m_backend->source = url.toString(QUrl::FullyEncoded);
    m_backend->player->load(m_backend->source);
}

void MpvPanelAudioPlayer::play()
{
    if (!m_backend || status() == Status::Failed) return;
    if (status() == Status::Ended) {
        // libmpv closes a file at its end (keep-open is off): played again, it is opened anew
        // from the start and plays once loaded.
        m_backend->playWhenLoaded = true;
        // Brings the scrubber back to the start at once, without waiting for the reopened file to
        // report a position.
        reportPosition(milliseconds(0));
        reportStatus(Status::Loading);
        m_backend->player->load(m_backend->source);
        return;
    }
    m_backend->player->play();
}

void MpvPanelAudioPlayer::pause()
{
    if (m_backend) m_backend->player->pause();
}

void MpvPanelAudioPlayer::seek(milliseconds position)
{
    // The backend counts in seconds: 1500 ms become 1.5.
    if (m_backend && status() != Status::Failed) m_backend->player->seek(double(position.count()) / 1000.0);
}

// --- Video over the QtMultimedia module ---

struct ModulePanelVideoPlayer::Backend {
    std::unique_ptr<VideoPlaybackBackend> player;
};

ModulePanelVideoPlayer::ModulePanelVideoPlayer(QObject* parent) : PanelMediaPlayer(parent) {}

ModulePanelVideoPlayer::~ModulePanelVideoPlayer() = default;

// Works as its audio counterpart does, and also hands over a video output that was set before the
// backend existed.
bool ModulePanelVideoPlayer::ensureBackend()
{
    if (m_backend) return true;
    QString error;
    auto* module = loadModuleAs<VideoPlaybackModule>(QStringLiteral("morvane_video_player"), QLatin1String("a video player module"), &error);
    if (!module) {
        qCWarning(lcPanelMedia).noquote() << "[VideoArtifact] player unavailable:" << error;
        return false;
    }
    QPointer<ModulePanelVideoPlayer> self(this);
    VideoPlaybackBackend::Callbacks callbacks;
    callbacks.status = [self](VideoPlaybackBackend::Status status) {
        if (!self) return;
        switch (status) {
        case VideoPlaybackBackend::Status::Loading: self->reportStatus(Status::Loading); break;
        case VideoPlaybackBackend::Status::Buffering: self->reportStatus(Status::Buffering); break;
        case VideoPlaybackBackend::Status::Ready: self->reportStatus(Status::Ready); break;
        case VideoPlaybackBackend::Status::Ended: self->reportStatus(Status::Ended); break;
        // This status names no cause. If the failed callback then brings "No decoder available",
        // Undecodable replaces Other; in the reverse order Undecodable stays.
        case VideoPlaybackBackend::Status::Failed: self->reportFailure(media_failure::Kind::Other); break;
        }
    };
    callbacks.playing = [self](bool playing) {
        if (self) self->reportPlaying(playing);
    };
    callbacks.position = [self](qint64 ms) {
        if (self) self->reportPosition(milliseconds(ms));
    };
    callbacks.duration = [self](qint64 ms) {
        if (self) self->reportDuration(ms > 0 ? std::optional(milliseconds(ms)) : std::nullopt);
    };
    callbacks.buffered = [self](double fraction) {
        if (self) self->reportBuffered(fraction);
    };
    callbacks.failed = [self](VideoPlaybackBackend::Error error, const QString& message) {
        if (!self) return;
        qCWarning(lcPanelMedia).noquote() << "[VideoArtifact] playback failed:" << message;
        // As for audio, playing ends before the failure is reported.
        self->reportPlaying(false);
        self->reportFailure(media_failure::fromVideoError(error, message));
    };
    auto backend = module->createBackend(std::move(callbacks), &error);
    if (!backend) {
        qCWarning(lcPanelMedia).noquote() << "[VideoArtifact] player did not start:" << error;
        return false;
    }
    m_backend = std::make_unique<Backend>();
    m_backend->player = std::move(backend);
    // Catches up on a setVideoOutput() made before there was a backend.
    if (m_output) m_backend->player->setVideoOutput(m_output);
    return true;
}

void ModulePanelVideoPlayer::setSource(const QUrl& url)
{
    if (!DigestAudioPlayer::isPlayable(url)) {
        reportFailure(media_failure::Kind::NotWebAddress);
        return;
    }
    if (!ensureBackend()) {
        reportFailure(media_failure::Kind::NoPlayer);
        return;
    }
    // Reported before the backend gets the address, so that its own status reports come later.
    reportStatus(Status::Loading);
    m_backend->player->setSource(url);
}

void ModulePanelVideoPlayer::play()
{
    if (m_backend && status() != Status::Failed) m_backend->player->play();
}

void ModulePanelVideoPlayer::pause()
{
    if (m_backend) m_backend->player->pause();
}

void ModulePanelVideoPlayer::seek(milliseconds position)
{
    if (m_backend && status() != Status::Failed) m_backend->player->seek(position.count());
}

// Takes a path instead of an address and so leaves out the isPlayable() test of setSource(). An
// empty path fails as Other.
void ModulePanelVideoPlayer::setLocalFile(const QString& path)
{
    if (path.isEmpty()) {
        reportFailure(media_failure::Kind::Other);
        return;
    }
    if (!ensureBackend()) {
        reportFailure(media_failure::Kind::NoPlayer);
        return;
    }
    reportStatus(Status::Loading);
    // fromLocalFile() also encodes characters such as "#" and "%", which would have a meaning of
    // their own in a parsed address.
    m_backend->player->setSource(QUrl::fromLocalFile(path));
}

void ModulePanelVideoPlayer::setSpeed(double rate)
{
    // Reaches only a backend that already exists; the rate is not stored here, and the same holds
    // for the volume below.
    if (m_backend) m_backend->player->setSpeed(rate);
}

void ModulePanelVideoPlayer::setVolume(double volume)
{
    if (m_backend) m_backend->player->setVolume(volume);
}

void ModulePanelVideoPlayer::setVideoOutput(QObject* output)
{
    // Remembered even without a backend, for ensureBackend() to pass on.
    m_output = output;
    if (m_backend) m_backend->player->setVideoOutput(output);
}
