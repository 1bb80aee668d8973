#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <coroutine>
#include <memory>
#include <utility>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// What goes over the wire: the engine has already applied its interceptors.
struct TransportRequest {
    QString method;
    QUrl url;
    QList<QPair<QString, QString>> headers;
    QByteArray body;
    bool hasBody = false;
    // A streamed body (a multipart form read from its files while sending), in place of `body`.
    std::shared_ptr<QHttpMultiPart> multipart;
};

// Why a transfer stopped before a complete reply.
enum class TransportError { none, connectionRefused, hostNotFound, remoteClosed, ssl, aborted, other };

// One transfer in progress. Signals follow the life of the transfer: headersReceived once the
// status line and headers are in, readyRead for each piece of the body, finished at the end
// (successfully or not). abort() ends it with TransportError::aborted.
class TransportReply : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int statusCode() const = 0;
    virtual QList<QPair<QString, QString>> headers() const = 0;
    virtual QByteArray readAll() = 0;
    virtual bool isFinished() const = 0;
    virtual bool headersAvailable() const = 0;
    virtual TransportError error() const = 0;
    virtual QString errorString() const = 0;
    virtual void abort() = 0;
    // The reply is read piece by piece as it arrives (an event stream): the network thread may
    // read ahead of it without a bound, and is then not told of every read.
    virtual void readAsItArrives() {}

Q_SIGNALS:
    void requestSent();
    void headersReceived();
    void readyRead();
    void uploadProgress(qint64 sent, qint64 total);
    void downloadProgress(qint64 received, qint64 total);
    void finished();
};

// Transfers are deleted with deleteLater: a coroutine resumed from a reply's own signal must
// never destroy the reply inside that signal.
struct DeleteLater {
    void operator()(QObject* object) const;
};
using TransportReplyPtr = std::unique_ptr<TransportReply, DeleteLater>;

// Turns several signals into one that a coroutine can wait for. It fires at most once for
// each arm(): a coroutine's signal wait resumes through a queued call, so a second firing
// before that call ran would resume a wait that is already over (and whose frame is gone).
// A coroutine may also wait through nextTrigger(): the relay then resumes it at once, inside
// the signal that triggered it, with no turn of the event loop in between (a streamed reply
// read this way costs one wake-up of the UI thread per piece, not two). The coroutine may end
// the wait's source meanwhile (abort the reply, destroy the relay): trigger() touches nothing
// after the resume, and the reply is deleted later.
class SignalRelay : public QObject {
    Q_OBJECT
public:
    void arm() { m_armed = true; }
    void trigger()
    {
        if (!m_armed) return;
        m_armed = false;
        if (!m_waiter) {
            Q_EMIT fired();
            return;
        }
        std::exchange(m_waiter, {}).resume();
    }
    // Waits for the next trigger after arm(); a relay deleted before then never resumes it.
    auto nextTrigger()
    {
        struct Awaiter {
            SignalRelay* relay;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { relay->m_waiter = waiter; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
Q_SIGNALS:
    void fired();

private:
    bool m_armed = false;
    std::coroutine_handle<> m_waiter;
};

// The seam under the HTTP engine: the app sends over QNetworkAccessManager; an in-process
// fake backend can answer instead.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // The reply is owned by the caller (delete it, or deleteLater, when done).
    virtual TransportReply* send(const TransportRequest& request) = 0;
};

class NetworkTransport final : public HttpTransport {
public:
    NetworkTransport();
    ~NetworkTransport() override;
    TransportReply* send(const TransportRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};
