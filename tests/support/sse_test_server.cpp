/*
 * Plays scripted event streams to HTTP clients over loopback sockets. Each accepted socket gathers
 * bytes until its request head is complete, then the request is recorded, a script is picked, and
 * a chain of single-shot timers writes the pieces. Everything runs on the event loop, so a test
 * has to keep it turning for requests to be read and pieces to leave.
 */
#include "support/sse_test_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

// Names match in any case; the first match wins, and an absent header gives an empty string.
QString SseTestServer::Request::header(const QString& name) const
{
    for (const auto& [key, value] : headers) {
        if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0) return QString::fromUtf8(value);
    }
    return {};
}

SseTestServer::SseTestServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &SseTestServer::onConnection);
}

// Aborting in the body lets the disconnected handlers run while the members they touch still
// exist.
SseTestServer::~SseTestServer()
{
    for (const auto& socket : m_open) {
        if (socket) socket->abort();
    }
}

// Port 0 lets the system choose a free port, so origin() is meaningful only after this succeeds.
bool SseTestServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString SseTestServer::origin() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }

void SseTestServer::enqueue(Script script) { m_scripts.append(std::move(script)); }

int SseTestServer::openConnections() const
{
    int n = 0;
    for (const auto& socket : m_open) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) ++n;
    }
    return n;
}

void SseTestServer::push(const QByteArray& piece)
{
    if (!m_last) return;
    m_last->write(piece);
    m_last->flush();
}

void SseTestServer::closeLast()
{
    if (m_last) m_last->disconnectFromHost();
}

void SseTestServer::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_open.append(socket);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            // A connection gets one answer; later bytes are read and dropped.
            if (socket->property("answered").toBool()) {
                socket->readAll();
                return;
            }
            *buffer += socket->readAll();
            if (!buffer->contains("\r\n\r\n")) return;
            socket->setProperty("answered", true);
            socket->setProperty("head", *buffer);
            onRead(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_hangUps; });
    }
}

void SseTestServer::onRead(QTcpSocket* socket)
{
    const QByteArray head = socket->property("head").toByteArray();
    const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = QString::fromLatin1(first.value(0));
    request.target = QString::fromLatin1(first.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Only the first colon splits: "Host: a:80" gives "Host" and "a:80".
        if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    m_requests.append(request);
    // With A and B queued, the requests get A, B, B. With none queued, a default Script answers
    // 200 and closes without a piece.
    const Script script = m_scripts.size() > 1 ? m_scripts.takeFirst() : m_scripts.value(0);
    // Set when the head is complete, not on accept, so push() and closeLast() act on the
    // connection answered last.
    m_last = socket;
    // No length is sent: the body ends when the connection closes.
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(script.status) + " Status\r\n"
                       "Content-Type: text/event-stream\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    socket->write(reply);
    socket->flush();
    // The step holds itself only weakly: the timer of its next piece owns it, so that a stream
    // whose socket goes first frees its script with the socket's timers.
    auto index = std::make_shared<qsizetype>(0);
    auto step = std::make_shared<std::function<void()>>();
    const QPointer<QTcpSocket> guarded(socket);
    *step = [guarded, script, index, self = std::weak_ptr<std::function<void()>>(step)]() {
        if (!guarded) return;
        if (*index >= script.pieces.size()) {
            if (!script.keepOpen) guarded->disconnectFromHost();
            return;
        }
        guarded->write(script.pieces.at((*index)++));
        guarded->flush();
        if (auto next = self.lock()) QTimer::singleShot(script.pauseMs, guarded.data(), [next] { (*next)(); });
    };
    // The first piece waits too: two pieces with a 1 ms pause leave after about 1 and 2 ms, and
    // the close follows at about 3.
    QTimer::singleShot(script.pauseMs, socket, [step] { (*step)(); });
}
