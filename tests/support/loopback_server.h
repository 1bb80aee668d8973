#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests and for the local backend. It answers with
// scripted replies (status, headers, body, delays, chunked and drip-fed bodies, dropped
// connections) and records every request it was sent.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QTcpSocket;

namespace loopback {

struct Request {
    QString method;
    QString path;    // without the query
    QString target;  // path and query as sent
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QString header(const QString& name) const; // case-insensitive; empty when absent
    bool hasHeader(const QString& name) const;
    QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
};

struct Chunk {
    QByteArray data;
    int delayMs = 0; // wait before this chunk is written
    bool held = false; // the pieces before it go out; it and the rest wait for releaseHeld()
};

struct Reply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;          // wait before anything is written
    QList<Chunk> chunks;      // when set, the body is sent in these pieces (chunked transfer)
    bool chunked = false;     // chunked transfer encoding for the pieces; otherwise raw with close
    bool dropAfterChunks = false; // close the connection after the pieces, without the end marker
    bool neverRespond = false;    // read the request and stay silent
    bool holdPieces = false;      // the status and headers go out, the pieces wait for releaseHeld()

    static Reply json(int status, const QByteArray& body);
    static Reply text(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
    static Reply empty(int status);
    // A server-sent-event style stream: the pieces go out as they are, with the given pause.
    static Reply stream(const QList<QByteArray>& pieces, int pauseMs = 0,
                        const QByteArray& contentType = "text/event-stream");
    Reply& withHeader(const QByteArray& name, const QByteArray& value);
    Reply& withDelay(int ms);
};

using Handler = std::function<std::optional<Reply>(const Request&)>;

class Server : public QObject {
    Q_OBJECT
public:
    explicit Server(QObject* parent = nullptr);
    ~Server() override;

    // Listens on 127.0.0.1 (port 0: an ephemeral port). Returns false when the port is taken.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QString origin() const; // "http://127.0.0.1:<port>"
    // Stops listening and drops every open connection, so that the next request is refused
    // (nothing kept alive answers it); listen(port) on the same port takes them again.
    void stopListening();

    // The reply for every request to method + path (path without query; "*" as method: any).
    void route(const QString& method, const QString& path, Reply reply);
    // A one-time reply, used before the route; several queue up in order.
    void enqueue(const QString& method, const QString& path, Reply reply);
    // Asked when no route or queued reply matches; its nullopt gives a 404.
    void setFallback(Handler handler);
    void clearRoutes();
    // Asked for a request that asks to upgrade the connection (a websocket handshake): it takes
    // the socket, with the request's raw bytes and whatever followed them, and returns true; false
    // leaves the request to the routes.
    using UpgradeHandler = std::function<bool(const Request& request, QTcpSocket* socket, const QByteArray& raw)>;
    void setUpgradeHandler(UpgradeHandler handler) { m_upgrade = std::move(handler); }
    // Asked for every other request before the routes: it may take the socket and answer it as
    // it likes (an endless picture stream), returning true; false leaves the request to the routes.
    using StreamHandler = std::function<bool(const Request& request, QTcpSocket* socket)>;
    void setStreamHandler(StreamHandler handler) { m_stream = std::move(handler); }

    // The hold switch: while on, replies wait (requests are still recorded and matched as they
    // come) until releaseHeld() sends them, in arrival order. Turning it off releases nothing.
    // releaseHeld() also sends the pieces of streamed replies that hold them (Reply::holdPieces,
    // Chunk::held).
    void setHeld(bool held) { m_held = held; }
    int heldCount() const { return static_cast<int>(m_heldReplies.size()); }
    void releaseHeld();

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& method, const QString& path) const;
    int count(const QString& method, const QString& path) const;
    void clearRequests() { m_requests.clear(); }
    // Waits (running the event loop) until at least n requests arrived; false on time-out.
    bool waitForRequests(int n, int timeoutMs = 5000);

Q_SIGNALS:
    void requestReceived(const loopback::Request& request);
    // A streamed reply is over: every piece and its end went out, or its connection went first.
    void streamOver();
    // A client closed its connection (or it broke).
    void connectionClosed();

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(Connection* connection);
    void dispatch(Connection* connection, Request request);
    void send(QPointer<QTcpSocket> socket, Reply reply, bool keepAlive);
    std::optional<Reply> match(const Request& request);

    QTcpServer m_server;
    QHash<QString, Reply> m_routes;
    QHash<QString, QList<Reply>> m_queued;
    Handler m_fallback;
    UpgradeHandler m_upgrade;
    StreamHandler m_stream;
    QList<Request> m_requests;
    QList<Connection*> m_connections;
    bool m_held = false;
    QList<std::function<void()>> m_heldReplies;
};

} // namespace loopback
