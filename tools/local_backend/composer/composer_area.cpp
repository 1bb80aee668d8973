// The composer's voice: the spoken conversation's websocket, "/morvane/ws/<sessionId>" on the AI
// service. It answers like the real service in shape (acknowledgements, a transcript line, a
// reply text and the reply as a short WAV tone), without recognising speech.
//
// The loopback HTTP server hands the upgrade request's socket over; it is relayed to the
// backend's own QWebSocketServer on a private loopback port, which does the websocket framing
// and goes with the backend.

#include "backend_area.h"
#include "demo_account.h"

#include <QPointer>
#include <QTcpSocket>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cmath>
#include <memory>

namespace {
using Json = nlohmann::ordered_json;

QByteArray voiceToneWav(int milliseconds, double frequency)
{
    constexpr int kRate = 16000;
    const int count = kRate * milliseconds / 1000;
    QByteArray data;
    data.reserve(count * 2);
    for (int i = 0; i < count; ++i) {
        const double fade = std::min(1.0, std::min(i, count - i) / 800.0);
        const auto s = static_cast<qint16>(6000 * fade * std::sin(2 * M_PI * frequency * i / kRate));
        data.append(static_cast<char>(s & 0xFF));
        data.append(static_cast<char>((s >> 8) & 0xFF));
    }
    const auto le = [](quint32 v, int bytes) {
        QByteArray b(bytes, '\0');
        for (int i = 0; i < bytes; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(kRate, 4) + le(kRate * 2, 4)
           + le(2, 2) + le(16, 2) + "data" + le(data.size(), 4) + data;
}

void voiceSendJson(QWebSocket* socket, const Json& message) { socket->sendTextMessage(QString::fromStdString(message.dump())); }

void voiceReply(QWebSocket* socket, const std::string& text)
{
    voiceSendJson(socket, {{"type", "processing_started"}});
    voiceSendJson(socket, {{"type", "llm_response"}, {"data", {{"text", text}}}});
    socket->sendBinaryMessage(voiceToneWav(700, 523.25));
    voiceSendJson(socket, {{"type", "audio_sent"}});
}

void voiceConverse(QWebSocket* socket)
{
    auto chunks = std::make_shared<int>(0);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket, [socket, chunks](const QByteArray&) {
        ++*chunks;
        voiceSendJson(socket, {{"type", "audio_chunk_received"}});
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [socket, chunks](const QString& text) {
        const Json message = Json::parse(text.toStdString(), nullptr, false);
        if (!message.is_object()) return;
        const std::string type = message.value("type", "");
        const Json data = message.contains("data") && message["data"].is_object() ? message["data"] : Json::object();
        if (type == "start_session") {
            voiceSendJson(socket, {{"type", "session_started"}, {"data", {{"sessionId", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}}}});
        } else if (type == "ready_for_greeting") {
            voiceSendJson(socket, {{"type", "greeting_ready"}});
            socket->sendBinaryMessage(voiceToneWav(500, 440.0));
            voiceSendJson(socket, {{"type", "greeting_sent"}});
        } else if (type == "speech_started") {
            *chunks = 0;
            voiceSendJson(socket, {{"type", "speech_started_acknowledged"}});
        } else if (type == "speech_complete") {
            voiceSendJson(socket, {{"type", "speech_complete_acknowledged"}});
            const int ms = data.contains("speechDuration") && data["speechDuration"].is_number() ? data["speechDuration"].get<int>() : 0;
            voiceSendJson(socket, {{"type", "transcript"},
                              {"data", {{"transcript", "(" + std::to_string(ms / 100 / 10.0).substr(0, 3) + " s of speech)"}, {"confidence", 1.0}}}});
            voiceReply(socket, "I heard " + std::to_string(*chunks)
                              + " chunks of audio. The local backend does not recognise speech; type a message to hear a reply.");
        } else if (type == "text_input") {
            const std::string said = data.value("text", "");
            voiceReply(socket, "You wrote: " + said);
        } else if (type == "interrupt") {
            voiceSendJson(socket, {{"type", "interrupt_acknowledged"}});
        } else if (type == "end_session") {
            voiceSendJson(socket, {{"type", "session_complete"}});
            socket->close();
        } else {
            voiceSendJson(socket, {{"type", "error"}, {"data", {{"code", "unknown_type"}, {"message", "Unknown message type"}}}});
        }
    });
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
}

// The websocket server of one backend, listening from its first spoken conversation on.
struct ComposerVoiceStore {
    std::unique_ptr<QWebSocketServer> server;

    explicit ComposerVoiceStore(LocalBackend&) {}

    QWebSocketServer& listening()
    {
        if (!server) {
            server = std::make_unique<QWebSocketServer>(QStringLiteral("local_backend speech"), QWebSocketServer::NonSecureMode);
            server->setSupportedSubprotocols({QStringLiteral("websocket")});
            server->listen(QHostAddress::LocalHost, 0);
            QWebSocketServer* s = server.get();
            QObject::connect(s, &QWebSocketServer::newConnection, s, [s] {
                while (QWebSocket* socket = s->nextPendingConnection()) voiceConverse(socket);
            });
        }
        return *server;
    }
};

// Relays the client's connection to the websocket server, byte for byte both ways.
bool voiceRelay(QWebSocketServer& server, QTcpSocket* client, const QByteArray& raw)
{
    if (!server.isListening()) return false;
    auto* upstream = new QTcpSocket(client);
    QPointer<QTcpSocket> down(client);
    QObject::connect(upstream, &QTcpSocket::connected, upstream, [upstream, raw] { upstream->write(raw); });
    QObject::connect(upstream, &QTcpSocket::readyRead, upstream, [upstream, down] {
        if (down) down->write(upstream->readAll());
    });
    QObject::connect(client, &QTcpSocket::readyRead, upstream, [upstream, down] {
        if (down) upstream->write(down->readAll());
    });
    QObject::connect(upstream, &QTcpSocket::disconnected, client, [down] {
        if (down) down->disconnectFromHost();
    });
    QObject::connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
    upstream->connectToHost(QHostAddress::LocalHost, server.serverPort());
    return true;
}

void buildComposerArea(BackendArea& area)
{
    area.forService(QStringLiteral("ai"));
    area.upgrade(QStringLiteral("/morvane/ws/{sessionId}"), [](const BackendArea::Call& call, QTcpSocket* socket, const QByteArray& raw) {
        const QString sessionId = call.param(QStringLiteral("sessionId"));
        if (QUuid::fromString(sessionId).isNull()) return false;
        // A token this backend did not issue gets the 404 of an unknown route, and the handshake fails.
        if (!local_auth::accessTokenValid(call.request.queryValue(QStringLiteral("token")))) return false;
        qInfo().noquote() << "[local_backend] ai speech conversation" << sessionId;
        return voiceRelay(call.backend.store<ComposerVoiceStore>().listening(), socket, raw);
    });
}
} // namespace

LOCAL_BACKEND_AREA(composer, 170, buildComposerArea)
