/*
 * Runs a spoken conversation with a server over one websocket. startConversation() opens the
 * socket and sends start_session; text messages from the server then move the state and fill the
 * transcript, while binary messages are replies that are written to a file and played. Between
 * replies the microphone's chunks are sent while they are loud enough, and a stretch of silence
 * ends the user's turn. Coroutines and timers hold a number taken at their start and give up when
 * the member no longer matches it. stopConversation() raises those numbers, clears the
 * conversation's state and returns the transcript.
 */
#include "services/speech/speech_service.h"

#include "config/env_config.h"
#include "services/auth_service.h"
#include "services/dictation/dictation_log.h"
#include "services/dictation/voice_socket_url.h"
#include "services/service_locator.h"
#include "services/speech/private_files.h"
#include "services/speech/speech_audio.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <stdexcept>

namespace {
const QString kSpeechLog = QStringLiteral("SpeechService: ");
const QString kAudioLog = QStringLiteral("🔊 [SpeechService] ");

QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Chooses only whether an extra log line is written. A timeout counts as a sign of the audio
// engine just when recording fails to start, not when a running stream breaks.
bool mentionsAudioEngine(const QString& error, bool atStart)
{
    return error.contains(QLatin1String("AudioToolbox")) || error.contains(QLatin1String("AURemoteIO"))
           || error.contains(QLatin1String("voice processing")) || (atStart && error.contains(QLatin1String("timeout")));
}
} // namespace

QString speechStateName(SpeechState state)
{
    switch (state) {
    case SpeechState::idle: return QStringLiteral("idle");
    case SpeechState::connecting: return QStringLiteral("connecting");
    case SpeechState::listening: return QStringLiteral("listening");
    case SpeechState::processing: return QStringLiteral("processing");
    case SpeechState::speaking: return QStringLiteral("speaking");
    case SpeechState::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

SpeechService::SpeechService(Clock& clock, Deps deps, QObject* parent) : QObject(parent), m_clock(clock), m_deps(std::move(deps))
{
    // Either factory may be absent, which leaves a null source or player; the code that uses them
    // checks for that.
    if (m_deps.audioSource) m_audio = m_deps.audioSource();
    if (m_deps.player) m_player = m_deps.player();
    if (m_deps.replyFolder.isEmpty()) m_deps.replyFolder = private_files::voiceFolder();
}

SpeechService::~SpeechService() { dispose(); }

SpeechService::Deps SpeechService::appDeps()
{
    return Deps{
        ModuleAudioSource::factory(),
        ModuleSpeechPlayer::factory(),
        []() -> QCoro::Task<std::optional<QString>> {
            co_return co_await ServiceLocator::instance().authService().getAccessToken();
        },
        [] { return EnvConfig::aiBaseUrl(); },
        {},
    };
}

std::optional<QUrl> SpeechService::endpointUrl(const QString& aiBaseUrl, const QString& sessionId, const QString& token)
{
    return voiceSocketUrl(aiBaseUrl, QStringLiteral("/morvane/ws/") + sessionId, token);
}

QCoro::Task<void> SpeechService::initialize()
{
    // The desktop has no audio session to configure; the microphone check is what remains.
    if (!m_audio || !m_audio->permissionGranted()) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Microphone permission denied");
        throw std::runtime_error("Microphone permission required");
    }
    co_return;
}

void SpeechService::setState(SpeechState state)
{
    // Setting the state it already has emits nothing, so handlers run several times do not cause
    // extra changed() signals.
    if (m_state == state) return;
    m_state = state;
    Q_EMIT changed();
}

QCoro::Task<bool> SpeechService::startConversation()
{
    if (m_state != SpeechState::idle) stopConversation();
    // Taken after stopConversation() has raised the counter itself. If conversation 5 is running,
    // the stop makes it 6 and this one becomes 7, so a coroutine still holding 5 gives up when it
    // resumes.
    const quint64 conversation = ++m_conversation;
    m_sessionId = newUuid();
    m_transcript.clear();
    m_greetingRequested = false;
    m_awaitingGreeting = false;
    m_hasStartedSpeech = false;
    m_speechStartedAt.reset();
    m_audioChunksSent = 0;
    m_volumeHistory.clear();
    m_consecutiveSilentChunks = 0;
    // Must come before connectWebSocket(): the connect timer acts only in this state.
    setState(SpeechState::connecting);
    // The service may be destroyed during the await, so its members are reached through this
    // pointer afterwards.
    QPointer<SpeechService> self(this);
    try {
        const bool ok = co_await connectWebSocket(conversation);
        co_return ok;
    } catch (...) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Error starting conversation: ")
                                          + describeException(std::current_exception());
        if (self && self->m_conversation == conversation) self->setState(SpeechState::error);
        co_return false;
    }
}

QCoro::Task<bool> SpeechService::connectWebSocket(quint64 conversation)
{
    QPointer<SpeechService> self(this);
    // Checked after each await in this method, before a member is touched: the service may be
    // gone, or a newer conversation may own the socket and the timers.
    const auto current = [self, conversation] { return self && self->m_conversation == conversation; };
    QPointer<WebSocket> socket;
    try {
        const QString base = m_deps.aiBaseUrl ? m_deps.aiBaseUrl() : QString();
        const QUrl baseUrl(base);
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Environment: ") + QStringLiteral(MORVANE_ENVIRONMENT)
                                          + QStringLiteral(", AI host: ") + baseUrl.host()
                                          + QStringLiteral(", port: ") + QString::number(baseUrl.port())
                                          + QStringLiteral(", scheme: ") + baseUrl.scheme();
        std::optional<QString> token;
        if (m_deps.accessToken) token = co_await m_deps.accessToken();
        if (!current()) co_return false;
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Retrieved auth token: ")
                                          + (token && !token->isEmpty() ? QStringLiteral("Found (%1 chars)").arg(token->size())
                                                                        : QStringLiteral("Not found"));
        // An empty token is treated the same as none, and no socket is opened.
        if (!token || token->isEmpty()) throw std::runtime_error("Authentication required: No access token found");

        const std::optional<QUrl> url = endpointUrl(base, m_sessionId, *token);
        if (!url) throw std::runtime_error("The speech address is not a secure websocket address");
        // The query is left off so that its contents do not reach the log.
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Connecting to ") + url->adjusted(QUrl::RemoveQuery).toString();

        socket = new WebSocket(this);
        m_socket = socket;
        // Opening, closing, failing and the timeout all end in connectSettled(), so a single await
        // covers them. The comparison with m_socket keeps a replaced socket from settling
        // anything.
        connect(socket, &WebSocket::connected, this, [this, socket, conversation] {
            if (socket == m_socket) Q_EMIT connectSettled(conversation, true);
        });
        connect(socket, &WebSocket::disconnected, this, [this, socket, conversation] {
            if (socket == m_socket) Q_EMIT connectSettled(conversation, false);
        });
        connect(socket, &WebSocket::errorOccurred, this, [this, socket, conversation] {
            if (socket == m_socket) Q_EMIT connectSettled(conversation, false);
        });
        // Armed before open(), so the attempt is limited in time from its very start.
        arm(TimerKind::connect, kConnectTimeout);
        socket->open(*url, {QStringLiteral("websocket")});
        for (;;) {
            const auto [which, ok] = co_await qCoro(this, &SpeechService::connectSettled);
            if (!current()) co_return false;
            if (which != conversation) continue;
            cancel(TimerKind::connect);
            // onTimer() closes the socket before it emits, so a failure with m_socket empty means
            // the timeout. After a failure of the socket itself m_socket is still set, and its
            // error text can be read below.
            if (!ok && !m_socket) {
                qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("WebSocket connection timeout after 10 seconds");
                throw std::runtime_error("WebSocket connection timeout");
            }
            if (!ok) throw std::runtime_error(("WebSocket did not open: " + socket->errorString()).toStdString());
            break;
        }
        // The handlers of the connecting phase go before those of the session come. Otherwise a
        // later disconnection would also emit connectSettled().
        disconnect(socket, nullptr, this, nullptr);
        connect(socket, &WebSocket::textMessageReceived, this, &SpeechService::onText);
        connect(socket, &WebSocket::binaryMessageReceived, this, &SpeechService::onBinary);
        connect(socket, &WebSocket::errorOccurred, this, [this, socket] {
            if (socket == m_socket) onSocketError();
        });
        connect(socket, &WebSocket::disconnected, this, [this, socket] {
            if (socket == m_socket) onSocketDone();
        });

        Json config = Json::object();
        // At 16000 samples a second on one channel, a chunk of 100 ms holds 1600 samples, or 3200
        // bytes at the two bytes each that LINEAR16 uses.
        config["sampleRate"] = 16000;
        config["channels"] = 1;
        config["encoding"] = "LINEAR16";
        config["chunkSizeMs"] = 100;
        config["languageCode"] = "en-US";
        Json data = Json::object();
        // The id is built from the clock, not from the account: a reading of 5000 gives
        // "user-5000".
        data["userId"] = "user-" + std::to_string(m_clock.nowMs());
        data["config"] = config;
        Json message = Json::object();
        message["type"] = "start_session";
        message["data"] = data;
        sendMessage(message);
        co_return true;
    } catch (...) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Connection failed: ")
                                          + describeException(std::current_exception());
        // When a newer conversation has begun, the timer and the socket are its own and must be
        // left alone.
        if (current()) {
            cancel(TimerKind::connect);
            closeSocket();
        }
        co_return false;
    }
}

void SpeechService::closeSocket()
{
    if (WebSocket* socket = m_socket) {
        // Clearing the member and dropping the handlers before close() keeps a deliberate close
        // from being taken for a lost connection. The object is deleted later because this can run
        // inside one of the socket's own signals.
        m_socket = nullptr;
        disconnect(socket, nullptr, this, nullptr);
        socket->close();
        socket->deleteLater();
    }
}

void SpeechService::onSocketError()
{
    qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("WebSocket stream error: ") + (m_socket ? m_socket->errorString() : QString());
    // The socket is kept here; if a disconnection follows, onSocketDone() closes it.
    setState(SpeechState::error);
}

void SpeechService::onSocketDone()
{
    qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("WebSocket connection closed/done");
    closeSocket();
    // An idle service stays idle, since no conversation was lost.
    if (m_state != SpeechState::idle) setState(SpeechState::error);
}

void SpeechService::onText(const QString& text)
{
    // Whatever a message throws, from bad JSON to a handler's error, is logged and dropped here,
    // so one bad message does not end the session.
    try {
        const Json message = Json::parse(text.toStdString());
        if (!message.is_object()) throw std::runtime_error("not a JSON object");
        handleMessage(message);
    } catch (...) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Error processing WebSocket message: ")
                                          + describeException(std::current_exception());
    }
}

void SpeechService::handleMessage(const Json& message)
{
    // A type that is missing or not a string becomes empty and ends up as unknown. Data that is
    // not an object becomes an empty one, so the lookups below fall back to their defaults.
    const QString type = message.contains("type") && message["type"].is_string() ? json::toQt(message["type"].get<std::string>()) : QString();
    const Json data = message.contains("data") && message["data"].is_object() ? message["data"] : Json::object();
    const auto text = [&data](const char* key, const QString& fallback) {
        return data.contains(key) && data[key].is_string() ? json::toQt(data[key].get<std::string>()) : fallback;
    };
    if (type == QLatin1String("session_started")) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Session started: ") + json::dumpQ(speech_audio::redactedForLog(data));
        onSessionStarted();
    } else if (type == QLatin1String("processing_started")) {
        setState(SpeechState::processing);
    } else if (type == QLatin1String("transcript")) {
        const QString utterance = text("transcript", QString());
        const double confidence = data.contains("confidence") && data["confidence"].is_number() ? data["confidence"].get<double>() : 0.0;
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Transcript received (confidence %1)").arg(confidence);
        // The first utterance gets no line break before it; later ones each start a new line.
        if (!utterance.isEmpty()) appendTranscript((m_transcript.isEmpty() ? QString() : QStringLiteral("\n")) + utterance);
    } else if (type == QLatin1String("llm_response")) {
        appendTranscript(QStringLiteral("\n\nAI: ") + text("text", QString()));
    } else if (type == QLatin1String("interrupt_acknowledged") || type == QLatin1String("reconnect_successful")) {
        setState(SpeechState::listening);
    } else if (type == QLatin1String("error")) {
        const QString errorText = text("message", QStringLiteral("Unknown error"));
        const QString code = text("code", QStringLiteral("unknown"));
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Server error ") + code;
        // Errors about speech are taken as passing: the user is heard again, and clearing the flag
        // lets the next loud chunk send a new speech_started. The message counts as well as the
        // code, so code "unknown" with "no speech found" also returns to listening. The match is
        // case sensitive.
        if (code == QLatin1String("speech_processing_error") || errorText.contains(QLatin1String("speech"))) {
            m_hasStartedSpeech = false;
            setState(SpeechState::listening);
        } else {
            setState(SpeechState::error);
        }
    } else if (type == QLatin1String("greeting_ready") || type == QLatin1String("greeting_sent")
               || type == QLatin1String("speech_started_acknowledged") || type == QLatin1String("speech_complete_acknowledged")
               || type == QLatin1String("audio_sent") || type == QLatin1String("session_complete")) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Received ") + type;
    } else if (type == QLatin1String("audio_chunk_received")) {
    } else {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Unknown message type: ") + type;
    }
}

void SpeechService::onSessionStarted()
{
    // The greeting is asked for once in a conversation. A further session_started just starts the
    // wait for it again.
    if (!m_greetingRequested) {
        sendMessage(Json{{"type", "ready_for_greeting"}});
        m_greetingRequested = true;
        m_awaitingGreeting = true;
    }
    cancel(TimerKind::greeting);
    arm(TimerKind::greeting, kGreetingTimeout);
}

void SpeechService::appendTranscript(const QString& piece)
{
    m_transcript += piece;
    Q_EMIT changed();
}

void SpeechService::sendMessage(const Json& message)
{
    const QString type = message.contains("type") ? json::toQt(message["type"].get<std::string>()) : QString();
    qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Sending message type: ") + type;
    // Messages are not kept for later: without a socket they are dropped.
    if (!m_socket) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Cannot send message - channel is null");
        return;
    }
    // The full text goes to the server, while the log gets a redacted copy. The size is counted in
    // UTF-8 bytes, so "é" counts as 2.
    const QString encoded = json::dumpQ(message);
    qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Message: ") + json::dumpQ(speech_audio::redactedForLog(message))
                                      + QStringLiteral(" (%1 bytes)").arg(encoded.toUtf8().size());
    m_socket->sendTextMessage(encoded);
}

void SpeechService::startListening()
{
    setState(SpeechState::listening);
    // While recording, only the state changes. Connecting a second time would process every chunk
    // twice.
    if (m_listening) return;
    if (!m_audio) {
        setState(SpeechState::error);
        return;
    }
    // Connected before start(), so that a chunk or an error that comes at once is not missed. If
    // the start fails, the connections are undone, or the next try would double them.
    connect(m_audio.get(), &AudioSource::chunk, this, &SpeechService::processAudioChunk);
    connect(m_audio.get(), &AudioSource::streamError, this, [this](const QString& error) {
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Recording stream error: ") + error;
        if (mentionsAudioEngine(error, false))
            qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("The device's audio engine is the likely cause");
        // Ending the recording first clears m_listening, so a later startListening() really opens
        // the microphone again.
        stopListening();
        setState(SpeechState::error);
    });
    QString error;
    if (!m_audio->start(&error)) {
        disconnect(m_audio.get(), nullptr, this, nullptr);
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Could not start recording: ") + error;
        if (mentionsAudioEngine(error, true))
            qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("The device's audio engine is the likely cause");
        setState(SpeechState::error);
        return;
    }
    m_listening = true;
}

void SpeechService::stopListening()
{
    // Cancelled even when nothing is being recorded, so an old silence timer cannot end a later
    // turn.
    cancel(TimerKind::silence);
    if (!m_listening || !m_audio) return;
    m_listening = false;
    disconnect(m_audio.get(), nullptr, this, nullptr);
    m_audio->stop();
}

void SpeechService::processAudioChunk(const QByteArray& pcm)
{
    const double volume = speech_audio::meanSquareVolume(pcm);
    // This threshold comes from the chunks before this one; handleVad() adds the current volume
    // and works it out anew.
    const double threshold = speech_audio::adaptiveThreshold(m_volumeHistory);
    if (!m_muted && m_hasStartedSpeech && volume > threshold) {
        if (m_socket)
            m_socket->sendBinaryMessage(pcm);
        else
            qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Cannot send audio - not connected");
        ++m_audioChunksSent;
    } else if (m_clock.now().time().msec() < 100) {
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Chunk not sent: ")
                                          + (m_muted ? QStringLiteral("muted")
                                                     : !m_hasStartedSpeech ? QStringLiteral("speech not started yet")
                                                                           : QStringLiteral("silence"));
    }
    // Runs after the sending, so the chunk that starts speech raises the flag but is not sent
    // itself. The server therefore gets speech_started before the first audio of that turn.
    handleVad(volume);
}

void SpeechService::handleVad(double volume)
{
    m_volumeHistory = speech_audio::withVolume(m_volumeHistory, volume);
    const double threshold = speech_audio::adaptiveThreshold(m_volumeHistory);
    if (volume > threshold) {
        // One loud chunk ends the quiet run and the timer, so the silence has to build up again
        // from nothing.
        m_consecutiveSilentChunks = 0;
        cancel(TimerKind::silence);
        // The flag limits this to one speech_started for each turn, and the counters for
        // speech_complete begin here.
        if (!m_hasStartedSpeech && m_state == SpeechState::listening) {
            m_hasStartedSpeech = true;
            m_speechStartedAt = m_clock.now();
            m_audioChunksSent = 0;
            sendMessage(Json{{"type", "speech_started"}});
        }
        // Speaking while the server works brings listening back. The flag was cleared by
        // endOfSpeech() and the check above has already passed, so it is the next loud chunk that
        // starts the new turn.
        if (m_state == SpeechState::processing) setState(SpeechState::listening);
    } else {
        ++m_consecutiveSilentChunks;
        // The timer is armed once for a quiet run. Arming it again with each quiet chunk would
        // keep pushing the end of speech away.
        if (!pending(TimerKind::silence) && m_hasStartedSpeech && m_state == SpeechState::listening
            && m_consecutiveSilentChunks >= kSilentChunksBeforeTimer) {
            qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("%1 quiet chunks, waiting for the end of speech").arg(m_consecutiveSilentChunks);
            arm(TimerKind::silence, kSilenceTimeout);
        }
    }
    if (m_clock.now().time().msec() < 100)
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("volume %1, threshold %2, quiet chunks %3")
                                                      .arg(volume, 0, 'f', 5)
                                                      .arg(threshold, 0, 'f', 5)
                                                      .arg(m_consecutiveSilentChunks);
}

void SpeechService::endOfSpeech()
{
    // The state may have moved on since the timer was armed, for example when a reply began, and
    // then there is no turn to close.
    if (m_state != SpeechState::listening || !m_hasStartedSpeech) return;
    qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("End of speech detected (1000ms silence), sending speech_complete");
    setState(SpeechState::processing);
    m_hasStartedSpeech = false;
    // Measured from the first loud chunk to now, so the closing silence is included: speech from
    // 2000 ms with the timer firing at 5500 ms gives 3500. Without a start time it is 0.
    const qint64 duration = m_speechStartedAt ? m_speechStartedAt->msecsTo(m_clock.now()) : 0;
    Json data = Json::object();
    data["speechDuration"] = duration;
    data["audioChunks"] = m_audioChunksSent;
    sendMessage(Json{{"type", "speech_complete"}, {"data", data}});
    // Reset only after the message has been built from these values. The microphone stays open
    // during processing.
    m_speechStartedAt.reset();
    m_audioChunksSent = 0;
    m_consecutiveSilentChunks = 0;
}

void SpeechService::onBinary(const QByteArray& audio)
{
    // The first binary message is taken as the greeting, whatever it holds, and ends the wait for
    // it.
    if (m_awaitingGreeting) {
        m_awaitingGreeting = false;
        cancel(TimerKind::greeting);
    }
    // The new number makes an earlier playResponseAudio() that is still opening its file give up
    // when it resumes.
    const quint64 reply = ++m_reply;
    detach(playResponseAudio(audio, reply), QStringLiteral("SpeechService reply"));
}

QString SpeechService::writeReplyFile(const QByteArray& audio, const QString& extension)
{
    const std::optional<QString> path =
        private_files::createExclusive(m_deps.replyFolder, QStringLiteral("response_") + newUuid(), QLatin1Char('.') + extension, audio);
    // Failures are thrown rather than returned, so playResponseAudio() handles them in the same
    // place as a player that cannot open the file.
    if (!path || !QFileInfo::exists(*path)) throw std::runtime_error("Temp file creation failed");
    // createExclusive() accepts empty bytes and makes an empty file, so a reply without audio is
    // caught here and its file removed.
    if (QFileInfo(*path).size() == 0) {
        removeFile(*path);
        throw std::runtime_error("Temp file is empty");
    }
    return *path;
}

// The audio is taken by value because a coroutine can outlive the reference that the signal passed
// to onBinary().
QCoro::Task<void> SpeechService::playResponseAudio(QByteArray audio, quint64 reply)
{
    QPointer<SpeechService> self(this);
    const auto current = [self, reply] { return self && self->m_reply == reply; };
    try {
        setState(SpeechState::speaking);
        // The microphone closes before playback, so the reply is not recorded and taken for the
        // user's speech.
        if (m_listening) stopListening();
        // The old reply's connections go before its player is stopped, so nothing that comes from
        // the stop is taken for the new reply.
        dropPlayerSubscription();
        if (m_player) m_player->stop();
        // Emptying the member as the path is taken keeps a later cleanup from handling the same
        // file again.
        if (!m_playedFile.isEmpty()) removeFile(std::exchange(m_playedFile, QString()));
        const speech_audio::ReplyFormat format = speech_audio::replyFormat(audio);
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Reply audio header: ") + QString::fromLatin1(audio.left(4).toHex(' '));
        // Checked inside the try, so a service without a player goes on to listening through
        // onPlaybackFailed().
        if (!m_player) throw std::runtime_error("no player");
        QString path = writeReplyFile(audio, speech_audio::replyExtension(format));
        // Recorded before the await, so that stopConversation() or sendInterrupt() can delete the
        // file while it is still being opened.
        m_playedFile = path;
        m_player->setVolume(1.0);
        std::optional<qint64> duration = co_await m_player->open(path);
        // No cleanup is needed here: whatever raised m_reply also takes over the removal of
        // m_playedFile.
        if (!current()) co_return;
        // A supposed mp3 with no length or a length of 0 may be another format. The same bytes are
        // written once more under a wav name and opened again; just the extension differs.
        if ((!duration || *duration == 0) && format == speech_audio::ReplyFormat::mp3) {
            const QString wavPath = writeReplyFile(audio, QStringLiteral("wav"));
            m_playedFile = wavPath;
            removeFile(path);
            path = wavPath;
            duration = co_await m_player->open(path);
            if (!current()) co_return;
        }
        // Connected once the file is open, because failures to open arrive as exceptions from
        // open(). The captured number lets the handlers ignore signals of a reply that has been
        // replaced.
        connect(m_player.get(), &SpeechPlayer::completed, this, [this, reply] { onPlaybackCompleted(reply); });
        connect(m_player.get(), &SpeechPlayer::playbackError, this, [this, reply](const QString& message) {
            qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Playback error: ") + message;
            onPlaybackFailed(reply, true);
        });
        connect(m_player.get(), &SpeechPlayer::playbackEvent, this,
                [](const QString& event) { qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Playback event: ") + event; });
        m_playerSubscribed = true;
        m_player->play();
    } catch (...) {
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Reply could not be played: ") + describeException(std::current_exception());
        // The service may have been destroyed during an await, so it is reached through self, and
        // only when this reply is still the current one.
        if (current()) self->onPlaybackFailed(reply, false);
    }
}

void SpeechService::dropPlayerSubscription()
{
    if (m_player) disconnect(m_player.get(), nullptr, this, nullptr);
    m_playerSubscribed = false;
}

void SpeechService::removeFile(const QString& path)
{
    // An empty path or a file already gone is accepted, so callers can pass m_playedFile without a
    // check.
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    if (!QFile::remove(path)) qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Could not delete a reply file");
}

void SpeechService::onPlaybackCompleted(quint64 reply)
{
    if (reply != m_reply) return;
    dropPlayerSubscription();
    removeFile(std::exchange(m_playedFile, QString()));
    cancel(TimerKind::greeting);
    // While a greeting is still expected, only the state changes and the microphone is left as it
    // is; otherwise recording starts.
    if (m_awaitingGreeting) {
        setState(SpeechState::listening);
    } else {
        qCDebug(lcVoice).noquote() << kAudioLog + QStringLiteral("Greeting completed, starting to listen");
        startListening();
    }
}

// A reply that cannot be played does not end the conversation, which goes on to listening.
// errorEvent only chooses the wording of the log.
void SpeechService::onPlaybackFailed(quint64 reply, bool errorEvent)
{
    if (reply != m_reply) return;
    dropPlayerSubscription();
    removeFile(std::exchange(m_playedFile, QString()));
    cancel(TimerKind::greeting);
    if (m_awaitingGreeting) {
        setState(SpeechState::listening);
        return;
    }
    qCDebug(lcVoice).noquote() << kAudioLog
                                      + (errorEvent ? QStringLiteral("Playback failed, starting to listen anyway")
                                                    : QStringLiteral("Greeting playback failed, starting to listen anyway"));
    startListening();
}

QString SpeechService::stopConversation()
{
    // Raised before anything is torn down, so coroutines waiting on the connection or on a file
    // find themselves out of date when they resume.
    ++m_conversation;
    ++m_reply;
    stopListening();
    cancel(TimerKind::silence);
    cancel(TimerKind::greeting);
    cancel(TimerKind::connect);
    dropPlayerSubscription();
    m_awaitingGreeting = false;
    m_greetingRequested = false;
    m_muted = false;
    m_hasStartedSpeech = false;
    m_speechStartedAt.reset();
    m_audioChunksSent = 0;
    if (m_player) m_player->stop();
    removeFile(std::exchange(m_playedFile, QString()));
    // Must come before closeSocket(), as sendMessage() drops messages once m_socket is empty.
    if (m_socket) sendMessage(Json{{"type", "end_session"}});
    closeSocket();
    const QString transcript = std::exchange(m_transcript, QString());
    // Set directly instead of through setState(), so changed() goes out once even when the state
    // was already idle; the transcript has been emptied too.
    m_state = SpeechState::idle;
    Q_EMIT changed();
    return transcript;
}

void SpeechService::toggleMute()
{
    // Muting stops just the sending of chunks. Recording goes on and handleVad() still sees each
    // volume, so turns are still opened and closed.
    m_muted = !m_muted;
    qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Mute ") + (m_muted ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    Q_EMIT changed();
}

void SpeechService::sendInterrupt()
{
    // Without a connection nothing is interrupted: a reply that is playing goes on.
    if (!m_socket) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Cannot send interrupt - not connected");
        return;
    }
    sendMessage(Json{{"type", "interrupt"}, {"data", {{"reason", "user_interrupt"}}}});
    // The user wants to talk now: the reply stops here, whatever the server still sends, and the
    // microphone opens so that "Listening..." is true.
    ++m_reply;
    dropPlayerSubscription();
    if (m_player) m_player->stop();
    removeFile(std::exchange(m_playedFile, QString()));
    m_awaitingGreeting = false;
    cancel(TimerKind::greeting);
    startListening();
}

void SpeechService::sendTextInput(const QString& text)
{
    if (!m_socket) {
        qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("Cannot send text input - not connected");
        return;
    }
    sendMessage(Json{{"type", "text_input"}, {"data", {{"text", json::toStd(text)}}}});
    // Typed text enters the transcript only after the check for a connection, so text refused
    // above does not appear in it.
    appendTranscript(QStringLiteral("\n\nUser: ") + text);
}

// Can run more than once, as the destructor calls it too: a second run finds the state idle and
// the pointers empty. The conversation is stopped first because that still uses the source and the
// player.
void SpeechService::dispose()
{
    if (m_state != SpeechState::idle || m_socket) stopConversation();
    dropPlayerSubscription();
    cancel(TimerKind::greeting);
    m_audio.reset();
    m_player.reset();
}

// A slot holds the number of the timer now in force for its kind, and 0 when there is none. There
// is one slot for each kind, so arming a kind again replaces its earlier timer.
quint64& SpeechService::timerSlot(TimerKind kind)
{
    switch (kind) {
    case TimerKind::connect: return m_connectTimer;
    case TimerKind::greeting: return m_greetingTimer;
    case TimerKind::silence: return m_silenceTimer;
    }
    return m_silenceTimer;
}

const quint64& SpeechService::timerSlot(TimerKind kind) const { return const_cast<SpeechService*>(this)->timerSlot(kind); }

bool SpeechService::pending(TimerKind kind) const { return timerSlot(kind) != 0; }

void SpeechService::arm(TimerKind kind, std::chrono::milliseconds after)
{
    // The serial is shared by the kinds, so each run has its own number. If the greeting timer is
    // armed as 7 and then as 8, the run holding 7 wakes, finds 8 and stops.
    const quint64 generation = ++m_timerSerial;
    timerSlot(kind) = generation;
    detach(runTimer(kind, generation, after), QStringLiteral("SpeechService timer"));
}

// The delay itself is not interrupted; its run wakes later, finds 0 in the slot and ends without
// effect.
void SpeechService::cancel(TimerKind kind) { timerSlot(kind) = 0; }

QCoro::Task<void> SpeechService::runTimer(TimerKind kind, quint64 generation, std::chrono::milliseconds after)
{
    QPointer<SpeechService> self(this);
    co_await m_clock.delay(after, this);
    if (!self || self->timerSlot(kind) != generation) co_return;
    // Cleared before the handler runs, so pending() is already false there and the handler may arm
    // the same kind again.
    self->timerSlot(kind) = 0;
    self->onTimer(kind);
}

void SpeechService::onTimer(TimerKind kind)
{
    switch (kind) {
    case TimerKind::connect:
        if (m_state == SpeechState::connecting && m_socket) {
            const quint64 conversation = m_conversation;
            // The order matters: the socket is closed before the signal, and connectWebSocket()
            // recognises the timeout by the empty m_socket.
            closeSocket();
            Q_EMIT connectSettled(conversation, false);
        }
        break;
    case TimerKind::greeting:
        // If the greeting came or the conversation stopped in the meantime, the flag is false and
        // the microphone is not opened from here.
        if (m_awaitingGreeting) {
            m_awaitingGreeting = false;
            qCDebug(lcVoice).noquote() << kSpeechLog + QStringLiteral("No greeting received after 3 seconds, starting to listen");
            startListening();
        }
        break;
    case TimerKind::silence: endOfSpeech(); break;
    }
}
