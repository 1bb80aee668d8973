/*
 * Sends HTTP requests over an HttpTransport and gives back a response, a file on disk, a live
 * stream or an HttpFailure. fetch and download resolve the URL, pass the request through the
 * interceptors, send it under a TransferWatch and offer an HttpFailure to the interceptors'
 * onError; the verb methods are short forms of fetch. openStream runs no interceptors: prepare
 * does the request half of that walk for callers who need it. The watch guards a stream only until
 * its headers are in, then HttpStream times the waits between pieces itself. The engine's
 * coroutines that wait hold a shared pointer to it, so it can be released while they run.
 */
#include "net/http_engine.h"

#include <QCoroSignal>
#include <QHttpMultiPart>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

namespace http_detail {

FailureKind failureKindFor(TransportError error)
{
    switch (error) {
    // Reached when a transfer ended with no headers and no error to explain it.
    case TransportError::none: return FailureKind::unknown;
    case TransportError::connectionRefused:
    case TransportError::hostNotFound:
    case TransportError::remoteClosed: return FailureKind::connectionError;
    case TransportError::ssl: return FailureKind::badCertificate;
    case TransportError::aborted: return FailureKind::cancel;
    case TransportError::other: return FailureKind::unknown;
    }
    return FailureKind::unknown;
}

QString transportErrorMessage(TransportError error, const QString& detail)
{
    // The transport's own text often says no more than the label ("Connection closed"): then
    // the label stands alone.
    const auto labelled = [&detail](const QString& label) {
        const QString more = detail.trimmed();
        // For remoteClosed, the detail "connection closed" gives just "Connection closed", while
        // "reset by peer" gives "Connection closed: reset by peer".
        return more.isEmpty() || more.compare(label, Qt::CaseInsensitive) == 0 ? label : label + QStringLiteral(": ") + more;
    };
    switch (error) {
    case TransportError::connectionRefused: return labelled(QStringLiteral("Connection refused"));
    case TransportError::hostNotFound: return labelled(QStringLiteral("Host not found"));
    case TransportError::remoteClosed: return labelled(QStringLiteral("Connection closed"));
    case TransportError::ssl: return labelled(QStringLiteral("Bad certificate"));
    case TransportError::aborted: return QStringLiteral("Request cancelled");
    default: return detail;
    }
}

} // namespace http_detail

namespace {

using namespace std::chrono;

// Zero or a negative value means not set, so a request cannot switch a time-out off by passing 0;
// it gets the engine's value.
milliseconds pick(milliseconds perRequest, milliseconds engineDefault)
{
    return perRequest.count() > 0 ? perRequest : engineDefault;
}

QString randomBoundary()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out = QStringLiteral("----morvane-");
    // The alphabet has 52 letters and 10 digits, so bounded(62) yields an index from 0 to 61 and
    // never picks the terminating null of the array.
    for (int i = 0; i < 24; ++i) out += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return out;
}

// Picks one body source in a fixed order: form, JSON, raw bytes. When several are set the later
// ones are ignored. hasBody is kept apart from the bytes, so a raw body that is present but empty
// still counts as a body.
TransportRequest toTransport(const RequestOptions& options)
{
    TransportRequest t;
    t.method = options.method;
    t.url = options.uri;
    HttpHeaders headers = options.headers;
    if (options.form && options.form->hasStreamedFields()) {
        QString error;
        t.multipart = options.form->toMultiPart(&error);
        // Thrown before anything is sent, with the text that toMultiPart left in error.
        if (!t.multipart) throw HttpFailure(FailureKind::unknown, options, std::nullopt, error);
        // The header must name the very boundary that divides the body, so it replaces a
        // Content-Type the caller has set. The encoded form below does the same with its own
        // boundary.
        headers.set(QStringLiteral("Content-Type"),
                    QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(t.multipart->boundary()));
        t.hasBody = true;
    } else if (options.form) {
        const QString boundary = randomBoundary();
        t.body = options.form->encode(boundary.toLatin1());
        headers.set(QStringLiteral("Content-Type"), QStringLiteral("multipart/form-data; boundary=") + boundary);
        t.hasBody = true;
    } else if (options.jsonBody) {
        t.body = QByteArray::fromStdString(json::dump(*options.jsonBody));
        // A type chosen by the caller, such as a JSON variant, is kept here, unlike in the form
        // branches.
        if (!headers.contains(QStringLiteral("Content-Type"))) {
            headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        }
        t.hasBody = true;
    } else if (options.rawBody) {
        t.body = *options.rawBody;
        if (!options.contentType.isEmpty()) headers.set(QStringLiteral("Content-Type"), options.contentType);
        t.hasBody = true;
    }
    t.headers = headers.list();
    return t;
}

// Watches one transfer: arms the connect, send and receive time-outs by phase, enforces the
// size cap and the cancel token, and remembers why it stopped.
struct TransferWatch {
    enum class Stop { none, connectTimeout, sendTimeout, receiveTimeout, cancelled, tooLarge };

    // Only the connect timer starts here; the signals of the reply move the watch on to the send
    // and receive phases. Each limit covers one phase, so a request with 120 s for each may take
    // longer than 120 s in all. The reply is borrowed and must outlive the watch.
    TransferWatch(TransportReply* reply, const RequestOptions& options, const EngineOptions& engine)
        : reply(reply)
    {
        const milliseconds connectAfter = pick(options.connectTimeout, engine.connectTimeout);
        const milliseconds sendAfter = pick(options.sendTimeout, engine.sendTimeout);
        receiveAfter = pick(options.receiveTimeout, engine.receiveTimeout);
        maxBytes = options.maxResponseBytes;
        onReceive = options.onReceiveProgress;

        for (QTimer* t : {&connectTimer, &sendTimer, &receiveTimer}) t->setSingleShot(true);
        QObject::connect(&connectTimer, &QTimer::timeout, &context, [this] { stop(Stop::connectTimeout); });
        QObject::connect(&sendTimer, &QTimer::timeout, &context, [this] { stop(Stop::sendTimeout); });
        QObject::connect(&receiveTimer, &QTimer::timeout, &context, [this] { stop(Stop::receiveTimeout); });
        connectTimer.setInterval(connectAfter);
        sendTimer.setInterval(sendAfter);
        receiveTimer.setInterval(receiveAfter);
        connectTimer.start();

        QObject::connect(reply, &TransportReply::uploadProgress, &context, [this, cb = options.onSendProgress](qint64 sent, qint64 total) {
            // Upload progress shows that the connection stands, so the connect limit no longer
            // applies.
            if (connectTimer.isActive()) connectTimer.stop();
            // Each progress signal starts the send time-out afresh, so it limits a stall and not
            // the whole upload. A late signal after the receive phase has begun must not arm it
            // again, or it could end a healthy reply.
            if (!requestDone) sendTimer.start();
            if (cb) cb(sent, total);
        });
        QObject::connect(reply, &TransportReply::requestSent, &context, [this] { startReceiving(); });
        QObject::connect(reply, &TransportReply::headersReceived, &context, [this] { startReceiving(); });
        QObject::connect(reply, &TransportReply::downloadProgress, &context, [this](qint64 received, qint64 total) {
            startReceiving();
            // A cap of 0 means no limit. The test is strict: with a cap of 1000, a reply of 1000
            // bytes passes and byte 1001 stops it.
            if (maxBytes > 0 && received > maxBytes) stop(Stop::tooLarge);
            if (onReceive) onReceive(received, total);
        });
        QObject::connect(reply, &TransportReply::readyRead, &context, [this] { startReceiving(); });
        QObject::connect(reply, &TransportReply::finished, &context, [this] {
            connectTimer.stop();
            sendTimer.stop();
            receiveTimer.stop();
        });
        if (options.cancelToken) {
            // A connection made now cannot receive a signal sent earlier, so a token that is
            // already cancelled is checked by hand. The zero timer puts the stop off to the event
            // loop, when the sender has connected its own handlers and is waiting.
            if (options.cancelToken->isCancelled()) {
                QTimer::singleShot(0, &context, [this] { stop(Stop::cancelled); });
            }
            QObject::connect(options.cancelToken.get(), &CancelToken::cancelled, &context, [this] { stop(Stop::cancelled); });
        }
    }

    // Called again at every sign of life from the server, and each call restarts the receive
    // timer. With a limit of 120 s, a body that brings a piece every 100 s never times out,
    // however long it takes in all.
    void startReceiving()
    {
        requestDone = true;
        connectTimer.stop();
        sendTimer.stop();
        receiveTimer.start();
    }

    // The first reason wins, and a transfer that has finished can no longer be stopped.
    void stop(Stop why)
    {
        if (reason != Stop::none || reply->isFinished()) return;
        // Set before the abort, because aborting may report the end at once, and the code that
        // then runs reads the reason.
        reason = why;
        reply->abort();
    }

    // Not owned. The senders declare the reply before the watch, so the watch is destroyed first.
    TransportReply* reply;
    // The context of every connection: they end with the watch, even while the reply lives on
    // (a stream outlives the watch that saw its headers in).
    QObject context;
    QTimer connectTimer;
    QTimer sendTimer;
    QTimer receiveTimer;
    milliseconds receiveAfter{0};
    qint64 maxBytes = 0;
    std::function<void(qint64, qint64)> onReceive;
    bool requestDone = false;
    Stop reason = Stop::none;
};

HttpHeaders headersOf(const TransportReply& reply)
{
    HttpHeaders h;
    for (const auto& pair : reply.headers()) h.set(pair.first, pair.second);
    return h;
}

// The watch's reason goes before the transport's error. After a connect time-out the transport may
// well report aborted, which alone would read as a cancel by the user; the reason keeps it a
// connectionTimeout. None of these failures carries a response.
HttpFailure failureFor(const TransferWatch& watch, const TransportReply& reply, const RequestOptions& options)
{
    switch (watch.reason) {
    case TransferWatch::Stop::connectTimeout:
        return HttpFailure(FailureKind::connectionTimeout, options, std::nullopt,
                           QStringLiteral("The connection timed out"));
    case TransferWatch::Stop::sendTimeout:
        return HttpFailure(FailureKind::sendTimeout, options, std::nullopt, QStringLiteral("Sending the request timed out"));
    case TransferWatch::Stop::receiveTimeout:
        return HttpFailure(FailureKind::receiveTimeout, options, std::nullopt, QStringLiteral("Receiving the reply timed out"));
    case TransferWatch::Stop::cancelled:
        return HttpFailure(FailureKind::cancel, options, std::nullopt, QStringLiteral("Request cancelled"));
    case TransferWatch::Stop::tooLarge:
        return HttpFailure(FailureKind::unknown, options, std::nullopt, QStringLiteral("The reply is larger than allowed"));
    case TransferWatch::Stop::none: break;
    }
    const TransportError error = reply.error();
    return HttpFailure(http_detail::failureKindFor(error), options, std::nullopt,
                       http_detail::transportErrorMessage(error, reply.errorString()));
}

} // namespace

HttpEngine::HttpEngine(std::shared_ptr<HttpTransport> transport)
    : m_transport(std::move(transport))
{
}

// Interceptors run in the order they were added, for requests, responses and errors alike.
void HttpEngine::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor) { m_interceptors.push_back(std::move(interceptor)); }

// Joins base and path with exactly one slash: a base ending in "api//" and the path "items" give
// "api/items". A path with its own http or ws scheme, in any letter case, ignores the base.
QUrl HttpEngine::resolve(const RequestOptions& options) const
{
    const QString lower = options.path.toLower();
    const bool absolute = lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))
        || lower.startsWith(QLatin1String("ws://")) || lower.startsWith(QLatin1String("wss://"));
    QUrl url;
    if (absolute) {
        url = QUrl(options.path);
    } else {
        QString base = m_options.baseUrl;
        while (base.endsWith(QLatin1Char('/'))) base.chop(1);
        QString path = options.path;
        if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
        url = QUrl(base + path);
    }
    if (!options.query.isEmpty()) {
        // Starts from the query the path already has: "items?page=2" with the pair size and 10
        // gives "page=2&size=10".
        QUrlQuery query(url);
        for (const auto& pair : options.query) {
            // Encode every character that has a meaning in a query, so that a value can never
            // add or change parameters.
            query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(pair.first)),
                               QString::fromLatin1(QUrl::toPercentEncoding(pair.second)));
        }
        // The pairs are percent-encoded by now: the value "a&b=c" stands as "a%26b%3Dc". It goes
        // in as encoded text, so the %26 stays part of the value and does not split it in two.
        url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

// Only an HttpFailure reaches onError, whether it comes from an interceptor or from the transfer;
// other exceptions pass straight to the caller.
QCoro::Task<HttpResponse> HttpEngine::fetch(RequestOptions options)
{
    // Null when no shared pointer owns the engine, where shared_from_this would throw; the owner
    // must then keep the engine alive until the task ends.
    const std::shared_ptr<HttpEngine> keepAlive = weak_from_this().lock();
    options.uri = resolve(options);
    auto interceptors = m_interceptors; // a copy: the list may change while we wait
    std::optional<HttpFailure> failure;
    try {
        // Each interceptor gets the options the one before it returned, so a header set by the
        // first is seen by the second.
        for (const auto& interceptor : interceptors) options = co_await interceptor->onRequest(std::move(options));
        HttpResponse response = co_await send(options);
        for (const auto& interceptor : interceptors) response = co_await interceptor->onResponse(std::move(response));
        co_return response;
    } catch (const HttpFailure& f) {
        // Copied out of the handler, because C++ allows no co_await inside a catch block and
        // onError has to be awaited.
        failure = f;
    }
    for (const auto& interceptor : interceptors) {
        std::optional<HttpResponse> resolved = co_await interceptor->onError(*failure);
        // The first interceptor to return a response settles the request: the later ones are not
        // asked, and onResponse is not run on it here.
        if (resolved) co_return std::move(*resolved);
    }
    throw *failure;
}

// One transfer without interceptors. A status that isSuccessStatus rejects is thrown as
// badResponse with the full response inside, so a caller that gets a value need not check the
// status.
QCoro::Task<HttpResponse> HttpEngine::send(RequestOptions options)
{
    const std::shared_ptr<HttpEngine> keepAlive = weak_from_this().lock();
    // A URL that is already set is kept, since an interceptor may have changed it after fetch
    // resolved it.
    if (options.uri.isEmpty()) options.uri = resolve(options);
    TransportReplyPtr reply(m_transport->send(toTransport(options)));
    TransferWatch watch(reply.get(), options, m_options);
    QByteArray body;
    // The handler writes to a local of this coroutine, which stays in place while the coroutine is
    // suspended.
    QObject::connect(reply.get(), &TransportReply::readyRead, reply.get(), [&body, r = reply.get()] { body += r->readAll(); });
    // A reply that has already finished will not signal again, so waiting for it would never end.
    if (!reply->isFinished()) co_await qCoro(reply.get(), &TransportReply::finished);
    // Takes what came after the last readyRead. Reading consumes the data, so nothing is added
    // twice.
    body += reply->readAll();

    if (watch.reason != TransferWatch::Stop::none || !reply->headersAvailable()
        || reply->error() != TransportError::none) {
        if (watch.reason == TransferWatch::Stop::none && reply->headersAvailable() && reply->statusCode() > 0
            && reply->error() == TransportError::remoteClosed) {
            // fall through: a reply was read before the peer closed
        } else {
            throw failureFor(watch, *reply, options);
        }
    }

    HttpResponse response;
    response.statusCode = reply->statusCode();
    response.headers = headersOf(*reply);
    response.bytes = body;
    response.data = decodeBody(body, response.headers.value(QStringLiteral("Content-Type")));
    response.request = options;
    if (!isSuccessStatus(response.statusCode)) {
        // Read before the response is moved from: the order in which the arguments below are
        // evaluated is not fixed.
        const int status = response.statusCode;
        throw HttpFailure(FailureKind::badResponse, options, std::move(response),
                          QStringLiteral("The server answered with status ") + QString::number(status));
    }
    co_return response;
}

QCoro::Task<qint64> HttpEngine::download(QString url, QString filePath, RequestFlags flags)
{
    RequestOptions options = RequestOptions::get(url);
    options.flags = flags;
    co_return co_await download(std::move(options), std::move(filePath));
}

// Follows the same walk as fetch, but the body goes to the file piece by piece, and the result is
// the number of bytes written.
QCoro::Task<qint64> HttpEngine::download(RequestOptions options, QString filePath)
{
    const std::shared_ptr<HttpEngine> keepAlive = weak_from_this().lock();
    options.uri = resolve(options);
    auto interceptors = m_interceptors; // a copy: the list may change while we wait
    std::optional<HttpFailure> failure;
    try {
        for (const auto& interceptor : interceptors) options = co_await interceptor->onRequest(std::move(options));
        const qint64 written = co_await sendToFile(options, filePath);
        // The bytes are already on disk, so the interceptors get a response with status 200 and
        // the request, but no body.
        HttpResponse response;
        response.statusCode = 200;
        response.request = options;
        for (const auto& interceptor : interceptors) response = co_await interceptor->onResponse(std::move(response));
        co_return written;
    } catch (const HttpFailure& f) {
        failure = f;
    }
    for (const auto& interceptor : interceptors) {
        std::optional<HttpResponse> resolved = co_await interceptor->onError(*failure);
        if (!resolved) continue;
        // A repeated request (after a token refresh) came back whole: it goes to the file too.
        QSaveFile file(filePath);
        // Each step runs only if the one before it worked, and commit comes last. After a short
        // write the file object is dropped uncommitted and an existing file at that path stays as
        // it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(resolved->bytes) != resolved->bytes.size() || !file.commit()) {
            throw HttpFailure(FailureKind::unknown, options, std::nullopt,
                              QStringLiteral("Could not write ") + QFileInfo(filePath).fileName());
        }
        co_return resolved->bytes.size();
    }
    throw *failure;
}

// Writes to a temporary file that replaces the target only at commit, so every throw below leaves
// an earlier file untouched.
QCoro::Task<qint64> HttpEngine::sendToFile(RequestOptions options, QString filePath)
{
    const std::shared_ptr<HttpEngine> keepAlive = weak_from_this().lock();
    QSaveFile file(filePath);
    // Opened before the request is sent, so a path that cannot be written costs no transfer.
    if (!file.open(QIODevice::WriteOnly)) {
        throw HttpFailure(FailureKind::unknown, options, std::nullopt,
                          QStringLiteral("Could not write ") + QFileInfo(filePath).fileName());
    }
    TransportReplyPtr reply(m_transport->send(toTransport(options)));
    TransferWatch watch(reply.get(), options, m_options);
    qint64 written = 0;
    bool writeFailed = false;
    QByteArray errorBody; // the start of a failure's body, for the caller to read its message
    constexpr qsizetype kErrorBodyCap = 64 * 1024;
    const auto drain = [&file, &written, &writeFailed, &errorBody, r = reply.get()] {
        const QByteArray piece = r->readAll();
        if (piece.isEmpty()) return;
        // The status decides where a piece goes: only the body of a successful reply reaches the
        // file, an error page never does.
        if (r->headersAvailable() && isSuccessStatus(r->statusCode())) {
            if (writeFailed) return;
            if (file.write(piece) != piece.size()) {
                // Set before the abort, which may run this handler again.
                writeFailed = true;
                r->abort();
                return;
            }
            written += piece.size();
        } else if (errorBody.size() < kErrorBodyCap) {
            // Takes only what still fits under 65536 bytes: with 65000 held, a piece of 2000 adds
            // 536 and the rest is dropped.
            errorBody += piece.left(kErrorBodyCap - errorBody.size());
        }
    };
    QObject::connect(reply.get(), &TransportReply::readyRead, reply.get(), drain);
    if (!reply->isFinished()) co_await qCoro(reply.get(), &TransportReply::finished);
    drain();

    // Tested first, because the abort in drain leaves a transport error behind that would
    // otherwise hide the failed write.
    if (writeFailed) {
        throw HttpFailure(FailureKind::unknown, options, std::nullopt,
                          QStringLiteral("Could not write ") + QFileInfo(filePath).fileName());
    }
    // A connection that closes early is a failure here even when the headers were good, so a file
    // cut short is never committed.
    if (watch.reason != TransferWatch::Stop::none || !reply->headersAvailable() || reply->error() != TransportError::none) {
        throw failureFor(watch, *reply, options);
    }
    if (!isSuccessStatus(reply->statusCode())) {
        HttpResponse response;
        response.statusCode = reply->statusCode();
        response.headers = headersOf(*reply);
        response.bytes = errorBody;
        response.data = decodeBody(errorBody, response.headers.value(QStringLiteral("Content-Type")));
        response.request = options;
        const int status = response.statusCode;
        throw HttpFailure(FailureKind::badResponse, options, std::move(response),
                          QStringLiteral("The server answered with status ") + QString::number(status));
    }
    if (!file.commit()) {
        throw HttpFailure(FailureKind::unknown, options, std::nullopt,
                          QStringLiteral("Could not write ") + QFileInfo(filePath).fileName());
    }
    co_return written;
}

namespace {
// An empty optional means no body at all, while a Json null is a value and still counts as a body.
RequestOptions withBody(QString method, QString path, std::optional<Json> body, RequestFlags flags)
{
    RequestOptions o = RequestOptions::make(method, path);
    o.jsonBody = std::move(body);
    o.flags = flags;
    return o;
}
} // namespace

QCoro::Task<HttpResponse> HttpEngine::get(QString path, QList<QPair<QString, QString>> query, RequestFlags flags)
{
    RequestOptions o = RequestOptions::get(path);
    o.query = std::move(query);
    o.flags = flags;
    co_return co_await fetch(std::move(o));
}

QCoro::Task<HttpResponse> HttpEngine::post(QString path, std::optional<Json> body, RequestFlags flags)
{
    co_return co_await fetch(withBody(QStringLiteral("POST"), path, std::move(body), flags));
}

QCoro::Task<HttpResponse> HttpEngine::put(QString path, std::optional<Json> body, RequestFlags flags)
{
    co_return co_await fetch(withBody(QStringLiteral("PUT"), path, std::move(body), flags));
}

QCoro::Task<HttpResponse> HttpEngine::patch(QString path, std::optional<Json> body, RequestFlags flags)
{
    co_return co_await fetch(withBody(QStringLiteral("PATCH"), path, std::move(body), flags));
}

QCoro::Task<HttpResponse> HttpEngine::del(QString path, std::optional<Json> body, RequestFlags flags)
{
    co_return co_await fetch(withBody(QStringLiteral("DELETE"), path, std::move(body), flags));
}

// Resolves the URL and runs onRequest only; nothing is sent. An HttpFailure thrown by an
// interceptor goes to the caller without a visit to onError.
QCoro::Task<RequestOptions> HttpEngine::prepare(RequestOptions options)
{
    const std::shared_ptr<HttpEngine> keepAlive = weak_from_this().lock();
    options.uri = resolve(options);
    // A copy: an interceptor added or removed meanwhile does not disturb this walk.
    const std::vector<std::shared_ptr<HttpInterceptor>> interceptors = m_interceptors;
    for (const auto& interceptor : interceptors) options = co_await interceptor->onRequest(std::move(options));
    co_return options;
}

// Returns as soon as the headers of a successful reply are in, with the body still to come. Any
// other outcome is thrown, so a caller never holds a stream of an error page.
QCoro::Task<std::unique_ptr<HttpStream>> HttpEngine::openStream(RequestOptions options)
{
    const std::shared_ptr<HttpEngine> keepAlive = weak_from_this().lock();
    options.uri = resolve(options);
    TransportReplyPtr reply(m_transport->send(toTransport(options)));
    {
        // The inner block ends the watch before the stream is handed over. Its receive timer would
        // otherwise run on while a slow reader is busy and abort a healthy stream.
        TransferWatch watch(reply.get(), options, m_options);
        if (!reply->headersAvailable() && !reply->isFinished()) {
            // A transfer cancelled or timed out before its headers only finishes.
            SignalRelay headersOrEnd;
            // Both signals fire one relay, so the wait ends with whichever comes first.
            QObject::connect(reply.get(), &TransportReply::headersReceived, &headersOrEnd, &SignalRelay::trigger);
            QObject::connect(reply.get(), &TransportReply::finished, &headersOrEnd, &SignalRelay::trigger);
            headersOrEnd.arm();
            co_await qCoro(&headersOrEnd, &SignalRelay::fired);
        }
        // headersReceived may also come from a finished transfer without headers.
        if (watch.reason != TransferWatch::Stop::none || !reply->headersAvailable()) {
            // A reply that was just aborted may not have finished yet; its error is read only
            // after the end.
            if (!reply->isFinished()) co_await qCoro(reply.get(), &TransportReply::finished);
            throw failureFor(watch, *reply, options);
        }
        const int status = reply->statusCode();
        // The body of an error is read whole, so that the failure can carry the server's message.
        // The watch is still in force and aborts a body that stalls.
        if (!isSuccessStatus(status)) {
            QByteArray body;
            QObject::connect(reply.get(), &TransportReply::readyRead, reply.get(), [&body, r = reply.get()] { body += r->readAll(); });
            if (!reply->isFinished()) co_await qCoro(reply.get(), &TransportReply::finished);
            body += reply->readAll();
            HttpResponse response;
            response.statusCode = status;
            response.headers = headersOf(*reply);
            response.bytes = body;
            response.data = decodeBody(body, response.headers.value(QStringLiteral("Content-Type")));
            response.request = options;
            throw HttpFailure(FailureKind::badResponse, options, std::move(response),
                              QStringLiteral("The server answered with status ") + QString::number(status));
        }
    }
    co_return std::make_unique<HttpStream>(std::move(reply), std::move(options), m_options);
}

HttpStream::HttpStream(TransportReplyPtr reply, RequestOptions request, EngineOptions timeouts)
    : m_reply(std::move(reply))
    , m_request(std::move(request))
    , m_timeouts(timeouts)
    , m_headers(headersOf(*m_reply))
    , m_timer(std::make_unique<QTimer>())
    , m_relay(std::make_unique<SignalRelay>())
{
    m_reply->readAsItArrives();
    m_timer->setSingleShot(true);
    // The timer is armed once and left running while pieces keep coming, rather than started
    // and stopped around every piece: when it fires, a wait that began later than the time-out
    // ago only sets it again for what is left, and no wait at all lets it lapse.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_relay.get(), [this] {
        if (!m_waiting) return;
        // With a limit of 120 s, take a timer started at 0 and a wait that began at 50 s. It fires
        // at 120 s, finds 70 s elapsed and starts again for 50 s, so it ends that wait at 170 s.
        const qint64 left = receiveTimeout().count() - m_waitingSince.elapsed();
        if (left > 0) {
            m_timer->start(int(left));
            return;
        }
        m_timedOut = true;
        m_relay->trigger();
    });
    QObject::connect(m_reply.get(), &TransportReply::readyRead, m_relay.get(), &SignalRelay::trigger);
    QObject::connect(m_reply.get(), &TransportReply::finished, m_relay.get(), &SignalRelay::trigger);
}

HttpStream::~HttpStream()
{
    if (m_reply) {
        // Cut off first, so that the abort below cannot wake a relay that is about to be
        // destroyed.
        m_reply->disconnect(m_relay.get());
        if (!m_reply->isFinished()) m_reply->abort();
    }
}

std::chrono::milliseconds HttpStream::receiveTimeout() const { return pick(m_request.receiveTimeout, m_timeouts.receiveTimeout); }

int HttpStream::statusCode() const { return m_reply->statusCode(); }

void HttpStream::cancel()
{
    if (m_cancelled) return;
    // Set before the abort, so that a waiting next() reports a cancel and not the transport's
    // error.
    m_cancelled = true;
    m_reply->abort();
}

// Gives the next piece, or nullopt at a normal end; everything else is thrown. Make one call at a
// time, since the waiting state is shared, and keep the stream alive until a pending call ends,
// because it uses the members after the wait.
QCoro::Task<std::optional<QByteArray>> HttpStream::next()
{
    for (;;) {
        QByteArray data = m_reply->readAll();
        // Data goes before any end state, so pieces that came in before a cancel, a time-out or an
        // error are still delivered.
        if (!data.isEmpty()) co_return data;
        if (m_cancelled) {
            throw HttpFailure(FailureKind::cancel, m_request, std::nullopt, QStringLiteral("Request cancelled"));
        }
        // Tested before the end of the reply, because the abort after a time-out also finishes it
        // and would show up as a transport error.
        if (m_timedOut) {
            throw HttpFailure(FailureKind::receiveTimeout, m_request, std::nullopt,
                              QStringLiteral("Receiving the reply timed out"));
        }
        if (m_reply->isFinished()) {
            const TransportError error = m_reply->error();
            if (error == TransportError::none) co_return std::nullopt;
            throw HttpFailure(http_detail::failureKindFor(error), m_request, std::nullopt,
                              http_detail::transportErrorMessage(error, m_reply->errorString()));
        }
        // Wait for the next piece or the end, with the receive time-out between pieces.
        m_waitingSince.start();
        m_waiting = true;
        // A timer left from an earlier wait is not restarted; its handler works out the rest from
        // m_waitingSince.
        if (!m_timer->isActive()) m_timer->start(receiveTimeout());
        m_relay->arm();
        co_await m_relay->nextTrigger();
        m_waiting = false;
        // Ends the stalled transfer here; the next round of the loop hands out what is left and
        // then throws the time-out.
        if (m_timedOut && !m_reply->isFinished()) m_reply->abort();
    }
}
