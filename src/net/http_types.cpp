/*
 * Supplies the values an HTTP exchange is made of and sends nothing itself. A request starts at
 * RequestOptions::make and gathers its query, headers and body through chained calls that change
 * the same object. A form is then turned either into one byte array or into a QHttpMultiPart that
 * reads its files during the upload. On the way back, decodeBody turns the reply's bytes into
 * Json, and an HttpFailure keeps the request together with whatever response there was, so that
 * callers and the log helper can inspect both.
 */
#include "net/http_types.h"

#include "utils/async.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

#include <algorithm>

// Keeps at most one entry for a name, whatever its case: setting "content-type" after
// "Content-Type" replaces the value but keeps the first spelling and its place in the list.
void HttpHeaders::set(const QString& name, const QString& value)
{
    for (auto& entry : m_list) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_list.append({name, value});
}

void HttpHeaders::remove(const QString& name)
{
    m_list.removeIf([&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Merges entry by entry: values from other win, and headers it does not name stay.
void HttpHeaders::set(const HttpHeaders& other)
{
    for (const auto& [name, value] : other.m_list) set(name, value);
}

bool HttpHeaders::contains(const QString& name) const
{
    for (const auto& entry : m_list) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A missing header and one with an empty value both give an empty string; contains() tells them
// apart.
QString HttpHeaders::value(const QString& name) const
{
    for (const auto& entry : m_list) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return entry.second;
    }
    return {};
}

MultipartForm& MultipartForm::add(const QString& name, const QString& value)
{
    fields.append({name, value.toUtf8(), {}, {}, {}});
    return *this;
}

MultipartForm& MultipartForm::addFile(const QString& name, const QByteArray& data, const QString& fileName,
                                      const QString& contentType)
{
    fields.append({name, data, fileName, contentType, {}});
    return *this;
}

// Stores only the path, so the file is first opened in toMultiPart and must still be readable
// then.
MultipartForm& MultipartForm::addFileFromPath(const QString& name, const QString& path, const QString& fileName,
                                              const QString& contentType)
{
    fields.append({name, {}, fileName, contentType, path});
    return *this;
}

bool MultipartForm::hasStreamedFields() const
{
    return std::any_of(fields.begin(), fields.end(), [](const MultipartField& f) { return f.isStreamed(); });
}

QString MultipartForm::describe() const
{
    QStringList parts;
    for (const auto& field : fields) {
        const qint64 bytes = field.isStreamed() ? QFileInfo(field.sourcePath).size() : field.data.size();
        parts.append(field.isFile() ? field.name + QStringLiteral("=<file ") + field.fileName + QStringLiteral(", ")
                                          + QString::number(bytes) + QStringLiteral(" bytes>")
                                    : field.name);
    }
    return QStringLiteral("FormData(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

namespace {
// Quotes a header parameter; quotes and line breaks in a file name cannot break the header.
QByteArray quoted(const QString& value)
{
    QByteArray out = value.toUtf8();
    // Backslashes are doubled first; done after the quotes, this step would also double the
    // backslashes that escape them. A name a"b comes out as "a\"b".
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}
} // namespace

// Builds the whole body in memory from field.data, which addFileFromPath leaves empty. The
// boundary must not occur inside the data, as nothing here checks for it.
QByteArray MultipartForm::encode(const QByteArray& boundary) const
{
    QByteArray out;
    for (const auto& field : fields) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=" + quoted(field.name);
        if (field.isFile()) {
            out += "; filename=" + quoted(field.fileName) + "\r\n";
            out += "Content-Type: "
                + (field.contentType.isEmpty() ? QByteArray("application/octet-stream") : field.contentType.toUtf8());
        }
        // The first break ends the last header line, the second makes the empty line that
        // separates headers from content.
        out += "\r\n\r\n";
        out += field.data;
        out += "\r\n";
    }
    // The trailing dashes mark the end of the form; a form without fields consists of this line
    // alone.
    out += "--" + boundary + "--\r\n";
    return out;
}

// Returns null when a file cannot be opened, with the reason in error if the caller passed one.
// Files opened before that are closed along with the discarded multipart.
std::shared_ptr<QHttpMultiPart> MultipartForm::toMultiPart(QString* error) const
{
    auto multipart = std::make_shared<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& field : fields) {
        QHttpPart part;
        QByteArray disposition = "form-data; name=" + quoted(field.name);
        if (field.isFile()) {
            disposition += "; filename=" + quoted(field.fileName);
            part.setRawHeader("Content-Type", field.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                                          : field.contentType.toUtf8());
        }
        part.setRawHeader("Content-Disposition", disposition);
        if (field.isStreamed()) {
            // The part does not own its device, so the multipart is made the parent: the file
            // stays open as long as the upload can read it.
            auto* file = new QFile(field.sourcePath, multipart.get());
            if (!file->open(QIODevice::ReadOnly)) {
                if (error) *error = QStringLiteral("Could not read ") + QFileInfo(field.sourcePath).fileName();
                return nullptr;
            }
            part.setBodyDevice(file);
        } else {
            part.setBody(field.data);
        }
        multipart->append(part);
    }
    return multipart;
}

void CancelToken::cancel()
{
    // The flag is set before the signal goes out, so a slot that calls cancel() again returns here
    // and cancelled() is emitted once.
    if (m_cancelled) return;
    m_cancelled = true;
    Q_EMIT cancelled();
}

RequestOptions RequestOptions::make(const QString& method, const QString& path)
{
    RequestOptions o;
    o.method = method;
    o.path = path;
    return o;
}

RequestOptions RequestOptions::postJson(const QString& path, Json body)
{
    RequestOptions o = make(QStringLiteral("POST"), path);
    o.jsonBody = std::move(body);
    o.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return o;
}

// Appends without looking for the key, so repeated keys are all kept, in order; withHeader
// replaces instead.
RequestOptions& RequestOptions::withQuery(const QString& key, const QString& value)
{
    query.append({key, value});
    return *this;
}

RequestOptions& RequestOptions::withHeader(const QString& name, const QString& value)
{
    headers.set(name, value);
    return *this;
}

// Sets the body only; the Content-Type header is set by postJson, not here.
RequestOptions& RequestOptions::withJson(Json body)
{
    jsonBody = std::move(body);
    return *this;
}

RequestOptions& RequestOptions::withFlags(RequestFlags value)
{
    flags = value;
    return *this;
}

RequestOptions& RequestOptions::withForm(MultipartForm body)
{
    form = std::move(body);
    return *this;
}

QString failureKindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::connectionTimeout: return QStringLiteral("connectionTimeout");
    case FailureKind::sendTimeout: return QStringLiteral("sendTimeout");
    case FailureKind::receiveTimeout: return QStringLiteral("receiveTimeout");
    case FailureKind::badCertificate: return QStringLiteral("badCertificate");
    case FailureKind::badResponse: return QStringLiteral("badResponse");
    case FailureKind::cancel: return QStringLiteral("cancel");
    case FailureKind::connectionError: return QStringLiteral("connectionError");
    case FailureKind::unknown: return QStringLiteral("unknown");
    }
    // Reached only by a value outside the listed kinds.
    return QStringLiteral("unknown");
}

HttpFailure::HttpFailure(FailureKind kind, RequestOptions request, std::optional<HttpResponse> response,
                         QString message)
    : m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response))
    , m_message(std::move(message))
{
    // Reads the members, since the parameters have been moved from by now. A 404 gives
    // "HttpFailure(badResponse, GET /items, status 404): " and then the message.
    m_what = ("HttpFailure(" + failureKindName(m_kind) + ", " + m_request.method + " " + m_request.path
              + (m_response ? QStringLiteral(", status ") + QString::number(m_response->statusCode) : QString())
              + "): " + m_message)
                 .toStdString();
}

// Empty when the request failed without a response.
std::optional<int> HttpFailure::statusCode() const
{
    if (!m_response) return std::nullopt;
    return m_response->statusCode;
}

Json HttpFailure::body() const { return m_response ? m_response->data : Json(); }

// Never fails: an empty body gives null, valid JSON its value, and anything else the raw text as a
// string.
Json decodeBody(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return Json();
    if (auto parsed = json::parse(bytes)) return std::move(*parsed);
    return Json(bytes.toStdString());
}

Json decodeBody(const QByteArray& bytes, const QString& contentType)
{
    if (bytes.isEmpty()) return Json();
    // Parsing comes before the type check, so valid JSON is decoded even under a wrong content
    // type.
    if (auto parsed = json::parse(bytes)) return std::move(*parsed);
    // Drops parameters and case: "Text/HTML; charset=utf-8" becomes "text/html". A missing type
    // counts as text, while image/png, say, gives null rather than a string of binary data.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const bool textual = type.isEmpty() || type.startsWith(QLatin1String("text/")) || type.contains(QLatin1String("json"))
        || type.contains(QLatin1String("xml")) || type.contains(QLatin1String("javascript"))
        || type == QLatin1String("application/x-www-form-urlencoded");
    return textual ? Json(bytes.toStdString()) : Json();
}

// Redirects are not successes: 299 passes, 302 does not.
bool isSuccessStatus(int statusCode) { return statusCode >= 200 && statusCode <= 299; }

// The match is exact and case-sensitive: {"status":"ok"} passes, while "OK", a numeric status or a
// body that is not an object does not.
bool isSuccessEnvelope(const Json& body)
{
    if (!body.is_object()) return false;
    const auto it = body.find("status");
    // The type test must precede get_ref, which throws when the value is not a string.
    if (it == body.end() || !it->is_string()) return false;
    const std::string& status = it->get_ref<const std::string&>();
    return status == "success" || status == "ok";
}

// Rethrows to find the exception's type, so error must not be null. With a response, only its
// status and size are given, as in "status 502, body of 310 bytes", which keeps the body's
// contents out of the log.
QString httpFailureForLog(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (const auto& response = failure.response()) {
            return QStringLiteral("status ") + QString::number(response->statusCode) + QStringLiteral(", body of ")
                   + QString::number(response->bytes.size()) + QStringLiteral(" bytes");
        }
        return failure.message();
    } catch (...) {
        return describeException(error);
    }
}
