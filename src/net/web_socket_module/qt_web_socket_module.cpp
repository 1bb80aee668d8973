// WebSocket connections through QtWebSockets, built as a module of its own that the core loads
// at the first open (net/web_socket.h).

#include "net/web_socket.h"

#include <QObject>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

namespace {

// Adapts a QWebSocket to the callback interface, so that the core needs no QtWebSockets type. Each
// callback is copied into its connection; the destructor cuts those connections before the member
// socket is destroyed.
class QtWebSocketBackend final : public WebSocketBackend {
public:
    explicit QtWebSocketBackend(Callbacks callbacks)
        : m_socket(QString(), QWebSocketProtocol::VersionLatest)
    {
        QObject::connect(&m_socket, &QWebSocket::connected, &m_socket, callbacks.connected);
        QObject::connect(&m_socket, &QWebSocket::disconnected, &m_socket, callbacks.disconnected);
        // QWebSocket::error names both a getter and a signal, so the overload is picked by its
        // argument. The error code is dropped because the callback takes none; the reason is read
        // through errorString().
        QObject::connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &m_socket,
                         [failed = callbacks.failed](QAbstractSocket::SocketError) { failed(); });
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket, callbacks.text);
        QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, &m_socket, callbacks.binary);
    }
    // What the socket says while it goes reaches no one.
    ~QtWebSocketBackend() override { QObject::disconnect(&m_socket, nullptr, nullptr, nullptr); }

    void open(const QUrl& url, const QStringList& subprotocols) override
    {
        // Subprotocols are part of the opening handshake, so they must be set before the socket
        // opens. The call returns before the connection stands; the outcome comes through the
        // connected or failed callback.
        QWebSocketHandshakeOptions options;
        options.setSubprotocols(subprotocols);
        m_socket.open(url, options);
    }
    void sendText(const QString& message) override { m_socket.sendTextMessage(message); }
    void sendBinary(const QByteArray& message) override { m_socket.sendBinaryMessage(message); }
    void close() override { m_socket.close(QWebSocketProtocol::CloseCodeNormal); }
    QString errorString() const override { return m_socket.errorString(); }
    // Passed on as a plain int because the interface does not know Qt's close code enum.
    int closeCode() const override { return int(m_socket.closeCode()); }
    QString closeReason() const override { return m_socket.closeReason(); }

private:
    QWebSocket m_socket;
};

} // namespace

// The plugin's root object. QObject lets Qt's plugin loader create it, and Q_INTERFACES lets a
// qobject_cast to WebSocketModule succeed; without it the cast gives null. The IID comes from the
// shared header, so both sides use the same string.
class QtWebSocketModule final : public QObject, public WebSocketModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvaneWebSocketModule_iid)
    Q_INTERFACES(WebSocketModule)
public:
    // Each call makes a new backend with a socket of its own, owned by the caller.
    std::unique_ptr<WebSocketBackend> create(WebSocketBackend::Callbacks callbacks) override
    {
        return std::make_unique<QtWebSocketBackend>(std::move(callbacks));
    }
};

#include "qt_web_socket_module.moc"
