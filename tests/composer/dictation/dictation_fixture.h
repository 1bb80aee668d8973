/*
 * Plays both ends of a dictation run for a test. The microphone writes what happens to it into a
 * MicrophoneProbe shared with the test, so the counts can still be read after the microphone
 * itself is destroyed. The server records the text and binary frames it receives and sends only
 * what the test tells it to. Its connections arrive through the event loop, so a test has to spin
 * the loop until connected() holds before it calls send().
 */
#pragma once

// A scripted transcription server (a QWebSocketServer on 127.0.0.1) and a microphone that
// plays the PCM the test hands it.

#include "features/composer/dictation/audio_source.h"
#include "features/composer/dictation/transcription_service.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

struct MicrophoneProbe {
    bool permission = true;
    QString startError{};
    int starts = 0;
    int stops = 0;
    bool capturing = false;
};

class FakeMicrophone final : public AudioSource {
    Q_OBJECT
public:
    explicit FakeMicrophone(std::shared_ptr<MicrophoneProbe> probe) : m_probe(std::move(probe)) {}
    ~FakeMicrophone() override { stop(); }
    bool permissionGranted() override { return m_probe->permission; }
    bool start(QString* error) override
    {
        // A refused start leaves both starts and capturing alone, and needs a non-null error to
        // write to.
        if (!m_probe->startError.isEmpty()) {
            *error = m_probe->startError;
            return false;
        }
        ++m_probe->starts;
        m_probe->capturing = true;
        return true;
    }
    void stop() override
    {
        // Only a running capture is counted: the destructor's stop() after an explicit one changes
        // nothing.
        if (!m_probe->capturing) return;
        m_probe->capturing = false;
        ++m_probe->stops;
    }
    void play(const QByteArray& pcm) { Q_EMIT chunk(pcm); }

private:
    std::shared_ptr<MicrophoneProbe> m_probe;
};

class TranscriptionServer : public QObject {
    Q_OBJECT
public:
    TranscriptionServer() : m_server(QStringLiteral("transcribe"), QWebSocketServer::NonSecureMode)
    {
        // Port 0 lets the system pick a free port; baseUrl() reads it back.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* socket = m_server.nextPendingConnection();
            socket->setParent(this); // handed over without a parent: it goes with the server
            // A later connection takes over send() and close(), while frames from earlier sockets
            // still go to the same lists.
            m_client = socket;
            m_requestUrl = socket->requestUrl();
            ++m_connections;
            connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) { m_texts << text; });
            connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) { m_binary << data; });
            connect(socket, &QWebSocket::disconnected, this, [this] { m_clientClosed = true; });
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    bool connected() const { return m_client != nullptr; }
    void send(const QString& json) { m_client->sendTextMessage(json); }
    void sendBinary(const QByteArray& bytes) { m_client->sendBinaryMessage(bytes); }
    void close(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal, const QString& reason = {})
    {
        m_client->close(code, reason);
    }

    QPointer<QWebSocket> m_client;
    QUrl m_requestUrl;
    int m_connections = 0;
    QStringList m_texts;
    QList<QByteArray> m_binary;
    bool m_clientClosed = false;

private:
    QWebSocketServer m_server;
};
