/*
 * Answers HTTP requests on a local TCP port with replies the test has scripted. Bytes gather in a
 * connection's buffer until onReadyRead() has one whole request; dispatch() records it, matches it
 * to a reply and passes that to send(), at once, after a delay or on releaseHeld(). While a reply
 * is due, the connection is busy and later requests wait in its buffer. An upgrade or stream
 * handler may take the socket over before dispatch(). Everything runs on the event loop, so a test
 * has to keep events turning, as waitForRequests() does.
 */
#include "support/loopback_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace loopback {

// Names are compared without regard to case, and the first match wins when a header is repeated.
// An absent header and an empty one both read as empty here; hasHeader() tells them apart.
QString Request::header(const QString& name) const
{
    for (const auto& h : headers) {
        if (QString::fromLatin1(h.first).compare(name, Qt::CaseInsensitive) == 0) return QString::fromUtf8(h.second);
    }
    return {};
}

bool Request::hasHeader(const QString& name) const
{
    for (const auto& h : headers) {
        if (QString::fromLatin1(h.first).compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

Reply Reply::json(int status, const QByteArray& body)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

Reply Reply::text(int status, const QByteArray& body, const QByteArray& contentType)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

Reply Reply::empty(int status)
{
    Reply r;
    r.status = status;
    return r;
}

Reply Reply::stream(const QList<QByteArray>& pieces, int pauseMs, const QByteArray& contentType)
{
    Reply r;
    r.status = 200;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    r.chunked = true;
    // The pause comes before each piece: three pieces with a pause of 20 go out at about 20, 40
    // and 60 ms.
    for (const auto& piece : pieces) r.chunks.append({piece, pauseMs});
    return r;
}

Reply& Reply::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

Reply& Reply::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

// The state of one client connection: the bytes not yet consumed and whether a reply is still due.
// The destructor deletes the entries, not the closing of a socket, because callbacks hold them by
// raw pointer.
struct Server::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool busy = false;
};

Server::Server(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &Server::onNewConnection);
}

Server::~Server()
{
    for (Connection* c : m_connections) {
        if (c->socket) {
            // Disconnected first, because abort() can emit disconnected, which would otherwise
            // call into a server that is being destroyed.
            c->socket->disconnect(this);
            c->socket->abort();
            c->socket->deleteLater();
        }
        delete c;
    }
}

bool Server::listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }
quint16 Server::port() const { return m_server.serverPort(); }

void Server::stopListening()
{
    // Closing the listener only refuses new clients; the open connections have to be aborted one
    // by one.
    m_server.close();
    for (Connection* c : m_connections)
        if (c->socket) c->socket->abort();
}
QString Server::origin() const { return QStringLiteral("http://127.0.0.1:") + QString::number(port()); }

// Routes and queued replies share this key: "get" and "/notes" give "GET /notes". Only the
// method's case is evened out, so paths must match exactly.
static QString routeKey(const QString& method, const QString& path) { return method.toUpper() + QLatin1Char(' ') + path; }

void Server::route(const QString& method, const QString& path, Reply reply) { m_routes.insert(routeKey(method, path), std::move(reply)); }

void Server::enqueue(const QString& method, const QString& path, Reply reply)
{
    m_queued[routeKey(method, path)].append(std::move(reply));
}

void Server::setFallback(Handler handler) { m_fallback = std::move(handler); }

// Recorded requests, held replies and the fallback stay as they are.
void Server::clearRoutes()
{
    m_routes.clear();
    m_queued.clear();
}

QList<Request> Server::requestsTo(const QString& method, const QString& path) const
{
    QList<Request> out;
    for (const auto& r : m_requests) {
        if (r.method.compare(method, Qt::CaseInsensitive) == 0 && r.path == path) out.append(r);
    }
    return out;
}

int Server::count(const QString& method, const QString& path) const { return static_cast<int>(requestsTo(method, path).size()); }

// n is a total, not a number of new requests: with two already recorded, waiting for one more
// takes n = 3.
bool Server::waitForRequests(int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < n && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return m_requests.size() >= n;
}

void Server::onNewConnection()
{
    // One signal may stand for several waiting clients, so the queue is drained.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* c = new Connection{socket, {}, false};
        m_connections.append(c);
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::disconnected, this, &Server::connectionClosed);
    }
}

void Server::onReadyRead(Connection* c)
{
    if (!c->socket) return;
    c->buffer += c->socket->readAll();
    // The bytes were still taken in above; finish() in dispatch() comes back to parse them once
    // the reply is out.
    if (c->busy) return;

    const int headerEnd = static_cast<int>(c->buffer.indexOf("\r\n\r\n"));
    // Nothing has been removed from the buffer yet, so each return for missing bytes lets the next
    // readyRead parse the request again from its start.
    if (headerEnd < 0) return;
    const QList<QByteArray> lines = c->buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = QString::fromLatin1(requestLine.value(0));
    request.target = QString::fromUtf8(requestLine.value(1));
    qsizetype contentLength = 0;
    bool chunkedBody = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = static_cast<int>(line.indexOf(':'));
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) contentLength = value.toLongLong();
        if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0 && value.toLower().contains("chunked")) chunkedBody = true;
    }
    // Skips the four bytes that end the head. By the end consumed is the length of the whole
    // request, so whatever follows stays for the next one.
    qsizetype consumed = headerEnd + 4;
    if (chunkedBody) {
        QByteArray body;
        qsizetype pos = consumed;
        for (;;) {
            const qsizetype lineEnd = c->buffer.indexOf("\r\n", pos);
            if (lineEnd < 0) return; // wait for more
            bool ok = false;
            // Chunk sizes are hexadecimal: "1a" means 26 bytes of data, with a two-byte line end
            // after the size and another after the data.
            const qsizetype size = c->buffer.mid(pos, lineEnd - pos).trimmed().toLongLong(&ok, 16);
            if (!ok) return;
            if (c->buffer.size() < lineEnd + 2 + size + 2) return;
            body += c->buffer.mid(lineEnd + 2, size);
            pos = lineEnd + 2 + size + 2;
            if (size == 0) break;
        }
        request.body = body;
        consumed = pos;
    } else {
        if (c->buffer.size() < consumed + contentLength) return; // wait for the rest of the body
        request.body = c->buffer.mid(consumed, contentLength);
        consumed += contentLength;
    }
    // The target holds just a path and a query, so a made-up host completes the URL. The path is
    // decoded, so "/a%20b" matches a route for "/a b"; the query stays encoded until it is split,
    // so a %26 within a value does not cut it in two.
    const QUrl url(QStringLiteral("http://host") + request.target);
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    if (m_upgrade && request.header(QStringLiteral("Upgrade")).compare(QLatin1String("websocket"), Qt::CaseInsensitive) == 0) {
        QTcpSocket* socket = c->socket;
        // These bytes have already been read off the socket, so the handler needs them handed
        // over.
        const QByteArray raw = c->buffer;
        // Unhooked before the handler is asked, so that data for a new owner does not arrive here;
        // if the handler declines, the connection is made again below.
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        if (m_upgrade(request, socket, raw)) {
            // The handler has the socket now, and the null keeps stopListening() and the
            // destructor from aborting it. A request taken this way is not added to m_requests.
            c->socket = nullptr;
            c->buffer.clear();
            return;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
    }
    if (m_stream) {
        QTcpSocket* socket = c->socket;
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        if (m_stream(request, socket)) {
            // Recorded here because a request the handler takes does not reach dispatch().
            m_requests.append(request);
            c->socket = nullptr;
            c->buffer.clear();
            Q_EMIT requestReceived(request);
            return;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
    }
    // Must come before dispatch(): a reply sent at once runs finish(), which parses the buffer
    // again and would find the same request.
    c->buffer.remove(0, consumed);
    dispatch(c, std::move(request));
}

std::optional<Reply> Server::match(const Request& request)
{
    // Queued replies are used up in order before any standing route is looked at, and within each
    // pass the exact method goes before "*". A reply queued for "*" therefore wins over a route
    // for GET on the same path.
    for (const QString& key : {routeKey(request.method, request.path), routeKey(QStringLiteral("*"), request.path)}) {
        auto q = m_queued.find(key);
        if (q != m_queued.end() && !q->isEmpty()) return q->takeFirst();
    }
    for (const QString& key : {routeKey(request.method, request.path), routeKey(QStringLiteral("*"), request.path)}) {
        auto it = m_routes.constFind(key);
        if (it != m_routes.constEnd()) return *it;
    }
    if (m_fallback) return m_fallback(request);
    return std::nullopt;
}

void Server::dispatch(Connection* c, Request request)
{
    // Recorded before matching, so requests answered with 404 or not at all count too.
    m_requests.append(request);
    Q_EMIT requestReceived(request);
    std::optional<Reply> reply = match(request);
    if (!reply) reply = Reply::json(404, R"({"status":"error","message":"Not found"})");
    if (reply->neverRespond) {
        // Nothing clears this again, so later requests on the connection stay unanswered as well.
        c->busy = true;
        return;
    }
    // Pieces sent without chunked framing carry no length, so only closing the connection can mark
    // their end.
    const bool keepAlive = reply->chunks.isEmpty() || reply->chunked;
    c->busy = true;
    QPointer<QTcpSocket> socket = c->socket;
    auto finish = [this, c, socket] {
        c->busy = false;
        if (socket && !c->buffer.isEmpty()) onReadyRead(c);
    };
    Reply r = std::move(*reply);
    auto start = [this, socket, r, keepAlive, finish]() mutable {
        send(socket, r, keepAlive);
        if (r.chunks.isEmpty()) finish();
    };
    if (m_held) {
        // The delay counts from the release: a reply with a delay of 50 released at 200 ms goes
        // out at about 250.
        m_heldReplies.append([this, start, delay = r.delayMs]() mutable {
            if (delay > 0) QTimer::singleShot(delay, this, start);
            else start();
        });
    } else if (r.delayMs > 0) {
        QTimer::singleShot(r.delayMs, this, start);
    } else {
        start();
    }
    // A streamed reply frees the connection once its pieces are out.
    if (!r.chunks.isEmpty()) {
        // With a delay of 10 and three pauses of 20 the total is 70, and finish() is set for 71
        // ms.
        int total = r.delayMs;
        for (const auto& chunk : r.chunks) total += chunk.delayMs;
        QTimer::singleShot(total + 1, this, finish);
    }
}

void Server::releaseHeld()
{
    // The list is emptied before it is run, because a released piece can put the next held piece
    // on it; that one waits for another call.
    const QList<std::function<void()>> waiting = std::exchange(m_heldReplies, {});
    for (const auto& send : waiting) send();
}

static QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Entity";
    case 501: return "Not Implemented";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void Server::send(QPointer<QTcpSocket> socket, Reply reply, bool keepAlive)
{
    if (!socket) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
    // Without pieces the reply goes out in one write with its length, even if chunked is set.
    if (reply.chunks.isEmpty()) {
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        socket->write(head + "\r\n" + reply.body);
        socket->flush();
        return;
    }
    if (reply.chunked) head += "Transfer-Encoding: chunked\r\n";
    else head += "Connection: close\r\n";
    socket->write(head + "\r\n");
    socket->flush();

    // Each step holds itself only weakly: what waits to run it (the timer of the next piece, the
    // held list, the caller) owns it, so that a stream cut short (its socket gone, its server
    // destroyed with a piece still waiting) frees its pieces with it.
    auto index = std::make_shared<int>(0);
    // The step picks the next piece or ends the stream. Writing a piece moves the shared index on
    // and calls the step again.
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, socket, reply, index, self = std::weak_ptr<std::function<void()>>(step)]() {
        // A connection the client closed takes no more (a write to it would raise SIGPIPE).
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            Q_EMIT streamOver();
            return;
        }
        if (*index >= reply.chunks.size()) {
            // A drop aborts the socket without any end mark, a chunked stream ends with the zero
            // chunk and leaves the connection open, and any other stream ends by closing it.
            if (reply.dropAfterChunks) {
                socket->abort();
            } else if (reply.chunked) {
                socket->write("0\r\n\r\n");
                socket->flush();
            } else {
                socket->disconnectFromHost();
            }
            Q_EMIT streamOver();
            return;
        }
        const Chunk& chunk = reply.chunks[*index];
        // Locking the weak pointer gives the waiting write a strong hold on the step, which keeps
        // it alive after send() has returned.
        auto writeChunk = [this, socket, reply, index, step = self.lock()]() {
            if (!step) return;
            // Checked again because the client may have gone during the pause or the hold.
            if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
                Q_EMIT streamOver();
                return;
            }
            const QByteArray& data = reply.chunks[*index].data;
            if (reply.chunked) socket->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
            else socket->write(data);
            socket->flush();
            // Moved on before the step runs again, or the same piece would repeat. Pieces without
            // a pause follow within this same call, nested, without a turn of the event loop.
            ++*index;
            (*step)();
        };
        if (chunk.held) {
            // A held piece goes out as it is released, its pause skipped.
            m_heldReplies.append(writeChunk);
        } else if (chunk.delayMs > 0) {
            QTimer::singleShot(chunk.delayMs, this, writeChunk);
        } else {
            writeChunk();
        }
    };
    // Only the start is held here; once released, the pieces keep their own pauses.
    if (reply.holdPieces) {
        m_heldReplies.append([step] { (*step)(); });
    } else {
        (*step)();
    }
}

} // namespace loopback
