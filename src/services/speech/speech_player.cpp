/*
 * Wraps the callbacks of a player backend in a coroutine and signals. open() numbers each load,
 * starts it and waits for the loadFinished() that carries its number. m_playing, set by play(),
 * decides whether a failure belongs to the playback or to the pending open.
 */
#include "services/speech/speech_player.h"

#include "utils/module_loader.h"

#include <QCoroSignal>
#include <QPointer>

#include <cmath>
#include <stdexcept>

ModuleSpeechPlayer::ModuleSpeechPlayer(QStringList options, QObject* parent) : SpeechPlayer(parent), m_options(std::move(options)) {}

ModuleSpeechPlayer::~ModuleSpeechPlayer()
{
    if (m_backend) m_backend->stop();
}

bool ModuleSpeechPlayer::ensureBackend(QString* error)
{
    if (m_backend) return true;
    auto* module = loadModuleAs<ReplyPlayerModule>(QStringLiteral("morvane_mpv_player"), QLatin1String("a player module"), error);
    if (!module) return false;
    QPointer<ModuleSpeechPlayer> self(this);
    ReplyPlayerBackend::Callbacks callbacks;
    callbacks.loaded = [self](std::optional<double> seconds) {
        if (!self) return;
        // An unknown length travels as -1, which open() turns into none; 2.5 seconds travels as
        // 2500.
        const qint64 ms = seconds && std::isfinite(*seconds) ? qRound64(*seconds * 1000.0) : -1;
        Q_EMIT self->loadFinished(self->m_load, true, ms, QString());
    };
    callbacks.ended = [self] {
        if (!self || !self->m_playing) return;
        self->m_playing = false;
        Q_EMIT self->completed();
    };
    callbacks.failed = [self](const QString& message) {
        if (!self) return;
        if (self->m_playing) {
            self->m_playing = false;
            Q_EMIT self->playbackError(message);
        } else {
            Q_EMIT self->loadFinished(self->m_load, false, -1, message);
        }
    };
    callbacks.event = [self](const QString& description) {
        if (self) Q_EMIT self->playbackEvent(description);
    };
    m_backend = module->createBackend(m_options, std::move(callbacks), error);
    // A volume set before the backend existed was only remembered, and takes effect here.
    if (m_backend) m_backend->setVolume(m_volume);
    return m_backend != nullptr;
}

QCoro::Task<std::optional<qint64>> ModuleSpeechPlayer::open(QString path)
{
    QString error;
    if (!ensureBackend(&error)) throw std::runtime_error(error.toStdString());
    m_playing = false;
    const quint64 load = ++m_load;
    QPointer<ModuleSpeechPlayer> self(this);
    m_backend->load(path);
    for (;;) {
        const auto result = co_await qCoro(this, &ModuleSpeechPlayer::loadFinished, std::chrono::seconds(10));
        if (!self) throw std::runtime_error("player released");
        if (!result) throw std::runtime_error("the player did not open the file in time");
        const auto& [which, ok, durationMs, message] = *result;
        // If load 1 is waiting when load 2 starts, m_load is 2 and the result carries 2, so the
        // first open() throws and the second takes the result. A result left over from an older
        // load is skipped, and the wait of 10 seconds starts again.
        if (which != load) {
            if (self->m_load != load) throw std::runtime_error("replaced by another file");
            continue;
        }
        if (!ok) throw std::runtime_error(message.toStdString());
        if (durationMs < 0) co_return std::nullopt;
        co_return durationMs;
    }
}

void ModuleSpeechPlayer::setVolume(double volume)
{
    m_volume = volume;
    if (m_backend) m_backend->setVolume(volume);
}

void ModuleSpeechPlayer::play()
{
    if (!m_backend) return;
    m_playing = true;
    m_backend->play();
}

void ModuleSpeechPlayer::stop()
{
    m_playing = false;
    // Retires an open() that is still waiting, so it cannot take a later result as its own. With
    // m_playing cleared, a late ended call emits nothing.
    ++m_load;
    if (m_backend) m_backend->stop();
}

SpeechPlayerFactory ModuleSpeechPlayer::factory(QStringList options)
{
    // Each call makes a new player with no parent and its own copy of the options.
    return [options] { return std::make_unique<ModuleSpeechPlayer>(options); };
}
