#include "net/http_transport.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

class NetworkReply final : public TransportReply {
public:
    explicit NetworkReply(QNetworkReply* reply, std::shared_ptr<QHttpMultiPart> body = nullptr)
        : m_reply(reply), m_body(std::move(body))
    {
        m_reply->setParent(this);
        // Bounded: the network thread stops reading ahead once this much waits to be read, so a
        // large download that outruns the UI thread is not queued up in memory a second time
        // beside the body the caller collects. Every reader drains the reply on readyRead.
        m_reply->setReadBufferSize(1024 * 1024);
        connect(m_reply, &QNetworkReply::requestSent, this, &TransportReply::requestSent);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (!m_headersSeen && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                m_headersSeen = true;
                Q_EMIT headersReceived();
            }
        });
        connect(m_reply, &QNetworkReply::readyRead, this, &TransportReply::readyRead);
        connect(m_reply, &QNetworkReply::uploadProgress, this, &TransportReply::uploadProgress);
        connect(m_reply, &QNetworkReply::downloadProgress, this, &TransportReply::downloadProgress);
        connect(m_reply, &QNetworkReply::finished, this, [this] {
            if (!m_headersSeen && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                m_headersSeen = true;
                Q_EMIT headersReceived();
            }
            Q_EMIT finished();
        });
    }

    int statusCode() const override { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    QList<QPair<QString, QString>> headers() const override
    {
        QList<QPair<QString, QString>> out;
        for (const auto& pair : m_reply->rawHeaderPairs()) {
            out.append({QString::fromLatin1(pair.first), QString::fromUtf8(pair.second)});
        }
        return out;
    }

    QByteArray readAll() override { return m_reply->isOpen() ? m_reply->readAll() : QByteArray(); }
    // With a bounded read buffer every read sends the network thread a notice across threads
    // (a posted event and a wake-up): for a stream of small events, one per event.
    void readAsItArrives() override { m_reply->setReadBufferSize(0); }
    bool isFinished() const override { return m_reply->isFinished(); }
    bool headersAvailable() const override { return m_headersSeen; }

    TransportError error() const override
    {
        if (m_aborted) return TransportError::aborted;
        switch (m_reply->error()) {
        case QNetworkReply::NoError: return TransportError::none;
        case QNetworkReply::ConnectionRefusedError: return TransportError::connectionRefused;
        case QNetworkReply::HostNotFoundError: return TransportError::hostNotFound;
        case QNetworkReply::RemoteHostClosedError: return TransportError::remoteClosed;
        case QNetworkReply::SslHandshakeFailedError: return TransportError::ssl;
        case QNetworkReply::OperationCanceledError: return TransportError::aborted;
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError: return TransportError::connectionRefused;
        default:
            // HTTP error statuses are not transport failures: the engine reads the status.
            if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return TransportError::none;
            return TransportError::other;
        }
    }

    QString errorString() const override { return m_reply->errorString(); }

    void abort() override
    {
        if (m_reply->isFinished()) return;
        m_aborted = true;
        m_reply->abort();
    }

private:
    QNetworkReply* m_reply;
    // A streamed body is read until the transfer ends, so it lives as long as the reply.
    std::shared_ptr<QHttpMultiPart> m_body;
    bool m_headersSeen = false;
    bool m_aborted = false;
};

} // namespace

void DeleteLater::operator()(QObject* object) const
{
    if (object) object->deleteLater();
}

// The manager is made at the first request: a root makes its client at once, and a root that
// never sends (most tests, the first frames of the app) pays nothing for the network.
NetworkTransport::NetworkTransport() = default;

NetworkTransport::~NetworkTransport() = default;

TransportReply* NetworkTransport::send(const TransportRequest& request)
{
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        // Redirects are the server's answer; following them silently would carry the bearer
        // token to wherever they lead.
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkRequest req(request.url);
    for (const auto& header : request.headers) req.setRawHeader(header.first.toUtf8(), header.second.toUtf8());
    // The engine keeps its own time-outs, told apart by phase.
    req.setTransferTimeout(0);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = nullptr;
    const QByteArray verb = request.method.toUpper().toLatin1();
    if (request.multipart) {
        reply = m_manager->sendCustomRequest(req, verb, request.multipart.get());
    } else if (request.hasBody) {
        reply = m_manager->sendCustomRequest(req, verb, request.body);
    } else if (verb == "GET") {
        reply = m_manager->get(req);
    } else if (verb == "DELETE") {
        reply = m_manager->deleteResource(req);
    } else if (verb == "HEAD") {
        reply = m_manager->head(req);
    } else {
        reply = m_manager->sendCustomRequest(req, verb);
    }
    return new NetworkReply(reply, request.multipart);
}
