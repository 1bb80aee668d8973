#pragma once

// A WebSocket client connection for the voice services. Qt's WebSockets library sits in a
// module of its own (web_socket_module/), loaded at the first open, so that it stays out of
// the client's start-up. The signals are those of QWebSocket; where the module cannot be
// loaded, the open fails with errorOccurred() and the reason in errorString().

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

// What the module implements. It stays free of QObject so that the module needs nothing from
// the core library's meta-objects; it reports through the callbacks it is made with.
class WebSocketBackend {
public:
    struct Callbacks {
        std::function<void()> connected;
        std::function<void()> disconnected;
        std::function<void()> failed;
        std::function<void(const QString&)> text;
        std::function<void(const QByteArray&)> binary;
    };
    virtual ~WebSocketBackend() = default;
    virtual void open(const QUrl& url, const QStringList& subprotocols) = 0;
    virtual void sendText(const QString& message) = 0;
    virtual void sendBinary(const QByteArray& message) = 0;
    // A normal close (code 1000).
    virtual void close() = 0;
    virtual QString errorString() const = 0;
    virtual int closeCode() const = 0;
    virtual QString closeReason() const = 0;
};

class WebSocketModule {
public:
    virtual ~WebSocketModule() = default;
    virtual std::unique_ptr<WebSocketBackend> create(WebSocketBackend::Callbacks callbacks) = 0;
};

#define MorvaneWebSocketModule_iid "app.morvane.WebSocketModule/1.0"
Q_DECLARE_INTERFACE(WebSocketModule, MorvaneWebSocketModule_iid)

class WebSocket final : public QObject {
    Q_OBJECT
public:
    explicit WebSocket(QObject* parent = nullptr);
    ~WebSocket() override;

    // Once per connection.
    void open(const QUrl& url, const QStringList& subprotocols = {});
    void sendTextMessage(const QString& message);
    void sendBinaryMessage(const QByteArray& message);
    void close();
    QString errorString() const;
    int closeCode() const;
    QString closeReason() const;

Q_SIGNALS:
    void connected();
    void disconnected();
    void errorOccurred();
    void textMessageReceived(const QString& message);
    void binaryMessageReceived(const QByteArray& message);

private:
    std::unique_ptr<WebSocketBackend> m_backend;
    QString m_error;
};
