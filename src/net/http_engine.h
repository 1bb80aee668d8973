#pragma once

#include "net/http_transport.h"
#include "net/http_types.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

// A step that every request of an engine passes through. Interceptors run in the order they
// were added: onRequest before the request leaves (it may change it or throw an HttpFailure to
// refuse it), onResponse on a successful reply, onError on a failure. onError may resolve the
// failure with a response (a repeated request, say); nullopt passes the failure on.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;
    virtual QCoro::Task<RequestOptions> onRequest(RequestOptions options) { co_return options; }
    virtual QCoro::Task<HttpResponse> onResponse(HttpResponse response) { co_return response; }
    virtual QCoro::Task<std::optional<HttpResponse>> onError(HttpFailure failure)
    {
        (void)failure;
        co_return std::nullopt;
    }
};

struct EngineOptions {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{120000};
    std::chrono::milliseconds sendTimeout{120000};
    std::chrono::milliseconds receiveTimeout{120000};
};

class HttpStream;

// The HTTP engine: resolves the URL, runs the interceptors, sends over its transport with
// time-outs told apart by phase, and turns every failure into an HttpFailure.
// An engine owned by a shared_ptr keeps itself alive while a request of its own runs.
class HttpEngine : public std::enable_shared_from_this<HttpEngine> {
public:
    explicit HttpEngine(std::shared_ptr<HttpTransport> transport);

    EngineOptions& options() { return m_options; }
    const EngineOptions& options() const { return m_options; }
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    void clearInterceptors() { m_interceptors.clear(); }
    HttpTransport& transport() { return *m_transport; }

    // The full pipeline. Throws HttpFailure.
    QCoro::Task<HttpResponse> fetch(RequestOptions options);

    QCoro::Task<HttpResponse> get(QString path, QList<QPair<QString, QString>> query = {}, RequestFlags flags = {});
    QCoro::Task<HttpResponse> post(QString path, std::optional<Json> body = std::nullopt, RequestFlags flags = {});
    QCoro::Task<HttpResponse> put(QString path, std::optional<Json> body = std::nullopt, RequestFlags flags = {});
    QCoro::Task<HttpResponse> patch(QString path, std::optional<Json> body = std::nullopt, RequestFlags flags = {});
    QCoro::Task<HttpResponse> del(QString path, std::optional<Json> body = std::nullopt, RequestFlags flags = {});

    // Fetches a URL (or a path of the base URL) into the file at filePath, through the
    // interceptors, piece by piece as the body arrives: nothing of it is held in memory. The
    // file is written through a QSaveFile, so it appears (replacing one of that name) only when
    // the whole body came with a 2xx status; a failed transfer leaves nothing behind. Gives the
    // number of bytes written. Throws HttpFailure.
    QCoro::Task<qint64> download(QString url, QString filePath, RequestFlags flags = {});
    // The same for a request of the caller's making (its time-outs, cancel token and progress).
    QCoro::Task<qint64> download(RequestOptions options, QString filePath);

    // Opens a streamed reply without the interceptors (callers add their own headers, after
    // making sure the token is fresh). Completes when the headers are in; a status outside
    // 200..299 throws HttpFailure with the whole body read.
    QCoro::Task<std::unique_ptr<HttpStream>> openStream(RequestOptions options);
    // The request steps of the interceptors alone (the URL resolved first): what a caller of
    // openStream runs to get the headers every other request carries.
    QCoro::Task<RequestOptions> prepare(RequestOptions options);

    // The URL a request goes to: absolute paths as they are, others against the base URL,
    // with the query values percent-encoded.
    QUrl resolve(const RequestOptions& options) const;

    // Sends one request exactly as given, with no interceptors. Throws HttpFailure.
    QCoro::Task<HttpResponse> send(RequestOptions options);

private:
    QCoro::Task<qint64> sendToFile(RequestOptions options, QString filePath);

    std::shared_ptr<HttpTransport> m_transport;
    EngineOptions m_options;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
};

// A streamed reply, read piece by piece as it arrives.
class HttpStream {
public:
    HttpStream(TransportReplyPtr reply, RequestOptions request, EngineOptions timeouts);
    ~HttpStream();

    int statusCode() const;
    const HttpHeaders& headers() const { return m_headers; }
    // The next piece of the body; nullopt at the end. Throws HttpFailure when the transfer
    // breaks off, times out between pieces, or is cancelled.
    QCoro::Task<std::optional<QByteArray>> next();
    void cancel();
    bool isCancelled() const { return m_cancelled; }

private:
    std::chrono::milliseconds receiveTimeout() const;

    TransportReplyPtr m_reply;
    RequestOptions m_request;
    EngineOptions m_timeouts;
    HttpHeaders m_headers;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<SignalRelay> m_relay;
    QElapsedTimer m_waitingSince; // the start of the current wait for a piece
    bool m_waiting = false;
    bool m_cancelled = false;
    bool m_timedOut = false;
};

// Headers in, or the request failed. Internal to the engine; shared with the stream.
namespace http_detail {
QString transportErrorMessage(TransportError error, const QString& detail);
FailureKind failureKindFor(TransportError error);
} // namespace http_detail
