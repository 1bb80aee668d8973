#pragma once

// A spoken conversation with the assistant over one websocket: the microphone is watched by an
// adaptive voice-activity detector, only voiced chunks go up, the server is told where each
// utterance begins and ends, the assistant's spoken replies (whole audio files in binary frames)
// are played, and a text transcript of the conversation is kept. The composition root owns the
// app's one (over appDeps()), driven by the speech page.

#include "net/web_socket.h" // the inline isConnected() reads the QPointer, which needs the full type
#include "services/dictation/audio_source.h"
#include "services/speech/speech_player.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>


enum class SpeechState { idle, connecting, listening, processing, speaking, error };
QString speechStateName(SpeechState state);

class Clock;

class SpeechService : public QObject {
    Q_OBJECT
public:
    struct Deps {
        AudioSourceFactory audioSource{};
        SpeechPlayerFactory player{};
        std::function<QCoro::Task<std::optional<QString>>()> accessToken{};
        std::function<QString()> aiBaseUrl{};
        // Where reply files are written: a folder only this user may read.
        QString replyFolder{};
    };

    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kGreetingTimeout{3000};
    static constexpr std::chrono::milliseconds kSilenceTimeout{1000};
    static constexpr int kSilentChunksBeforeTimer = 5;

    // The time-outs wait on clock; the speech's length and the logs' sampling read it.
    SpeechService(Clock& clock, Deps deps, QObject* parent = nullptr);
    ~SpeechService() override;

    // The app's microphone and player, the signed-in user's token and the AI service's address.
    static Deps appDeps();

    // The address of one conversation (none for an address that is not a secure websocket).
    static std::optional<QUrl> endpointUrl(const QString& aiBaseUrl, const QString& sessionId, const QString& token);

    // Checks that the microphone may be used; throws "Microphone permission required" when not.
    QCoro::Task<void> initialize();
    // Opens a new conversation (stopping a running one first); true when the socket is open and
    // "start_session" went out.
    QCoro::Task<bool> startConversation();
    // Ends the conversation and hands back its transcript.
    QString stopConversation();
    void toggleMute();
    // Asks the server to stop its reply; local playback stops at once and capture starts.
    void sendInterrupt();
    void sendTextInput(const QString& text);
    void setState(SpeechState state);
    // Stops the conversation, then releases the recorder and the player.
    void dispose();

    SpeechState state() const { return m_state; }
    bool isMuted() const { return m_muted; }
    bool isConnected() const { return m_socket != nullptr; }
    QString transcript() const { return m_transcript; }
    QString sessionId() const { return m_sessionId; }

Q_SIGNALS:
    void changed();
    // The handshake of a conversation's socket ended (ok: it is open).
    void connectSettled(quint64 conversation, bool ok);

private:
    enum class TimerKind { connect, greeting, silence };

    QCoro::Task<bool> connectWebSocket(quint64 conversation);
    void onText(const QString& text);
    void handleMessage(const Json& message);
    void onBinary(const QByteArray& audio);
    void onSocketError();
    void onSocketDone();
    void onSessionStarted();
    void startListening();
    void stopListening();
    void processAudioChunk(const QByteArray& pcm);
    void handleVad(double volume);
    void endOfSpeech();
    QCoro::Task<void> playResponseAudio(QByteArray audio, quint64 reply);
    QString writeReplyFile(const QByteArray& audio, const QString& extension);
    void onPlaybackCompleted(quint64 reply);
    void onPlaybackFailed(quint64 reply, bool errorEvent);
    void dropPlayerSubscription();
    void removeFile(const QString& path);
    void appendTranscript(const QString& piece);
    void sendMessage(const Json& message);
    void closeSocket();

    void arm(TimerKind kind, std::chrono::milliseconds after);
    void cancel(TimerKind kind);
    bool pending(TimerKind kind) const;
    quint64& timerSlot(TimerKind kind);
    const quint64& timerSlot(TimerKind kind) const;
    QCoro::Task<void> runTimer(TimerKind kind, quint64 generation, std::chrono::milliseconds after);
    void onTimer(TimerKind kind);

    Clock& m_clock;
    Deps m_deps;
    std::unique_ptr<AudioSource> m_audio;
    std::unique_ptr<SpeechPlayer> m_player;
    bool m_muted = false;
    QPointer<WebSocket> m_socket;
    QString m_sessionId;
    bool m_greetingRequested = false;
    bool m_awaitingGreeting = false;
    bool m_hasStartedSpeech = false;
    std::optional<QDateTime> m_speechStartedAt;
    int m_audioChunksSent = 0;
    SpeechState m_state = SpeechState::idle;
    QString m_transcript;
    bool m_listening = false;
    bool m_playerSubscribed = false;
    QString m_playedFile;
    QList<double> m_volumeHistory;
    int m_consecutiveSilentChunks = 0;
    quint64 m_conversation = 0;
    quint64 m_reply = 0;
    quint64 m_timerSerial = 0;
    quint64 m_connectTimer = 0;
    quint64 m_greetingTimer = 0;
    quint64 m_silenceTimer = 0;
};
