#pragma once

// A scripted speech server (a QWebSocketServer on 127.0.0.1 that speaks the "websocket"
// subprotocol), a player that records what it is asked to do, and the service built over both
// with the microphone of the dictation tests.

#include "dictation_fixture.h"
#include "step_clock.h"
#include "support/clock_root.h"

#include "services/speech/speech_player.h"
#include "services/speech/speech_service.h"
#include "utils/clock.h"

#include "support/settle.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocketHandshakeOptions>

#include <memory>
#include <stdexcept>

struct PlayerProbe {
    QStringList calls;        // "open <file name>", "play", "stop", "volume 1"
    QStringList openedPaths;
    std::optional<qint64> duration = 1200;
    QString openError{};
    bool released = false;
};

class FakePlayer final : public SpeechPlayer {
    Q_OBJECT
public:
    explicit FakePlayer(std::shared_ptr<PlayerProbe> probe) : m_probe(std::move(probe)) {}
    ~FakePlayer() override { m_probe->released = true; }
    QCoro::Task<std::optional<qint64>> open(QString path) override
    {
        m_probe->calls << QStringLiteral("open ") + QFileInfo(path).suffix();
        m_probe->openedPaths << path;
        if (!m_probe->openError.isEmpty()) throw std::runtime_error(m_probe->openError.toStdString());
        co_return m_probe->duration;
    }
    void setVolume(double volume) override { m_probe->calls << QStringLiteral("volume %1").arg(volume); }
    void play() override { m_probe->calls << QStringLiteral("play"); }
    void stop() override { m_probe->calls << QStringLiteral("stop"); }
    void finish() { Q_EMIT completed(); }
    void fail() { Q_EMIT playbackError(QStringLiteral("decoder error")); }

private:
    std::shared_ptr<PlayerProbe> m_probe;
};

class SpeechServer : public QObject {
    Q_OBJECT
public:
    SpeechServer() : m_server(QStringLiteral("speech"), QWebSocketServer::NonSecureMode)
    {
        m_server.setSupportedSubprotocols({QStringLiteral("websocket")});
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* socket = m_server.nextPendingConnection();
            socket->setParent(this); // handed over without a parent: it goes with the server
            m_client = socket;
            m_requestUrl = socket->requestUrl();
            m_subprotocol = socket->subprotocol();
            connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) { m_texts << text; });
            connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) { m_binary << data; });
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void send(const QString& json) { m_client->sendTextMessage(json); }
    void sendType(const QString& type) { send(QStringLiteral("{\"type\":\"%1\"}").arg(type)); }
    void sendBinary(const QByteArray& bytes) { m_client->sendBinaryMessage(bytes); }
    // Every frame sent either way so far has been read and handled: a ping goes out behind the
    // frames sent to the client, whose pong comes back behind the frames it sent, and the event
    // loop settles around it.
    bool delivered()
    {
        if (!::settle()) return false;
        if (!m_client || m_client->state() != QAbstractSocket::ConnectedState) return true;
        QSignalSpy pong(m_client.data(), &QWebSocket::pong);
        m_client->ping();
        return pong.wait(10000) && ::settle();
    }
    // The types of the control messages received so far, in order.
    QStringList types() const
    {
        QStringList out;
        for (const QString& text : m_texts)
            out << QJsonDocument::fromJson(text.toUtf8()).object().value(QLatin1String("type")).toString();
        return out;
    }
    QJsonObject last(const QString& type) const
    {
        for (auto it = m_texts.crbegin(); it != m_texts.crend(); ++it) {
            const QJsonObject o = QJsonDocument::fromJson(it->toUtf8()).object();
            if (o.value(QLatin1String("type")).toString() == type) return o;
        }
        return {};
    }

    QPointer<QWebSocket> m_client;
    QUrl m_requestUrl;
    QString m_subprotocol;
    QStringList m_texts;
    QList<QByteArray> m_binary;

private:
    QWebSocketServer m_server;
};

// One PCM chunk of 1600 samples (100 ms at 16 kHz) at a constant amplitude.
inline QByteArray pcmChunk(qint16 amplitude, int samples = 1600)
{
    QByteArray pcm;
    pcm.resize(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const qint16 value = (i % 2 == 0) ? amplitude : static_cast<qint16>(-amplitude);
        pcm[2 * i] = static_cast<char>(value & 0xFF);
        pcm[2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    return pcm;
}
// Mean squares: 0.0 for silence, 0.25 for half scale.
inline QByteArray quietChunk() { return pcmChunk(0); }
inline QByteArray loudChunk() { return pcmChunk(16384); }

struct SpeechRig {
    std::shared_ptr<StepClock> clock;
    // None when the rig runs on the test's root (see the constructor).
    std::unique_ptr<AppServices> root;
    std::shared_ptr<MicrophoneProbe> mic = std::make_shared<MicrophoneProbe>();
    std::shared_ptr<PlayerProbe> player = std::make_shared<PlayerProbe>();
    QPointer<FakeMicrophone> microphone;
    QPointer<FakePlayer> fakePlayer;
    QTemporaryDir replies;
    SpeechServer server;
    std::optional<QString> token = QStringLiteral("secret-token+/=");
    std::unique_ptr<SpeechService> service;

    // On the given clock, which the test's root runs on; none: on a clock and a root of the
    // rig's own.
    explicit SpeechRig(const std::shared_ptr<StepClock>& onClock = nullptr)
        : clock(onClock ? onClock : std::make_shared<StepClock>())
        , root(onClock ? nullptr : rootOverClock(clock))
    {
        SpeechService::Deps deps;
        deps.audioSource = [this] {
            auto source = std::make_unique<FakeMicrophone>(mic);
            microphone = source.get();
            return std::unique_ptr<AudioSource>(std::move(source));
        };
        deps.player = [this] {
            auto made = std::make_unique<FakePlayer>(player);
            fakePlayer = made.get();
            return std::unique_ptr<SpeechPlayer>(std::move(made));
        };
        deps.accessToken = [this]() -> QCoro::Task<std::optional<QString>> {
            // A named copy: GCC 12 would move the member out on co_return.
            const std::optional<QString> copy = token;
            co_return copy;
        };
        deps.aiBaseUrl = [this] { return server.baseUrl(); };
        deps.replyFolder = replies.path();
        service = std::make_unique<SpeechService>(*clock, std::move(deps));
    }
    ~SpeechRig() { service.reset(); }

    // Starts a conversation and waits until the server saw "start_session".
    bool connect()
    {
        bool done = false;
        bool ok = false;
        auto run = [](SpeechService* s, bool* d, bool* o) -> QCoro::Task<void> {
            *o = co_await s->startConversation();
            *d = true;
        };
        auto task = run(service.get(), &done, &ok);
        if (!QTest::qWaitFor([&] { return done; }, 5000)) return false;
        return ok && QTest::qWaitFor([&] { return server.types().contains(QStringLiteral("start_session")); }, 5000);
    }
    // Past the greeting: "session_started", no greeting within 3 s, capture on.
    bool listen()
    {
        if (!connect()) return false;
        server.sendType(QStringLiteral("session_started"));
        if (!QTest::qWaitFor([&] { return server.types().contains(QStringLiteral("ready_for_greeting")); }, 5000)) return false;
        clock->advance(SpeechService::kGreetingTimeout);
        return service->state() == SpeechState::listening && mic->capturing;
    }
    void play(const QByteArray& pcm)
    {
        if (microphone) microphone->play(pcm);
    }
    // Lets the frames already on their way arrive and be handled.
    [[nodiscard]] bool settle() { return server.delivered(); }
};
