/*
 * Forwards a WebSocket's calls to a backend made by a module that is loaded at the first open, and
 * turns the backend's callbacks into Qt signals. Until a backend exists, sends and closes do
 * nothing and the getters fall back to the loader's error or to empty values.
 */
#include "net/web_socket.h"

#include "utils/module_loader.h"

#include <QPointer>
#include <QTimer>

WebSocket::WebSocket(QObject* parent)
    : QObject(parent)
{
}

// The backend goes first: nothing it reports reaches a half-destroyed socket.
WebSocket::~WebSocket() { m_backend.reset(); }

void WebSocket::open(const QUrl& url, const QStringList& subprotocols)
{
    // A backend once made is kept. After a failed load the pointer stays null, so another open
    // tries the module again.
    if (!m_backend) {
        auto* module = loadModuleAs<WebSocketModule>(QStringLiteral("morvane_websocket"), QLatin1String("a WebSocket module"), &m_error);
        if (module) {
            // The callbacks are stored in the backend, so they hold a guarded pointer and fall
            // silent once this object is gone.
            const QPointer<WebSocket> self(this);
            m_backend = module->create({
                [self] { if (self) Q_EMIT self->connected(); },
                [self] { if (self) Q_EMIT self->disconnected(); },
                [self] { if (self) Q_EMIT self->errorOccurred(); },
                [self](const QString& message) { if (self) Q_EMIT self->textMessageReceived(message); },
                [self](const QByteArray& message) { if (self) Q_EMIT self->binaryMessageReceived(message); },
            });
        }
    }
    // A caller that connects to errorOccurred() right after open() still hears of it. The timer is
    // bound to this object and never fires after its destruction.
    if (!m_backend) {
        // As a socket that cannot connect does: the failure comes after the open returns.
        QTimer::singleShot(0, this, [this] { Q_EMIT errorOccurred(); });
        return;
    }
    m_backend->open(url, subprotocols);
}

void WebSocket::sendTextMessage(const QString& message)
{
    if (m_backend) m_backend->sendText(message);
}

void WebSocket::sendBinaryMessage(const QByteArray& message)
{
    if (m_backend) m_backend->sendBinary(message);
}

void WebSocket::close()
{
    if (m_backend) m_backend->close();
}

QString WebSocket::errorString() const { return m_backend ? m_backend->errorString() : m_error; }
int WebSocket::closeCode() const { return m_backend ? m_backend->closeCode() : 0; }
QString WebSocket::closeReason() const { return m_backend ? m_backend->closeReason() : QString(); }
