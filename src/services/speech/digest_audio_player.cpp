/*
 * Plays one web address through a backend from the player module and turns the backend's callbacks
 * into Qt signals. setUrl() checks the address, makes the backend on first use and starts the
 * load; play() and seek() are passed on only while m_loaded is set. The callbacks keep m_loaded
 * and m_playing up to date, so playingChanged() goes out only when the value really changes.
 * Seconds from the backend become milliseconds on the way out, and milliseconds become seconds on
 * the way in.
 */
#include "services/speech/digest_audio_player.h"

#include "utils/module_loader.h"
#include "services/speech/speech_player.h"

#include <QLoggingCategory>
#include <QPointer>

#include <cmath>

Q_LOGGING_CATEGORY(lcDigestAudio, "morvane.dashboard.audio")

namespace {
std::chrono::milliseconds fromSeconds(double seconds)
{
    // The loaded callback passes its value on unchecked, so NaN and infinity must be caught here
    // before the conversion to an integer. A negative time becomes 0; 1.2346 seconds becomes 1235
    // ms.
    if (!std::isfinite(seconds) || seconds < 0) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(qRound64(seconds * 1000.0));
}
QString digestNotSeconds(double seconds) { return QStringLiteral("not a number of seconds: %1").arg(seconds); }
} // namespace

bool DigestAudioPlayer::isPlayable(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

std::unique_ptr<DigestAudioPlayer> DigestAudioPlayers::create() const
{
    if (make) return make();
    return std::make_unique<MpvDigestAudioPlayer>();
}

MpvDigestAudioPlayer::MpvDigestAudioPlayer(QStringList options, QObject* parent)
    : DigestAudioPlayer(parent)
    , m_options(safeOptions() + options)
{
}

MpvDigestAudioPlayer::~MpvDigestAudioPlayer()
{
    if (m_backend) m_backend->stop();
}

QStringList MpvDigestAudioPlayer::safeOptions()
{
    // No Lua or JavaScript scripts (the download hook among them) and no configuration files.
    // The address itself is checked before it reaches libmpv (isPlayable).
    return {QStringLiteral("load-scripts=no"), QStringLiteral("ytdl=no"), QStringLiteral("config=no")};
}

bool MpvDigestAudioPlayer::ensureBackend()
{
    // The options take effect once, when the backend is made. After a failure m_backend stays
    // empty, so the next setUrl() tries again.
    if (m_backend) return true;
    QString error;
    auto* module = loadModuleAs<ReplyPlayerModule>(QStringLiteral("morvane_mpv_player"), QLatin1String("a player module"), &error);
    if (!module) {
        qCWarning(lcDigestAudio).noquote() << "[V2Dashboard] digest player unavailable:" << error;
        return false;
    }
    // The callbacks hold a guarded pointer instead of this, so a report that comes after the
    // player is gone does nothing.
    QPointer<MpvDigestAudioPlayer> self(this);
    ReplyPlayerBackend::Callbacks callbacks;
    callbacks.position = [self](double seconds) {
        if (!self) return;
        if (!std::isfinite(seconds)) Q_EMIT self->streamFailed(Stream::position, digestNotSeconds(seconds));
        else Q_EMIT self->positionChanged(fromSeconds(seconds));
    };
    callbacks.duration = [self](double seconds) {
        if (!self) return;
        if (!std::isfinite(seconds)) Q_EMIT self->streamFailed(Stream::duration, digestNotSeconds(seconds));
        else Q_EMIT self->durationChanged(fromSeconds(seconds));
    };
    // The length as the file opens, in case the observed property changed before it was read.
    callbacks.loaded = [self](std::optional<double> seconds) {
        if (self && seconds) Q_EMIT self->durationChanged(fromSeconds(*seconds));
    };
    callbacks.paused = [self](bool paused) {
        // Flag changes with nothing loaded, such as the first report after observe(), must not
        // look like playback.
        if (!self || !self->m_loaded) return;
        if (self->m_playing == !paused) return;
        self->m_playing = !paused;
        Q_EMIT self->playingChanged(self->m_playing);
    };
    callbacks.ended = [self] {
        if (!self) return;
        // Once the audio has ended, play() and seek() do nothing until setUrl() loads again.
        // playingChanged(false) goes out before completed().
        self->m_loaded = false;
        if (self->m_playing) {
            self->m_playing = false;
            Q_EMIT self->playingChanged(false);
        }
        Q_EMIT self->completed();
    };
    callbacks.failed = [self](const QString& message) {
        if (!self) return;
        qCWarning(lcDigestAudio).noquote() << "[V2Dashboard] digest playback failed:" << message;
        self->m_loaded = false;
        if (self->m_playing) {
            self->m_playing = false;
            Q_EMIT self->playingChanged(false);
        }
        Q_EMIT self->streamFailed(Stream::state, message);
    };
    m_backend = module->createBackend(m_options, std::move(callbacks), &error);
    if (!m_backend) {
        qCWarning(lcDigestAudio).noquote() << "[V2Dashboard] digest player did not start:" << error;
        return false;
    }
    m_backend->observe();
    return true;
}

bool MpvDigestAudioPlayer::setUrl(const QUrl& url)
{
    if (!isPlayable(url)) {
        qCWarning(lcDigestAudio).noquote() << "[V2Dashboard] digest address refused, scheme" << url.scheme();
        return false;
    }
    if (!ensureBackend()) return false;
    // Set before load(), because the backend can call failed from inside it; set afterwards, this
    // would undo the reset made there.
    m_loaded = true;
    m_backend->load(url.toString(QUrl::FullyEncoded));
    return true;
}

void MpvDigestAudioPlayer::play()
{
    if (!m_backend || !m_loaded) return;
    m_backend->play();
}

void MpvDigestAudioPlayer::pause()
{
    if (m_backend) m_backend->pause();
}

void MpvDigestAudioPlayer::seek(std::chrono::milliseconds position)
{
    // The backend counts in seconds: 1500 ms is passed as 1.5.
    if (m_backend && m_loaded) m_backend->seek(position.count() / 1000.0);
}
