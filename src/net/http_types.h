#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QHttpMultiPart;

// Request headers in the order they were set; names compare without regard to case.
class HttpHeaders {
public:
    void set(const QString& name, const QString& value);
    // Sets every header of other, replacing those of the same name.
    void set(const HttpHeaders& other);
    void remove(const QString& name);
    bool contains(const QString& name) const;
    QString value(const QString& name) const;
    const QList<QPair<QString, QString>>& list() const { return m_list; }
    bool isEmpty() const { return m_list.isEmpty(); }

private:
    QList<QPair<QString, QString>> m_list;
};

// One field of a multipart form.
struct MultipartField {
    QString name;
    QByteArray data;
    QString fileName;    // set for file fields
    QString contentType; // of a file field; "application/octet-stream" when empty
    // A file field read from this path while the request is sent, never held whole in memory.
    QString sourcePath;
    bool isFile() const { return !fileName.isEmpty(); }
    bool isStreamed() const { return !sourcePath.isEmpty(); }
};

// A multipart/form-data body, written out by the engine with its own boundary.
struct MultipartForm {
    QList<MultipartField> fields;
    MultipartForm& add(const QString& name, const QString& value);
    MultipartForm& addFile(const QString& name, const QByteArray& data, const QString& fileName,
                           const QString& contentType = {});
    // A file field whose bytes are read from the file while the body is sent.
    MultipartForm& addFileFromPath(const QString& name, const QString& path, const QString& fileName,
                                   const QString& contentType = {});
    bool hasStreamedFields() const;
    // The text the request log shows in place of the raw bytes.
    QString describe() const;
    QByteArray encode(const QByteArray& boundary) const;
    // The body as a streamed multipart with its own boundary; the files are opened here and
    // read while sending. Null, with the reason in `error`, when a file cannot be opened.
    std::shared_ptr<QHttpMultiPart> toMultiPart(QString* error) const;
};

// Cancels a request from outside. Cancelling twice is harmless; a request that already ended
// is not affected.
class CancelToken : public QObject {
    Q_OBJECT
public:
    void cancel();
    bool isCancelled() const { return m_cancelled; }
Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// What a caller asks of the shared client's request and error steps for one request. Typed
// fields, so a misspelt flag does not compile instead of being ignored.
struct RequestFlags {
    // No token expiry check, no "Authorization" and no delegation headers from the client (the
    // caller may set its own): the token refresh, the sign-out, downloads from other hosts.
    bool skipAuthInterceptor = false;
    // No generic network-error toast for this request's failure.
    bool suppressErrorToast = false;
    // The failure is passed on as it is, with no toast, refresh or sign-out: the one repeat
    // after a refresh (its caller reports the first failure), and the background session fetch
    // that follows a refresh (a 401 there would refresh again, and so on without end).
    bool skipSessionRecovery = false;
};

// Everything a request is made of, as callers and interceptors see it.
struct RequestOptions {
    QString method = QStringLiteral("GET");
    QString path;   // as given by the caller: a path or an absolute URL
    QUrl uri;       // the full URL, resolved by the engine before the interceptors run
    QList<QPair<QString, QString>> query;
    HttpHeaders headers;
    std::optional<Json> jsonBody;
    std::optional<QByteArray> rawBody;
    std::optional<MultipartForm> form;
    QString contentType; // for a raw body
    RequestFlags flags;
    // 0 means the engine's default.
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    // Replies larger than this fail (0: no cap). Set for hosts other than the backend's.
    qint64 maxResponseBytes = 0;
    std::shared_ptr<CancelToken> cancelToken;
    std::function<void(qint64 received, qint64 total)> onReceiveProgress;
    std::function<void(qint64 sent, qint64 total)> onSendProgress;

    static RequestOptions get(const QString& path) { return make(QStringLiteral("GET"), path); }
    static RequestOptions post(const QString& path) { return make(QStringLiteral("POST"), path); }
    static RequestOptions put(const QString& path) { return make(QStringLiteral("PUT"), path); }
    static RequestOptions patch(const QString& path) { return make(QStringLiteral("PATCH"), path); }
    static RequestOptions del(const QString& path) { return make(QStringLiteral("DELETE"), path); }
    static RequestOptions make(const QString& method, const QString& path);
    // A POST of a JSON body with "Content-Type: application/json".
    static RequestOptions postJson(const QString& path, Json body);

    RequestOptions& withQuery(const QString& key, const QString& value);
    RequestOptions& withHeader(const QString& name, const QString& value);
    RequestOptions& withJson(Json body);
    RequestOptions& withFlags(RequestFlags value);
    RequestOptions& withForm(MultipartForm body);

    bool hasBody() const { return jsonBody.has_value() || rawBody.has_value() || form.has_value(); }
};

// The one success rule for replies. Any 2xx status succeeds (204 has no body).
bool isSuccessStatus(int statusCode);
// A body in the {"status", "data"} envelope that reports success: its "status" is "success"
// or "ok" (the server uses both).
bool isSuccessEnvelope(const Json& body);

struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray bytes;
    // The decoded body: JSON when it parses, else the text as a JSON string, null when empty.
    Json data;
    RequestOptions request;
};

// Why a request did not succeed. A time-out is never reported as a cancel.
enum class FailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse, // a reply came with a status outside 200..299
    cancel,
    connectionError,
    unknown,
};

QString failureKindName(FailureKind kind);

// What the engine throws for a failed request.
class HttpFailure : public std::exception {
public:
    HttpFailure(FailureKind kind, RequestOptions request, std::optional<HttpResponse> response, QString message);

    FailureKind kind() const { return m_kind; }
    const RequestOptions& request() const { return m_request; }
    const std::optional<HttpResponse>& response() const { return m_response; }
    std::optional<int> statusCode() const;
    // The decoded response body, or null.
    Json body() const;
    QString message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    FailureKind m_kind;
    RequestOptions m_request;
    std::optional<HttpResponse> m_response;
    QString m_message;
    std::string m_what;
};

// A failure for the debug log: a reply's status and the size of its body, never the body.
QString httpFailureForLog(const std::exception_ptr& error);

// Decodes a reply body: JSON when it parses, else a JSON string of the text, null when empty.
Json decodeBody(const QByteArray& bytes);
// The same for a body of the given Content-Type: a body that is not JSON and whose type is not
// text (a PDF, an image, a zip) is null rather than a second copy of its bytes as a string; the
// bytes stay in the response's `bytes`. No type counts as text.
Json decodeBody(const QByteArray& bytes, const QString& contentType);
