#pragma once

// Live transcription: one run at a time streams the microphone to the AI service's
// transcription websocket and collects the partial and final texts that come back. The
// composition root owns the app's one (over appDeps()); every dictating text field listens to it
// through its own VoiceDictationController.

#include "net/web_socket.h"
#include "services/dictation/audio_source.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>


enum class TranscriptionState { idle, connecting, recording, stopping, transcribing, error };
QString transcriptionStateName(TranscriptionState state);

class Clock;

class TranscriptionService : public QObject {
    Q_OBJECT
public:
    struct Deps {
        AudioSourceFactory audioSource{};
        std::function<QCoro::Task<std::optional<QString>>()> accessToken{};
        std::function<QString()> aiBaseUrl{};
    };

    static constexpr std::chrono::milliseconds kTokenTimeout{3000};
    static constexpr std::chrono::milliseconds kReadyTimeout{6000};
    static constexpr std::chrono::milliseconds kSilenceTimeout{2000};
    // How long a stopped run waits for the server to close the socket.
    static constexpr std::chrono::milliseconds kStopTimeout{5000};
    static constexpr double kSpeechLevel = 0.01;

    // The time-outs wait on clock.
    TranscriptionService(Clock& clock, Deps deps, QObject* parent = nullptr);
    ~TranscriptionService() override;

    // The microphone, the signed-in user's token and the AI service's address.
    static Deps appDeps();

    // The websocket address for an AI service base URL: https becomes wss; http becomes ws only
    // for a loopback host (local and development back ends); anything else gives none. The
    // token goes percent-encoded into the "token" query item.
    static std::optional<QUrl> endpointUrl(const QString& aiBaseUrl, const QString& token);

    // Starts a run from idle or error; otherwise logs and does nothing.
    void start();
    // Ends capture and asks the server to finish, from recording or connecting.
    void stop();

    TranscriptionState state() const { return m_state; }
    bool isActive() const;
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    QList<double> levels() const { return m_levels; }
    QString partialText() const { return m_partial; }
    QString committedText() const { return m_committed; }
    QString liveTranscript() const;
    // Counts the runs started so far; a controller uses it to know whether it started the
    // current one.
    quint64 runId() const { return m_runId; }
    // Whether the run's websocket has finished its handshake.
    bool connectionOpen() const { return m_socket && m_socketOpen; }

Q_SIGNALS:
    // Any change of state, transcript, error or levels.
    void changed();
    void levelsChanged();

private:
    enum class TimerKind { token, ready, silence, stop };

    QCoro::Task<void> runStart(quint64 run);
    void openSocket(const QUrl& url);
    void onFrame(const QByteArray& utf8);
    void onSocketClosed();
    void onAudioChunk(const QByteArray& pcm);
    void beginRecording();
    void fail(const QString& code, const QString& message);
    void teardown();
    void setState(TranscriptionState state);
    void arm(TimerKind kind, std::chrono::milliseconds after);
    void cancel(TimerKind kind);
    quint64& timerSlot(TimerKind kind);
    void onTimer(TimerKind kind);
    QCoro::Task<void> runTimer(TimerKind kind, quint64 generation, std::chrono::milliseconds after);

    Clock& m_clock;
    Deps m_deps;
    TranscriptionState m_state = TranscriptionState::idle;
    std::optional<QString> m_errorMessage;
    QList<double> m_levels;
    QString m_partial;
    QString m_committed;
    bool m_heardSpeech = false;
    bool m_waitingForToken = false;
    quint64 m_runId = 0;
    quint64 m_timerSerial = 0;
    quint64 m_tokenTimer = 0;
    quint64 m_readyTimer = 0;
    quint64 m_silenceTimer = 0;
    quint64 m_stopTimer = 0;
    std::unique_ptr<AudioSource> m_audio;
    QPointer<WebSocket> m_socket;
    bool m_socketOpen = false;
};
