/*
 * Runs one dictation at a time: it gets a token, opens a websocket, streams microphone audio and
 * collects the transcript that comes back. start() launches runStart(), and the server's "ready"
 * frame starts the recording. stop(), called by the user's side or by the silence timer, asks the
 * server to finish, and the run then ends when the socket closes. m_state decides which events
 * still count, and the waits for the token, for "ready" and for the closing each have a timer.
 * Runs end through teardown(), failed ones by way of fail().
 */
#include "services/dictation/transcription_service.h"

#include "config/env_config.h"
#include "services/auth_service.h"
#include "services/dictation/dictation_levels.h"
#include "services/dictation/dictation_log.h"
#include "services/dictation/voice_socket_url.h"
#include "services/service_locator.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

QString transcriptionStateName(TranscriptionState state)
{
    switch (state) {
    case TranscriptionState::idle: return QStringLiteral("idle");
    case TranscriptionState::connecting: return QStringLiteral("connecting");
    case TranscriptionState::recording: return QStringLiteral("recording");
    case TranscriptionState::stopping: return QStringLiteral("stopping");
    case TranscriptionState::transcribing: return QStringLiteral("transcribing");
    case TranscriptionState::error: return QStringLiteral("error");
    }
    // A value matched by no case above reads as idle.
    return QStringLiteral("idle");
}

TranscriptionService::TranscriptionService(Clock& clock, Deps deps, QObject* parent)
    : QObject(parent), m_clock(clock), m_deps(std::move(deps))
{
}

// teardown() emits none of this class's own signals, so listeners hear nothing from an object that
// is being destroyed.
TranscriptionService::~TranscriptionService() { teardown(); }

// The token and the base address are passed as functions, not values: runStart() calls them anew
// for each run and so sees a changed sign-in or configuration.
TranscriptionService::Deps TranscriptionService::appDeps()
{
    return Deps{
        ModuleAudioSource::factory(),
        []() -> QCoro::Task<std::optional<QString>> {
            co_return co_await ServiceLocator::instance().authService().getAccessToken();
        },
        [] { return EnvConfig::aiBaseUrl(); },
    };
}

std::optional<QUrl> TranscriptionService::endpointUrl(const QString& aiBaseUrl, const QString& token)
{
    return voiceSocketUrl(aiBaseUrl, QStringLiteral("/morvane/ws/transcribe"), token);
}

// Idle and error are the states left out, the same two from which start() accepts a new run.
bool TranscriptionService::isActive() const
{
    return m_state == TranscriptionState::connecting || m_state == TranscriptionState::recording
           || m_state == TranscriptionState::stopping || m_state == TranscriptionState::transcribing;
}

// Joins the finished text and the current guess: "Hello" and "wor" give "Hello wor". With either
// part empty the other is returned without a stray space.
QString TranscriptionService::liveTranscript() const
{
    if (m_partial.isEmpty()) return m_committed;
    if (m_committed.isEmpty()) return m_partial;
    return m_committed + QLatin1Char(' ') + m_partial;
}

// Emits only on a real change. start() and fail() write m_state themselves because they emit in
// any case, together with the other fields they set.
void TranscriptionService::setState(TranscriptionState state)
{
    if (m_state == state) return;
    m_state = state;
    Q_EMIT changed();
}

void TranscriptionService::start()
{
    if (m_state != TranscriptionState::idle && m_state != TranscriptionState::error) {
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ start() ignored (state=") + transcriptionStateName(m_state)
                                          + QLatin1Char(')');
        return;
    }
    // A new number for each run lets a runStart() still suspended from an earlier run notice that
    // it has been replaced.
    const quint64 run = ++m_runId;
    m_partial.clear();
    m_committed.clear();
    m_errorMessage.reset();
    m_levels = {};
    // Set before runStart() is launched, so a second start() is turned away by the check above
    // while the token is still being fetched.
    m_state = TranscriptionState::connecting;
    Q_EMIT levelsChanged();
    Q_EMIT changed();
    detach(runStart(run), QStringLiteral("TranscriptionService.start"));
}

// Passes the checks in order: microphone permission, token, address, socket. Each failed check
// ends the run through fail(); on success the run stays in connecting until the server's "ready"
// frame arrives.
QCoro::Task<void> TranscriptionService::runStart(quint64 run)
{
    QPointer<TranscriptionService> self(this);
    // The object may be deleted during the await, so self is tested before any member is read.
    const auto stillThisRun = [self, run] {
        return self && self->m_runId == run && self->m_state == TranscriptionState::connecting;
    };
    try {
        m_audio = m_deps.audioSource ? m_deps.audioSource() : nullptr;
        if (!m_audio || !m_audio->permissionGranted()) {
            fail(QStringLiteral("permission_denied"), QStringLiteral("Microphone permission denied"));
            co_return;
        }
        // The desktop has no audio session to configure; the capture format is set when
        // recording starts.

        m_waitingForToken = true;
        // Armed before the await: a token request that never returns would otherwise leave the run
        // in connecting for good.
        arm(TimerKind::token, kTokenTimeout);
        std::optional<QString> token;
        if (m_deps.accessToken) token = co_await m_deps.accessToken();
        // Covers each way the wait can be overtaken. If run 1 is stopped and run 2 started before
        // the first token arrives, m_runId is 2, run 1 sees 2 != 1 and leaves without touching run
        // 2's token flag or timer.
        if (!stillThisRun() || !self->m_waitingForToken) co_return;
        m_waitingForToken = false;
        cancel(TimerKind::token);
        if (!token || token->isEmpty()) {
            fail(QStringLiteral("not_authenticated"), QStringLiteral("No auth token available"));
            co_return;
        }
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ start: JWT fetched (len=%1)").arg(token->size());

        const QString base = m_deps.aiBaseUrl ? m_deps.aiBaseUrl() : QString();
        const std::optional<QUrl> url = endpointUrl(base, *token);
        if (!url) {
            fail(QStringLiteral("start_error"), QStringLiteral("The transcription address is not a secure websocket address"));
            co_return;
        }
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ start: connecting WS to ")
                                          + url->adjusted(QUrl::RemoveQuery).toString();
        openSocket(*url);
        // This deadline covers both the connection and the server's "ready" frame, which cancels
        // it.
        arm(TimerKind::ready, kReadyTimeout);
    } catch (...) {
        // An exception can also come after the run was stopped or replaced; then it is dropped, so
        // that it cannot put a newer run into error.
        if (stillThisRun()) fail(QStringLiteral("start_error"), describeException(std::current_exception()));
    }
}

// Makes the socket of this run and connects its signals before opening it. The error and close
// handlers compare their socket with m_socket, so an event of a socket already given up does not
// end the current run.
void TranscriptionService::openSocket(const QUrl& url)
{
    auto* socket = new WebSocket(this);
    m_socket = socket;
    m_socketOpen = false;
    connect(socket, &WebSocket::connected, this, [this] { m_socketOpen = true; });
    connect(socket, &WebSocket::textMessageReceived, this, [this](const QString& text) { onFrame(text.toUtf8()); });
    // Binary frames go to the same reader as text frames and are taken as UTF-8 JSON.
    connect(socket, &WebSocket::binaryMessageReceived, this, [this](const QByteArray& data) { onFrame(data); });
    connect(socket, &WebSocket::errorOccurred, this, [this, socket] {
        if (socket != m_socket) return;
        fail(QStringLiteral("ws_error"), socket->errorString());
    });
    connect(socket, &WebSocket::disconnected, this, [this, socket] {
        if (socket == m_socket) onSocketClosed();
    });
    socket->open(url);
}

void TranscriptionService::onFrame(const QByteArray& utf8)
{
    // Strict decoding: a frame with invalid UTF-8 is dropped, as is one that is not a JSON object
    // below. Neither ends the run.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError()) {
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ malformed server message: invalid UTF-8");
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ malformed server message: ")
                                          + (parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                                           : QStringLiteral("not a JSON object"));
        return;
    }
    const QJsonObject message = doc.object();
    const QString type = message.value(QLatin1String("type")).toString();
    qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ ← server type=") + type;
    if (!isActive()) return;

    if (type == QLatin1String("ready")) {
        cancel(TimerKind::ready);
        // After a stop() during connecting the state is stopping, so a late "ready" no longer
        // turns the microphone on.
        if (m_state == TranscriptionState::connecting) beginRecording();
    } else if (type == QLatin1String("partial")) {
        // A partial replaces the one before it, while a final is added to m_committed and clears
        // the partial.
        m_partial = message.value(QLatin1String("text")).toString();
        Q_EMIT changed();
    } else if (type == QLatin1String("transcribing")) {
        if (m_audio) m_audio->stop();
        cancel(TimerKind::silence);
        // If stop() already armed this timer, its deadline stays and counts from the stop; it is
        // armed here only when the server began transcribing by itself.
        if (m_stopTimer == 0) arm(TimerKind::stop, kStopTimeout);
        setState(TranscriptionState::transcribing);
    } else if (type == QLatin1String("final")) {
        const QString finalText = message.value(QLatin1String("text")).toString().trimmed();
        if (!finalText.isEmpty()) {
            // The space goes only between two pieces: "Hello" followed by the final " world "
            // gives "Hello world". A blank final adds nothing.
            if (!m_committed.isEmpty()) m_committed += QLatin1Char(' ');
            m_committed += finalText;
        }
        m_partial.clear();
        Q_EMIT changed();
    } else if (type == QLatin1String("error")) {
        const QString code = message.value(QLatin1String("code")).toString();
        const QString text = message.value(QLatin1String("message")).toString();
        fail(code.isEmpty() ? QStringLiteral("server_error") : code, text.isEmpty() ? QStringLiteral("Unknown error") : text);
    }
}

void TranscriptionService::beginRecording()
{
    m_heardSpeech = false;
    QString error;
    connect(m_audio.get(), &AudioSource::chunk, this, &TranscriptionService::onAudioChunk);
    connect(m_audio.get(), &AudioSource::streamError, this, [](const QString& message) {
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ recorder stream error: ") + message;
    });
    // The state turns to recording only after a successful start, and onAudioChunk() drops chunks
    // until then.
    if (!m_audio->start(&error)) {
        fail(QStringLiteral("recorder_start_failed"), error);
        return;
    }
    setState(TranscriptionState::recording);
}

void TranscriptionService::onAudioChunk(const QByteArray& pcm)
{
    if (m_state != TranscriptionState::recording || !m_socket || !m_socketOpen) return;
    // Sent before the level is measured, so a chunk that yields no level still reaches the server.
    m_socket->sendBinaryMessage(pcm);
    const std::optional<double> level = dictation_levels::pcmLevel(pcm);
    if (!level) return;
    m_levels = dictation_levels::appended(m_levels, *level);
    Q_EMIT levelsChanged();
    Q_EMIT changed();
    // The silence timer is first armed by a chunk above kSpeechLevel, so a quiet beginning does
    // not stop the run. Each further loud chunk moves the deadline back; a level equal to the
    // threshold does not count.
    if (*level > kSpeechLevel) {
        if (!m_heardSpeech) {
            m_heardSpeech = true;
            qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ first speech detected (rms=%1)").arg(*level, 0, 'f', 4);
        }
        cancel(TimerKind::silence);
        arm(TimerKind::silence, kSilenceTimeout);
    }
}

void TranscriptionService::stop()
{
    if (m_state != TranscriptionState::recording && m_state != TranscriptionState::connecting) return;
    if (m_state == TranscriptionState::connecting && (!m_socket || !m_socketOpen)) {
        // Nothing is open to say "stop" to: the run ends here, before the microphone starts.
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ stop while connecting: run ended");
        teardown();
        setState(TranscriptionState::idle);
        return;
    }
    // From here onAudioChunk() drops audio, and the recorder is disconnected before it stops, so
    // no chunk follows the "stop" message.
    setState(TranscriptionState::stopping);
    if (m_audio) {
        disconnect(m_audio.get(), nullptr, this, nullptr);
        m_audio->stop();
    }
    cancel(TimerKind::silence);
    if (m_socket && m_socketOpen)
        m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("stop")}})
                                                        .toJson(QJsonDocument::Compact)));
    // The server is expected to finish the text and close the socket; if it does not, this timer
    // ends the run.
    arm(TimerKind::stop, kStopTimeout);
}

void TranscriptionService::onSocketClosed()
{
    // Read first, because teardown() gives up the socket that holds them.
    const int code = m_socket ? m_socket->closeCode() : 0;
    const QString reason = m_socket ? m_socket->closeReason() : QString();
    qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ WS closed by server code=%1 %2").arg(code).arg(reason);
    switch (m_state) {
    case TranscriptionState::connecting:
        // A close before "ready" is a failure, whereas in the three states below it is the
        // ordinary end and the transcript is kept.
        fail(QStringLiteral("ws_closed_before_ready"),
             QStringLiteral("WS closed during handshake (code=%1 reason=\"%2\"). Likely an auth or backend routing problem.")
                 .arg(code)
                 .arg(reason));
        break;
    case TranscriptionState::recording:
    case TranscriptionState::stopping:
    case TranscriptionState::transcribing:
        teardown();
        setState(TranscriptionState::idle);
        break;
    case TranscriptionState::idle:
    case TranscriptionState::error: break;
    }
}

// The message is stored and the resources are released before changed() is emitted, so a listener
// sees a finished state and may call start() again.
void TranscriptionService::fail(const QString& code, const QString& message)
{
    qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ FAIL ") + code + QStringLiteral(": ") + message;
    m_errorMessage = message;
    teardown();
    m_state = TranscriptionState::error;
    Q_EMIT changed();
}

// Releases whatever the run holds and can be called again or with nothing held. It leaves state,
// transcript, levels and error message alone; the caller sets the state afterwards.
void TranscriptionService::teardown()
{
    cancel(TimerKind::token);
    cancel(TimerKind::ready);
    cancel(TimerKind::silence);
    cancel(TimerKind::stop);
    m_waitingForToken = false;
    if (m_audio) {
        disconnect(m_audio.get(), nullptr, this, nullptr);
        m_audio->stop();
        m_audio.reset();
    }
    if (WebSocket* socket = m_socket) {
        // Cleared and disconnected before close(), so closing does not lead back into
        // onSocketClosed(). Deletion is deferred because this can run inside one of the socket's
        // own signals.
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->close();
        socket->deleteLater();
    }
    m_socketOpen = false;
}

quint64& TranscriptionService::timerSlot(TimerKind kind)
{
    switch (kind) {
    case TimerKind::token: return m_tokenTimer;
    case TimerKind::ready: return m_readyTimer;
    case TimerKind::silence: return m_silenceTimer;
    case TimerKind::stop: return m_stopTimer;
    }
    return m_stopTimer;
}

// The slot holds the number of the timer that counts for its kind. If silence is armed as 7 and
// again as 8, the first delay wakes, finds 8 instead of 7 and does nothing.
void TranscriptionService::arm(TimerKind kind, std::chrono::milliseconds after)
{
    const quint64 generation = ++m_timerSerial;
    timerSlot(kind) = generation;
    detach(runTimer(kind, generation, after), QStringLiteral("TranscriptionService timer"));
}

// The pending delay is not interrupted; when it wakes, it finds 0 in the slot and ends.
void TranscriptionService::cancel(TimerKind kind) { timerSlot(kind) = 0; }

QCoro::Task<void> TranscriptionService::runTimer(TimerKind kind, quint64 generation, std::chrono::milliseconds after)
{
    QPointer<TranscriptionService> self(this);
    co_await m_clock.delay(after, this);
    if (!self || self->timerSlot(kind) != generation) co_return;
    // Cleared before the handler runs, so 0 means "not armed" for the "transcribing" check in
    // onFrame(), and the handler may arm timers anew.
    self->timerSlot(kind) = 0;
    self->onTimer(kind);
}

// Checks the state again for three of the kinds; the silence case leaves that to stop(), which
// ignores a run that is neither connecting nor recording.
void TranscriptionService::onTimer(TimerKind kind)
{
    switch (kind) {
    case TimerKind::token:
        if (m_state == TranscriptionState::connecting && m_waitingForToken)
            fail(QStringLiteral("auth_timeout"),
                 QStringLiteral("getAccessToken hung: no token within %1ms").arg(kTokenTimeout.count()));
        break;
    case TimerKind::ready:
        if (m_state == TranscriptionState::connecting)
            fail(QStringLiteral("connect_timeout"), QStringLiteral("Did not receive ready from server within 6000ms"));
        break;
    case TimerKind::silence:
        qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ silence timeout after speech — auto-stopping");
        stop();
        break;
    case TimerKind::stop:
        if (m_state == TranscriptionState::stopping || m_state == TranscriptionState::transcribing) {
            qCDebug(lcVoice).noquote() << QStringLiteral("🎙️ server did not close the socket after stop — ending the run");
            teardown();
            setState(TranscriptionState::idle);
        }
        break;
    }
}
